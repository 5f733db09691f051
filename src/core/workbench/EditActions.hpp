#pragma once

#include <optional>
#include <string_view>

#include "core/base/Text.hpp"
#include "core/workbench/Host.hpp"

namespace xf {

// The clipboard pictures beside the two boxes, the advertising strip and the close routine's
// order. Index 0 of a picture array acts on the input box TxtA, Index 1 on the result box TxtB.

// The box a picture's Index acts on; nothing for another Index.
std::optional<Box> EditBox(int index);

// Copy: the selection, or the whole box when nothing is selected, onto the clipboard.
void CopyAction(Host& host, int index);
// Cut: as copy, then the selection (or the whole box) is removed.
void CutAction(Host& host, int index);
// Delete: the selection (or the whole box) is removed; the clipboard is not touched.
void DeleteAction(Host& host, int index);
// Paste: the selection is replaced by the clipboard's text (at the caret when nothing is selected).
void PasteAction(Host& host, int index);

// The advertising strip PicWeiKe: 26 pictures, each with a short tooltip. Two carry workbench
// functions; each of the others opens its own section of the help pages, which the main window
// does itself.
enum class StripAction { OpenPage, SwapBoxes, OpenCalculator };

struct StripPicture {
    std::u16string_view tooltip;
    StripAction action;
};

inline constexpr int kStripPictureCount = 26;
extern const StripPicture StripPictures[kStripPictureCount];

// A click on one of the two workbench pictures of the strip: 6 exchanges the two boxes, 13 opens
// the calculator window. Any other index does nothing.
void StripClick(Host& host, int index);

// The close routine: every window of the program that is open closes in this order (the main
// window itself in the middle of the list does not stop it), then the program ends.
enum class CloseTarget { Tool, MainWindow, Splash };

struct CloseStep {
    std::u16string_view name;
    CloseTarget target;
    WindowId tool;  // when target is Tool
};

inline constexpr CloseStep CloseOrder[] = {
    {u"FrmAbout", CloseTarget::Tool, WindowId::About},
    {u"FrmAscii", CloseTarget::Tool, WindowId::Ascii},
    {u"FrmCalendar", CloseTarget::Tool, WindowId::Calendar},
    {u"FrmCal", CloseTarget::Tool, WindowId::Calculator},
    {u"FrmFC", CloseTarget::Tool, WindowId::Equations},
    {u"FrmHex", CloseTarget::Tool, WindowId::Hex},
    {u"FrmJinZhi", CloseTarget::Tool, WindowId::BaseConverter},
    {u"FrmLixi", CloseTarget::Tool, WindowId::Interest},
    {u"FrmMain", CloseTarget::MainWindow, {}},
    {u"FrmMD5", CloseTarget::Tool, WindowId::Md5},
    {u"FrmMoney", CloseTarget::Tool, WindowId::Money},
    {u"FrmQBjiao", CloseTarget::Tool, WindowId::Width},
    {u"FrmQWM", CloseTarget::Tool, WindowId::AreaCode},
    {u"FrmSFZ", CloseTarget::Tool, WindowId::IdCard},
    {u"FrmSJX", CloseTarget::Tool, WindowId::Triangle},
    {u"FrmWAP", CloseTarget::Tool, WindowId::Wap},
    {u"FrmZuZhi", CloseTarget::Tool, WindowId::Resistor},
    {u"FrmBase64", CloseTarget::Tool, WindowId::Base64},
    {u"FrmRijndael", CloseTarget::Tool, WindowId::Aes},
    {u"FrmEscape", CloseTarget::Tool, WindowId::Escape},
    {u"FrmHeka", CloseTarget::Splash, {}},
};

}  // namespace xf
