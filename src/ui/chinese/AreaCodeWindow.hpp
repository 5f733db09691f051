#pragma once

#include <QWidget>
#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace xf::ui {

class ConversionPanel;
class TextBinding;

// 区位码查询 (object name "FrmQWM"): the area-position code of every Chinese character typed into
// TxtA, shown live in TxtB with the separator the Opt buttons choose (the registry's
// area-code-list); TxtC looks a four-digit code up into TxtD (from-area-code), a code without a
// character being told under it while TxtD keeps what it showed; TxtE is a reference list;
// BtnMain appends the listing to the main window's input box.
// A big text is listed on the panel's job behind a progress dialog; a change, option or BtnMain
// used meanwhile is done when the listing ends; 取消 drops what waits.
class AreaCodeWindow final : public QWidget {
    Q_OBJECT
public:
    explicit AreaCodeWindow(QWidget* parent = nullptr);

    // Whether a listing is still being made away from the window's thread.
    bool isBusy() const;

private:
    enum Action { Convert, BackToMain };

    void convert();  // TxtA change, Opt click
    void start();    // lists TxtA into TxtB now
    void lookUpCode();
    void backToMain();
    std::string separatorChoice() const;

    TextBinding* characters_ = nullptr;  // TxtA
    TextBinding* listing_ = nullptr;     // TxtB
    std::array<QRadioButton*, 3> separators_{};
    QLineEdit* code_ = nullptr;       // TxtC
    QLineEdit* character_ = nullptr;  // TxtD
    QLabel* codeProblem_ = nullptr;
    ConversionPanel* panel_ = nullptr;
};

}  // namespace xf::ui
