#pragma once

#include <QWidget>
#include <array>

class QRadioButton;

namespace xf::ui {

class ConversionPanel;
class TextBinding;

// WAP编码转换器: converts page source in TxtA into TxtB as the user types, GB2312 text to
// character references (Opt 0, the registry's wap-encode) or back (Opt 1, wap-decode), rewriting
// the encoding declaration to match. BtnChange exchanges the boxes, BtnClear empties them,
// BtnMain appends TxtB to the main input.
// A big source is converted on the panel's job behind a progress dialog; a change, option or
// button used meanwhile is done when the conversion ends (BtnClear at once, dropping the
// conversion); 取消 drops what waits.
class FrmWAP final : public QWidget {
    Q_OBJECT
public:
    explicit FrmWAP(QWidget* parent = nullptr);

    // Whether a conversion still runs away from the window's thread.
    bool isBusy() const;

private:
    enum Action { Convert, Exchange, BackToMain };

    void convert();     // TxtA change, Opt click
    void exchange();    // BtnChange click
    void clear();       // BtnClear click
    void backToMain();  // BtnMain click
    void start();       // converts TxtA into TxtB now

    TextBinding* source_ = nullptr;             // TxtA
    TextBinding* converted_ = nullptr;          // TxtB
    std::array<QRadioButton*, 2> direction_{};  // Opt_0 to UTF-8, Opt_1 to GB2312
    ConversionPanel* panel_ = nullptr;
    bool exchanging_ = false;
};

}  // namespace xf::ui
