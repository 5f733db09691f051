#pragma once

#include <QWidget>
#include <array>

#include "ui/common/BackgroundJob.hpp"

class QRadioButton;

namespace xf::ui {

class TextBinding;

// WAP编码转换器: converts page source in TxtA into TxtB as the user types, GB2312 text to
// character references (Opt 0) or back (Opt 1), rewriting the encoding declaration to match.
// BtnChange exchanges the boxes, BtnClear empties them, BtnMain appends TxtB to the main input.
// A source above kBigTextCharacters is converted on a worker thread behind a progress dialog;
// a change, option or button used meanwhile is done when the conversion ends (BtnClear at once,
// dropping the conversion); 取消 drops what waits.
class FrmWAP final : public QWidget {
    Q_OBJECT
public:
    explicit FrmWAP(QWidget* parent = nullptr);
    ~FrmWAP() override;

    // Whether a conversion still runs away from the window's thread.
    bool isBusy() const;

private:
    enum Action { Convert, Exchange, BackToMain };

    void convert();     // TxtA change, Opt click
    void exchange();    // BtnChange click
    void clear();       // BtnClear click
    void backToMain();  // BtnMain click
    void start();       // converts TxtA into TxtB now

    TextBinding* txtA_ = nullptr;
    TextBinding* txtB_ = nullptr;
    std::array<QRadioButton*, 2> opt_{};
    BackgroundJob* job_ = nullptr;
    PendingActions* pending_ = nullptr;
    bool exchanging_ = false;
};

}  // namespace xf::ui
