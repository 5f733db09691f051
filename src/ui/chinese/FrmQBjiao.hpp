#pragma once

#include <QWidget>
#include <array>

#include "ui/common/BackgroundJob.hpp"

class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace xf::ui {

class TextBinding;

// 字符半全角转换: TxtA converted to full-width (Opt_0) or half-width (Opt_1) forms as the user
// types; BtnChange swaps the two texts, BtnClear empties both, BtnMain hands the result to the
// main window's input box and the clipboard.
// A text above kBigTextCharacters is converted on a worker thread behind a progress dialog; a
// change, option or button used meanwhile is done when the conversion ends (BtnClear at once,
// dropping the conversion); 取消 drops what waits.
class FrmQBjiao final : public QWidget {
    Q_OBJECT
public:
    explicit FrmQBjiao(QWidget* parent = nullptr);
    ~FrmQBjiao() override;

    // Whether a conversion still runs away from the window's thread.
    bool isBusy() const;

private:
    enum Action { Convert, Swap, BackToMain };

    void convert();
    void start();  // converts TxtA into TxtB now
    void swapTexts();
    void clearTexts();
    void backToMain();

    QPlainTextEdit* txtA_ = nullptr;
    QPlainTextEdit* txtB_ = nullptr;
    TextBinding* bindingA_ = nullptr;
    TextBinding* bindingB_ = nullptr;
    std::array<QRadioButton*, 2> opt_{};
    QPushButton* btnChange_ = nullptr;
    QPushButton* btnClear_ = nullptr;
    QPushButton* btnMain_ = nullptr;
    BackgroundJob* job_ = nullptr;
    PendingActions* pending_ = nullptr;
    bool swapping_ = false;
};

}  // namespace xf::ui
