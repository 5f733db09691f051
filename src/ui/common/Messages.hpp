#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <vector>

namespace xf::ui {

// The title of the program; windows without a title of their own show it on their messages.
QString applicationTitle();

// Runs one step as attempt() does and returns the description of the Failure that stopped it
// (empty when it completed, or stopped for want of memory), for the window to tell.
QString problemOf(const std::function<void()>& step);

// The one way the program shows a message box. Returns the button the user chose. `defaultButton`
// is the one Enter presses (NoButton: the box's own choice).
QMessageBox::StandardButton showMessage(QWidget* parent, const QString& body, const QString& title,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::Icon icon = QMessageBox::NoIcon,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

struct MessageRecord {
    QString body;
    QString title;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Test hook: while a MessageRecorder lives, messages are recorded instead of shown and answered
// with the queued answers (then with the default answer: the box's default button, else the first
// of OK, Yes, Retry).
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void answerNext(QMessageBox::StandardButton button) { answers_.push_back(button); }
    const std::vector<MessageRecord>& messages() const { return messages_; }
    void clear() { messages_.clear(); }

private:
    friend QMessageBox::StandardButton showMessage(QWidget*, const QString&, const QString&,
                                                   QMessageBox::StandardButtons, QMessageBox::Icon,
                                                   QMessageBox::StandardButton);
    QMessageBox::StandardButton record(MessageRecord record);

    std::vector<MessageRecord> messages_;
    std::vector<QMessageBox::StandardButton> answers_;
};

}  // namespace xf::ui
