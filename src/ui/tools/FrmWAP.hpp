#pragma once

#include <QWidget>
#include <array>

class QRadioButton;

namespace xf::ui {

class TextBinding;

// WAP编码转换器: converts page source in TxtA into TxtB as the user types, GB2312 text to
// character references (Opt 0) or back (Opt 1), rewriting the encoding declaration to match.
// BtnChange exchanges the boxes, BtnClear empties them, BtnMain appends TxtB to the main input.
class FrmWAP final : public QWidget {
    Q_OBJECT
public:
    explicit FrmWAP(QWidget* parent = nullptr);

private:
    void convert();     // TxtA change, Opt click
    void exchange();    // BtnChange click
    void clear();       // BtnClear click
    void backToMain();  // BtnMain click

    TextBinding* txtA_ = nullptr;
    TextBinding* txtB_ = nullptr;
    std::array<QRadioButton*, 2> opt_{};
};

}  // namespace xf::ui
