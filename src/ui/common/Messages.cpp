/*
 * Turns the failure of a step into message text, and shows message boxes. While a MessageRecorder
 * lives, each message is stored and answered by it instead of being shown.
 */
#include "ui/common/Messages.hpp"

#include "core/base/Failure.hpp"

namespace xf::ui {

// The result is empty only when the step completed without throwing a Failure. When attempt
// reports that the step did not complete, the out-of-memory message replaces any text caught.
QString problemOf(const std::function<void()>& step) {
    QString problem;
    const bool completed = attempt([&] {
        try {
            step();
        } catch (const Failure& failure) {
            problem = QString::fromStdString(failure.description);
        }
    });
    // Memory that ran out is a problem too: a step that made nothing must never pass for one
    // whose result is empty.
    if (!completed) problem = QString::fromUtf8(FailureWatch::kOutOfMemory);
    return problem;
}

namespace {
MessageRecorder* activeRecorder = nullptr;
}

QString applicationTitle() {
    return QStringLiteral("星帆字符串处理工具");
}

QMessageBox::StandardButton showMessage(QWidget* parent, const QString& body, const QString& title,
                                        QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
                                        QMessageBox::StandardButton defaultButton) {
    if (activeRecorder) return activeRecorder->record({body, title, buttons, icon, defaultButton});
    QMessageBox box(icon, title, body, buttons, parent);
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

MessageRecorder::MessageRecorder() {
    // The newest recorder takes over the hook. The destructor clears the hook only if this
    // recorder still holds it.
    activeRecorder = this;
}

MessageRecorder::~MessageRecorder() {
    if (activeRecorder == this) activeRecorder = nullptr;
}

// Queued answers are used first, in order. Then the default button is used. Then the first of Ok,
// Yes and Retry that is offered. For Yes|No with no default and no queued answer, Yes is returned.
QMessageBox::StandardButton MessageRecorder::record(MessageRecord record) {
    const auto buttons = record.buttons;
    const auto defaultButton = record.defaultButton;
    messages_.push_back(std::move(record));
    if (!answers_.empty()) {
        const auto answer = answers_.front();
        answers_.erase(answers_.begin());
        return answer;
    }
    if (defaultButton != QMessageBox::NoButton) return defaultButton;
    for (auto candidate : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::Retry})
        if (buttons.testFlag(candidate)) return candidate;
    return QMessageBox::NoButton;
}

}  // namespace xf::ui
