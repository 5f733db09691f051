#pragma once

#include "core/base/Text.hpp"

namespace xf {

// The two text boxes of the main window: the input box and the result box.
enum class Box { TxtA, TxtB };

// Every window the workbench can open (its class beside it). Each exists at most once at a time.
enum class WindowId {
    Interest,       // InterestWindow
    About,          // AboutWindow
    Calculator,     // CalculatorWindow
    Calendar,       // CalendarWindow
    Base64,         // FrmBase64
    AreaCode,       // AreaCodeWindow
    Width,          // WidthWindow
    BaseConverter,  // BaseConverterWindow
    Hex,            // FrmHex
    Md5,            // FrmMD5
    Wap,            // FrmWAP
    Ascii,          // FrmAscii
    Aes,            // AesWindow
    Money,          // FrmMoney
    Equations,      // EquationsWindow
    Triangle,       // TriangleWindow
    IdCard,         // IdCardWindow
    Resistor,       // ResistorWindow
    Escape,         // FrmEscape
    Recipe,         // RecipeWindow
    Detect,         // DetectWindow
};

// The fixed web pages of the program. All of them lead to the program's own help page.
enum class LinkId { Help, Home, Calculator, Triangle, Resistor, Money, Splash, About, Advert };

// What the edit pictures and the strip of the main window may touch. The main window implements
// it over its widgets; tests implement it over plain data. (Text commands touch nothing: they
// return an outcome the window applies, see core/commands/Command.hpp.)
struct Host {
    virtual ~Host() = default;
    virtual Text text(Box box) = 0;
    virtual void setText(Box box, Text text) = 0;
    virtual Text selectedText(Box box) = 0;
    virtual void replaceSelection(Box box, Text text) = 0;
    virtual void setClipboard(Text text) = 0;
    virtual Text clipboard() = 0;
    virtual void openWindow(WindowId id) = 0;
};

// The title of the messages of the main window, the ASCII window and the identity-card window.
inline constexpr TextView kMessageTitle = u"中国星帆在线";

}  // namespace xf
