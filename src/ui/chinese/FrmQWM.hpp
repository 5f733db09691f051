#pragma once

#include <QWidget>
#include <array>

#include "ui/common/BackgroundJob.hpp"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace xf::ui {

class TextBinding;

// 区位码查询: the area-position code of every Chinese character typed into TxtA, shown live in
// TxtB with the separator the Opt buttons choose; TxtC looks a four-digit code up into TxtD;
// TxtE is a reference list; BtnMain appends the result to the main window's input box.
// A text above kBigTextCharacters is listed on a worker thread behind a progress dialog; a
// change, option or BtnMain used meanwhile is done when the listing ends; 取消 drops what waits.
class FrmQWM final : public QWidget {
    Q_OBJECT
public:
    explicit FrmQWM(QWidget* parent = nullptr);
    ~FrmQWM() override;

    // Whether a listing is still being made away from the window's thread.
    bool isBusy() const;

private:
    enum Action { Convert, BackToMain };

    void convert();
    void start();  // lists TxtA into TxtB now
    void lookUpCode();
    void backToMain();

    QPlainTextEdit* txtA_ = nullptr;
    QPlainTextEdit* txtB_ = nullptr;
    TextBinding* bindingA_ = nullptr;
    TextBinding* bindingB_ = nullptr;
    std::array<QRadioButton*, 3> opt_{};
    QLineEdit* txtC_ = nullptr;
    QLineEdit* txtD_ = nullptr;
    QPlainTextEdit* txtE_ = nullptr;
    QPushButton* btnMain_ = nullptr;
    BackgroundJob* job_ = nullptr;
    PendingActions* pending_ = nullptr;
};

}  // namespace xf::ui
