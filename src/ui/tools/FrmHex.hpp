#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "core/base/Text.hpp"
#include "ui/common/BackgroundJob.hpp"

class QComboBox;
class QLabel;
class QRadioButton;

namespace xf::ui {

class TextBinding;

// 十六进制转换器: lists the bytes of each character of TxtA (in the encoding of CboEncoding, GBK
// first) in TxtB as the user types, and decodes the hexadecimal digits of TxtC into TxtD.
// A character or bytes the encoding cannot take are told under the boxes. BtnMain appends the
// listing to the main input.
// A text above kBackgroundThreshold characters is converted on a worker thread behind a
// progress dialog. A change or a click made meanwhile is done when the running job ends, so the
// boxes always end up showing the conversion of what the user last typed; 取消 drops what waits.
class FrmHex final : public QWidget {
    Q_OBJECT
public:
    explicit FrmHex(QWidget* parent = nullptr);
    ~FrmHex() override;

    static constexpr size_t kBackgroundThreshold = kBigTextCharacters;
    // Whether a conversion still runs away from the window's thread.
    bool isBusy() const;

private:
    enum Conversion { Listing, Digits };
    enum Action { BackToMain = Digits + 1 };

    void listCharacters();  // TxtA change, Opt click
    void decodeDigits();    // TxtC change, CboEncoding change
    void convertBoth();     // CboEncoding change
    void backToMain();      // BtnMain click
    TextView separator() const;
    // Runs one conversion now, or after the running job when one runs.
    void run(Conversion conversion);
    void start(Conversion conversion);
    std::function<Text()> workOf(Conversion conversion) const;
    TextBinding* targetOf(Conversion conversion) const;
    QLabel* problemLineOf(Conversion conversion) const;

    TextBinding* txtA_ = nullptr;
    TextBinding* txtB_ = nullptr;
    TextBinding* txtC_ = nullptr;
    TextBinding* txtD_ = nullptr;
    std::array<QRadioButton*, 3> opt_{};
    QComboBox* encoding_ = nullptr;
    QLabel* listingProblem_ = nullptr;
    QLabel* digitsProblem_ = nullptr;
    BackgroundJob* job_ = nullptr;
    PendingActions* pending_ = nullptr;
};

}  // namespace xf::ui
