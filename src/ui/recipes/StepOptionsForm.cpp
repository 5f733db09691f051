/*
 * Builds and refills a form of editing boxes for one recipe step's options, from the step's
 * Command and a map of wanted values. showStep discards the previous boxes and asks fieldFor for
 * one field per OptionSpec, in the order of command->options, keeping each in fields_. Each field
 * reports user edits through optionChanged. The flag given is false when the value equals the
 * option's default, so the listener can drop that option. showProblem only sets and shows or hides
 * the red line under the rows.
 */
#include "ui/recipes/StepOptionsForm.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace xf::ui {

namespace {

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Falls back to the spec's default when the step does not name the option, so a box starts at the
// value the step will run with.
QString wantedValue(const OptionSpec& spec, const WantedOptions& wanted) {
    const auto found = wanted.find(spec.name);
    return utf8(found == wanted.end() ? std::string_view(spec.defaultValue)
                                      : std::string_view(found->second));
}

// What the form calls an option: its help up to the first pause ("繁体标准：t 繁体，…" → 繁体标准);
// the whole help is its tooltip.
QString captionOf(const OptionSpec& spec) {
    QString caption = utf8(spec.helpZh);
    const qsizetype end = caption.indexOf(QRegularExpression(QStringLiteral("[：，。；（,\\[]")));
    // The test end > 0 keeps the whole help when no pause is found (-1) or when the help starts
    // with one (0), so the caption is not cut to an empty string.
    if (end > 0) caption.truncate(end);
    return caption;
}

// The option's help says what it is; the command line's name is for those who write recipes.
QString tipOf(const OptionSpec& spec) {
    return QStringLiteral("--%1：%2").arg(utf8(spec.name), utf8(spec.helpZh));
}

}  // namespace

StepOptionsForm::StepOptionsForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StepOptions"));
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("LblStepOptions"));
    body_ = new QWidget(this);
    rows_ = new QFormLayout(body_);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setRowWrapPolicy(QFormLayout::WrapLongRows);
    rows_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("LblOptionProblem"));
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #b00020"));
    problem_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title_);
    layout->addWidget(body_);
    layout->addWidget(problem_);
    layout->addStretch(1);
    // Starting with no command puts the prompt to choose a step in the title before any step is
    // shown.
    showStep(nullptr, {}, 0);
}

void StepOptionsForm::clearFields() {
    while (rows_->rowCount() > 0) rows_->removeRow(0);
    fields_.clear();
}

void StepOptionsForm::showStep(const Command* command, const WantedOptions& wanted, int stepNumber) {
    clearFields();
    // A problem shown for the previous step must not linger over the new one.
    showProblem({});
    if (!command) {
        title_->setText(QStringLiteral("选中一个步骤即可在这里修改它的选项。"));
        return;
    }
    if (command->options.empty()) {
        title_->setText(QStringLiteral("第 %1 步没有选项。").arg(stepNumber));
        return;
    }
    title_->setText(QStringLiteral("第 %1 步的选项：").arg(stepNumber));
    for (const OptionSpec& spec : command->options) {
        QWidget* field = fieldFor(spec, wanted);
        field->setObjectName(QStringLiteral("Opt_%1").arg(utf8(spec.name)));
        field->setToolTip(tipOf(spec));
        field->setAccessibleName(utf8(spec.helpZh));
        fields_.push_back(field);
        if (spec.flag) {
            // A flag's caption is the check box's own text, so the box takes the whole row without
            // a separate label.
            rows_->addRow(field);
            continue;
        }
        auto* label = new QLabel(captionOf(spec) + QStringLiteral("："), body_);
        label->setToolTip(tipOf(spec));
        label->setBuddy(field);
        rows_->addRow(label, field);
    }
}

QWidget* StepOptionsForm::fieldFor(const OptionSpec& spec, const WantedOptions& wanted) {
    const QString option = utf8(spec.name);
    if (spec.flag) {
        auto* check = new QCheckBox(captionOf(spec), body_);
        check->setChecked(wanted.contains(spec.name));
        connect(check, &QCheckBox::toggled, this,
                [this, option](bool on) { emit optionChanged(option, {}, on); });
        return check;
    }
    if (!spec.choices.empty()) {
        auto* list = new QComboBox(body_);
        for (const std::string& choice : spec.choices) list->addItem(utf8(choice));
        // Set before the signal is connected, so filling and positioning the list sends no
        // optionChanged.
        list->setCurrentText(wantedValue(spec, wanted));
        const QString defaultValue = utf8(spec.defaultValue);
        connect(list, &QComboBox::currentTextChanged, this,
                [this, option, defaultValue](const QString& value) {
                    // Choosing the default again reports given false. With default "t" and the
                    // list moved back from "s", it sends (option, "t", false).
                    emit optionChanged(option, value, value != defaultValue);
                });
        return list;
    }
    auto* box = new QLineEdit(wantedValue(spec, wanted), body_);
    const QString defaultValue = utf8(spec.defaultValue);
    // textEdited fires only for user typing, not for the initial text, so showing a step emits
    // nothing.
    connect(box, &QLineEdit::textEdited, this, [this, option, defaultValue](const QString& value) {
        emit optionChanged(option, value, value != defaultValue);
    });
    return box;
}

void StepOptionsForm::showProblem(const QString& problem) {
    problem_->setText(problem);
    problem_->setVisible(!problem.isEmpty());
}

}  // namespace xf::ui
