#pragma once

#include <memory>

#include "core/base/Text.hpp"
#include "core/chinese/ChineseOptions.hpp"

namespace xf {

// The boxes of the main window that commands read and write. ByteEncoding is the list of the
// byte commands' encoding ("GBK", "UTF-8", … as encodingInfo labels them).
enum class Box { TxtA, TxtB, TxtC, TxtD, TxtE, TxtF, TxtG, TxTH, Combo1, Combo2, Combo3, ByteEncoding };

// Every window the workbench can open. Each exists at most once at a time.
enum class WindowId {
    Interest,       // FrmLixi
    About,          // FrmAbout
    Calculator,     // FrmCal
    Calendar,       // FrmCalendar
    Base64,         // FrmBase64
    AreaCode,       // FrmQWM
    Width,          // FrmQBjiao
    BaseConverter,  // FrmJinZhi
    Hex,            // FrmHex
    Md5,            // FrmMD5
    Wap,            // FrmWAP
    Ascii,          // FrmAscii
    Aes,            // FrmRijndael
    Money,          // FrmMoney
    Equations,      // FrmFC
    Triangle,       // FrmSJX
    IdCard,         // FrmSFZ
    Resistor,       // FrmZuZhi
    Escape,         // FrmEscape
};

// The fixed web pages of the program. All of them lead to the program's own help page.
enum class LinkId { Help, Home, Calculator, Triangle, Resistor, Money, Splash, About, Advert };

// What a command of the workbench may touch. The main window implements it over its widgets;
// tests implement it over plain data.
struct Host {
    virtual ~Host() = default;
    virtual Text text(Box box) = 0;
    // The same text, shared rather than copied, for a command that only reads it: a box may hold
    // tens of millions of characters. A host that keeps its texts shared hands them over as they are.
    virtual std::shared_ptr<const Text> sharedText(Box box) { return std::make_shared<const Text>(text(box)); }
    virtual void setText(Box box, Text text) = 0;
    virtual Text selectedText(Box box) = 0;
    virtual void replaceSelection(Box box, Text text) = 0;
    virtual void message(Text body, Text title) = 0;
    virtual void setClipboard(Text text) = 0;
    virtual Text clipboard() = 0;
    virtual void openWindow(WindowId id) = 0;
    virtual void openUrl(LinkId id) = 0;
    // Runs the main window's close routine (every window closes, then the program ends).
    virtual void closeProgram() = 0;
    // The choices of the Chinese commands (traditional standard, full pinyin).
    virtual ChineseOptions chineseOptions() { return {}; }
};

// The title of the messages of the main window, the ASCII window and the identity-card window.
inline constexpr TextView kMessageTitle = u"中国星帆在线";

}  // namespace xf
