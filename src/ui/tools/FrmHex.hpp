#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "core/base/Text.hpp"

class QComboBox;
class QLabel;
class QRadioButton;

namespace xf::ui {

class ConversionPanel;
class TextBinding;

// 十六进制转换器: lists the bytes of each character of TxtA (in the encoding of CboEncoding, GBK
// first) in TxtB as the user types, and decodes the hexadecimal digits of TxtC into TxtD.
// The listing is the registry's hex-list, the decoding its from-hex. A character or bytes the
// encoding cannot take are told under the boxes, and the box keeps what it showed. BtnMain
// appends the listing to the main input.
// A big text is converted on the panel's job behind a progress dialog. A change or a click made
// meanwhile is done when the running conversion ends, so the boxes always end up showing the
// conversion of what the user last typed; 取消 drops what waits.
class FrmHex final : public QWidget {
    Q_OBJECT
public:
    explicit FrmHex(QWidget* parent = nullptr);

    // Whether a conversion still runs away from the window's thread.
    bool isBusy() const;

private:
    enum Conversion { Listing, Digits };
    enum Action { BackToMain = Digits + 1 };

    void listCharacters();  // TxtA change, Opt click
    void decodeDigits();    // TxtC change, CboEncoding change
    void convertBoth();     // CboEncoding change
    void backToMain();      // BtnMain click
    std::string separatorChoice() const;
    // Runs one conversion now, or after the running one when one runs.
    void run(Conversion conversion);
    void start(Conversion conversion);

    TextBinding* characters_ = nullptr;  // TxtA
    TextBinding* listing_ = nullptr;     // TxtB
    TextBinding* digits_ = nullptr;      // TxtC
    TextBinding* decoded_ = nullptr;     // TxtD
    std::array<QRadioButton*, 3> separators_{};
    QComboBox* encoding_ = nullptr;
    QLabel* listingProblem_ = nullptr;
    QLabel* digitsProblem_ = nullptr;
    ConversionPanel* panel_ = nullptr;
};

}  // namespace xf::ui
