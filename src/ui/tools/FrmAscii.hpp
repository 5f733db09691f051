#pragma once

#include <QWidget>
#include <string_view>

#include "core/base/Text.hpp"

namespace xf::ui {

class ConversionPanel;
class TextBinding;

// ASCII码转换器: writes each character of TxtA as its ANSI code ("/" after each code) into TxtB
// (the registry's ansi-codes), and turns the code list of TxtB back into text in TxtC
// (from-ansi-codes). A big text is converted on the panel's job behind a progress dialog; a click
// meanwhile is done when the running conversion ends, reading the boxes as they are then.
class FrmAscii final : public QWidget {
    Q_OBJECT
public:
    explicit FrmAscii(QWidget* parent = nullptr);

    // Whether a conversion still runs away from the window's thread.
    bool isBusy() const;

private:
    enum Action { ToCodes, FromCodes };

    void toCodes();    // Command1 click
    void fromCodes();  // Command2 click
    // Runs `command` on `source` into `target`; an empty source is only told, with `emptyMessage`.
    void convert(TextBinding* source, TextBinding* target, std::string_view command, TextView emptyMessage);

    TextBinding* text_ = nullptr;      // TxtA
    TextBinding* codes_ = nullptr;     // TxtB
    TextBinding* restored_ = nullptr;  // TxtC
    ConversionPanel* panel_ = nullptr;
};

}  // namespace xf::ui
