#include "ui/common/ConversionPanel.hpp"

#include <QLabel>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QWidget>
#include <stdexcept>

#include "core/base/Failure.hpp"
#include "core/codec/Encodings.hpp"
#include "core/commands/Registry.hpp"
#include "ui/common/BackgroundJob.hpp"
#include "ui/common/Controls.hpp"
#include "ui/common/Messages.hpp"
#include "ui/common/QtText.hpp"
#include "ui/common/TextBinding.hpp"

namespace xf::ui {

namespace {

// The options the values give, or the failure that names the first value refused.
std::optional<Failure> chooseOptions(const Command& command, Options& options, const OptionValues& values) {
    for (const auto& [name, value] : values) {
        // An encoding list always shows an encoding, GBK first: the window cannot tell GBK chosen
        // from GBK by default, so GBK leaves --encoding unset and keeps writing "?" for what it
        // cannot hold.
        if (name == "encoding" && encodingNamed(value) == Encoding::Gbk) continue;
        if (auto refused = options.set(name, value)) return refused;
    }
    if (command.refuse) {
        if (auto refused = command.refuse(options)) return refused;
    }
    return std::nullopt;
}

}  // namespace

const Command& registeredCommand(std::string_view name) {
    const Command* command = findCommand(name);
    if (!command) throw std::logic_error("a window names a command the registry lacks: " + std::string(name));
    return *command;
}

QString commandListName(const Command& command) {
    QString shown = command.caption.empty() ? QString::fromUtf8(command.helpZh.data(), qsizetype(command.helpZh.size()))
                                            : qs(command.caption);
    if (command.caption.empty()) {
        const qsizetype end = shown.indexOf(QRegularExpression(QStringLiteral("[：（。]")));
        if (end > 0) shown.truncate(end);
    }
    shown.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    shown.remove(QLatin1Char('&'));
    return shown;
}

QString failureText(const Outcome& outcome) {
    return outcome.failure ? QString::fromStdString(outcome.failure->description) : QString();
}

QLabel* problemLine(QWidget* owner) {
    auto* line = namedLabel({}, QStringLiteral("LblProblem"), nullptr, owner);
    line->setWordWrap(true);
    line->setStyleSheet(QStringLiteral("color: #b00020"));
    line->hide();
    return line;
}

void showProblem(QLabel* line, const QString& problem) {
    line->setText(problem);
    line->setVisible(!problem.isEmpty());
}

void showOutcome(Outcome outcome, TextBinding* target, QLabel* line, const QString& prefix) {
    if (outcome.failed()) return showProblem(line, prefix + failureText(outcome));
    FailureWatch watch;
    if (outcome.result) attempt([&] { target->setText(std::move(*outcome.result)); });
    showProblem(line, watch.failed() ? prefix + QString::fromStdString(watch.problem()) : QString());
}

void tellFailure(QWidget* window, const QString& problem) {
    showMessage(window, QStringLiteral("操作未能完成：%1。").arg(problem), applicationTitle());
}

ConversionPanel::ConversionPanel(QWidget* window)
    : QObject(window), job_(new BackgroundJob(window)), pending_(new PendingActions(*job_)) {
    // The job belongs to the panel, but its progress dialog to the window: the job is made over
    // the window and handed to the panel.
    job_->setParent(this);
    connect(job_, &BackgroundJob::cancelled, this, &ConversionPanel::cancelled);
}

ConversionPanel::~ConversionPanel() {
    // The window's own parts are gone by now: the running work is dropped without a word to them.
    const QSignalBlocker quiet(job_);
    job_->cancel();
}

bool ConversionPanel::isBusy() const {
    return job_->busy();
}

void ConversionPanel::cancel() {
    job_->cancel();
}

void ConversionPanel::request(int key, std::function<void()> action) {
    pending_->request(key, std::move(action));
}

void ConversionPanel::run(const Command& command, std::shared_ptr<const Text> text,
                          const OptionValues& values, std::function<void(Outcome)> apply,
                          const QString& label) {
    if (isBusy()) {
        // Each such run waits on its own, after what was asked before it.
        request(--lateRuns_, [=, this, &command] { run(command, text, values, apply, label); });
        return;
    }
    Options options(command);
    if (auto refused = chooseOptions(command, options, values)) {
        Outcome outcome;
        outcome.failure = std::move(refused);
        apply(std::move(outcome));
        return;
    }
    CommandInput input{std::move(text), {}, std::move(options)};
    if (input.text->size() <= kBigTextCharacters) {
        apply(runCommand(command, input));
        return;
    }
    // Registry commands live as long as the program, so the job may refer to the command.
    auto outcome = std::make_shared<Outcome>();
    job_->start(
        label.isEmpty() ? QStringLiteral("正在转换大段文本，请稍候……") : label,
        [&command, input = std::move(input), outcome](JobControl&) { *outcome = runCommand(command, input); },
        [outcome, apply = std::move(apply)] { apply(std::move(*outcome)); });
}

bool ConversionPanel::start(const QString& label, std::function<void(JobControl&)> work,
                            std::function<void()> finish) {
    return job_->start(label, std::move(work), std::move(finish));
}

}  // namespace xf::ui
