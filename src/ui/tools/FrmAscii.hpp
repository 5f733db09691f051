#pragma once

#include <QWidget>

namespace xf::ui {

class TextBinding;

// ASCII码转换器: writes each character of TxtA as its ANSI code ("/" after each code) into TxtB,
// and turns the code list of TxtB back into text in TxtC.
class FrmAscii final : public QWidget {
    Q_OBJECT
public:
    explicit FrmAscii(QWidget* parent = nullptr);

private:
    void toCodes();    // Command1 click
    void fromCodes();  // Command2 click

    TextBinding* txtA_ = nullptr;
    TextBinding* txtB_ = nullptr;
    TextBinding* txtC_ = nullptr;
};

}  // namespace xf::ui
