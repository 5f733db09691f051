#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/Text.hpp"
#include "core/commands/Command.hpp"

class QLabel;
class QWidget;

namespace xf::ui {

class BackgroundJob;
class JobControl;
class PendingActions;
class TextBinding;

// The values a window's controls give a command's options, by option name (UTF-8; "" sets a flag).
using OptionValues = std::vector<std::pair<std::string_view, std::string>>;

// The registry's command of that command-line name. A window names only commands the registry
// has: a name it lacks is a mistake of the program (std::logic_error).
const Command& registeredCommand(std::string_view name);

// How a list or menu names a command: its caption without the access key, else the name its help
// starts with ("财务大写：金额写成…" → 财务大写).
QString commandListName(const Command& command);

// Why an outcome failed, as the window tells it (empty when it did not fail).
QString failureText(const Outcome& outcome);

// A line under a box that tells why its result could not be made (object name "LblProblem"; empty
// and hidden otherwise).
QLabel* problemLine(QWidget* owner);
void showProblem(QLabel* line, const QString& problem);

// A command's outcome, all or nothing: its result in `target` and no problem; or, when it failed
// (or its result is too big to show), why on `line` after `prefix`, `target` keeping what it showed.
void showOutcome(Outcome outcome, TextBinding* target, QLabel* line, const QString& prefix = {});

// Tells in a message why a conversion failed (failureText), for a window with no line of its own
// to say it.
void tellFailure(QWidget* window, const QString& problem);

// The conversions of one tool window, in one place: the window asks, the panel decides where the
// work runs and when its result comes back.
//
//     panel_ = new ConversionPanel(this);                      // in the constructor
//     panel_->request(Convert, [this] { convert(); });         // on a change of the input
//     void convert() {
//         panel_->run(registeredCommand("full-width"), input_->sharedText(), {},
//                     [this](Outcome outcome) { showOutcome(std::move(outcome), result_, problem_); });
//     }
//
// - A text of up to kBigTextCharacters is converted at once; a bigger one on the panel's job
//   (BackgroundJob), behind its progress dialog with 取消, so the window keeps repainting. Either
//   way the outcome is handed back on the window's thread, whole; a cancelled one never is.
// - An action asked for while a conversion runs is done after it, in the order asked, reading the
//   window as it is then (PendingActions); 取消 drops what waits.
// - The panel goes with its window: a conversion still running then is dropped, and nothing of it
//   reaches the window any more. Windows neither cancel in their destructors nor own a job.
class ConversionPanel final : public QObject {
    Q_OBJECT
public:
    explicit ConversionPanel(QWidget* window);  // a child of the window
    ~ConversionPanel() override;

    // Whether a conversion (or the window's own work) still runs away from the window's thread.
    bool isBusy() const;
    // Drops the running conversion and what waits for it, as 取消 does.
    void cancel();

    // Does `action` now when nothing runs, else when the running work ends; an action asked for
    // again under the same `key` while it waits keeps its place and is done once, as last asked.
    void request(int key, std::function<void()> action);

    // Runs `command` on `text` with the options `values` give (the others at their defaults), and
    // hands `apply` the outcome: a refused option value is a failing outcome naming it. Meant to be
    // called from an action request() runs; called while work runs, it waits for that work.
    // `label` is what the progress dialog says (empty: that a big text is being converted).
    void run(const Command& command, std::shared_ptr<const Text> text, const OptionValues& values,
             std::function<void(Outcome)> apply, const QString& label = {});

    // Work of the window's own that reports how far it got (a file's digest, a file's
    // encryption): on the job, behind the progress dialog, whatever its size. Returns false, doing
    // nothing, while other work runs. See BackgroundJob::start.
    bool start(const QString& label, std::function<void(JobControl&)> work, std::function<void()> finish);

signals:
    // The running work was cancelled (取消, or cancel()); emitted on the window's thread.
    void cancelled();

private:
    BackgroundJob* job_;
    PendingActions* pending_;
    int lateRuns_ = 0;  // the keys of runs asked for while work ran: -1, -2, …
};

}  // namespace xf::ui
