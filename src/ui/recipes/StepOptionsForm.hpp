#pragma once

#include <QString>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "core/commands/Command.hpp"

class QFormLayout;
class QLabel;

namespace xf::ui {

// The options a step of a recipe is given, by option name (UTF-8; "" for a flag that is set). An
// option that is not there stands at its default.
using WantedOptions = std::map<std::string, std::string, std::less<>>;

// The options of one step, edited in place: a list for an option with choices, a check box for a
// flag, a one-line box otherwise, each named "Opt_<option>" with the option's help as its tooltip.
// Each edit is told at once; the form never judges a value (the window does, and shows why one is
// refused on the form's problem line).
class StepOptionsForm final : public QWidget {
    Q_OBJECT
public:
    explicit StepOptionsForm(QWidget* parent = nullptr);

    // Shows the options of `command` with the values `wanted` gives them; nullptr shows that no
    // step is chosen.
    void showStep(const Command* command, const WantedOptions& wanted, int stepNumber);

    // Why the values shown are refused (empty: they are taken).
    void showProblem(const QString& problem);

    // The boxes, in the order they are shown (for the window's tab order).
    const std::vector<QWidget*>& fields() const { return fields_; }

signals:
    // An option was edited: `value` given, or, when `given` is false, the option back at its
    // default (a flag cleared).
    void optionChanged(const QString& option, const QString& value, bool given);

private:
    QWidget* fieldFor(const OptionSpec& spec, const WantedOptions& wanted);
    void clearFields();

    QLabel* title_;
    QLabel* problem_;
    QWidget* body_;
    QFormLayout* rows_;
    std::vector<QWidget*> fields_;
};

}  // namespace xf::ui
