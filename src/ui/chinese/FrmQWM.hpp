#pragma once

#include <QWidget>
#include <array>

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
class FrmQWM final : public QWidget {
    Q_OBJECT
public:
    explicit FrmQWM(QWidget* parent = nullptr);

private:
    void convert();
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
};

}  // namespace xf::ui
