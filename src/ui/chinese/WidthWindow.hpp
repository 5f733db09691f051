#pragma once

#include <QWidget>
#include <array>

#include "core/base/Text.hpp"

class QRadioButton;

namespace xf::ui {

class ConversionPanel;
class TextBinding;

// 字符半全角转换 (object name "FrmQBjiao"): TxtA converted to full-width (Opt_0, the registry's
// full-width) or half-width (Opt_1, half-width) forms as the user types; BtnChange swaps the two
// texts, BtnClear empties both, BtnMain hands the result to the main window's input box and the
// clipboard. What changes both boxes changes both or neither; a conversion that fails changes
// nothing and is told in a message.
// A big text is converted on the panel's job behind a progress dialog; a change, option or button
// used meanwhile is done when the conversion ends (BtnClear at once, dropping the conversion);
// 取消 drops what waits.
class WidthWindow final : public QWidget {
    Q_OBJECT
public:
    explicit WidthWindow(QWidget* parent = nullptr);

    // Whether a conversion still runs away from the window's thread.
    bool isBusy() const;

private:
    enum Action { Convert, Swap, BackToMain };

    void convert();  // TxtA change, Opt click
    void start();    // converts TxtA into TxtB now
    void swapTexts();
    void clearTexts();
    void backToMain();
    // Gives the two boxes their new texts, both or, when one cannot take its text, neither.
    void showBoth(Text input, Text result);

    TextBinding* input_ = nullptr;              // TxtA
    TextBinding* result_ = nullptr;             // TxtB
    std::array<QRadioButton*, 2> direction_{};  // Opt_0 to full width, Opt_1 to half width
    ConversionPanel* panel_ = nullptr;
    bool swapping_ = false;
};

}  // namespace xf::ui
