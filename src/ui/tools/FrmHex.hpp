#pragma once

#include <QWidget>
#include <array>

#include "core/base/Text.hpp"

class QComboBox;
class QLabel;
class QRadioButton;

namespace xf::ui {

class TextBinding;

// 十六进制转换器: lists the bytes of each character of TxtA (in the encoding of CboEncoding, GBK
// first) in TxtB as the user types, and decodes the hexadecimal digits of TxtC into TxtD.
// A character or bytes the encoding cannot take are told under the boxes. BtnMain appends the
// listing to the main input.
class FrmHex final : public QWidget {
    Q_OBJECT
public:
    explicit FrmHex(QWidget* parent = nullptr);

private:
    void listCharacters();  // TxtA change, Opt click
    void decodeDigits();    // TxtC change, CboEncoding change
    void convertBoth();     // CboEncoding change
    void backToMain();      // BtnMain click
    TextView separator() const;

    TextBinding* txtA_ = nullptr;
    TextBinding* txtB_ = nullptr;
    TextBinding* txtC_ = nullptr;
    TextBinding* txtD_ = nullptr;
    std::array<QRadioButton*, 3> opt_{};
    QComboBox* encoding_ = nullptr;
    QLabel* listingProblem_ = nullptr;
    QLabel* digitsProblem_ = nullptr;
};

}  // namespace xf::ui
