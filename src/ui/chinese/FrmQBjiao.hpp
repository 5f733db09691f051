#pragma once

#include <QWidget>
#include <array>

class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace xf::ui {

class TextBinding;

// 字符半全角转换: TxtA converted to full-width (Opt_0) or half-width (Opt_1) forms as the user
// types; BtnChange swaps the two texts, BtnClear empties both, BtnMain hands the result to the
// main window's input box and the clipboard.
class FrmQBjiao final : public QWidget {
    Q_OBJECT
public:
    explicit FrmQBjiao(QWidget* parent = nullptr);

private:
    void convert();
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
};

}  // namespace xf::ui
