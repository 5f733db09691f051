/*
 * Carries out the clipboard pictures of the two edit boxes and the clicks on the advertising
 * strip, all through Host. Each clipboard action maps its Index with EditBox and returns without
 * effect for any other Index; each one treats an empty selection as the whole box. StripPictures
 * gives every strip picture its tooltip and the action that StripClick looks up by index.
 */
#include "core/workbench/EditActions.hpp"

namespace xf {

// Entries 6 and 13 are the only ones that are not OpenPage, which matches the two indexes
// StripClick acts on.
const StripPicture StripPictures[kStripPictureCount] = {
    {u"星帆在线首页", StripAction::OpenPage}, {u"使用帮助", StripAction::OpenPage},
    {u"常见问题解答", StripAction::OpenPage}, {u"编码转换技巧", StripAction::OpenPage},
    {u"网页制作助手", StripAction::OpenPage}, {u"WAP建站指南", StripAction::OpenPage},
    {u"上下交换", StripAction::SwapBoxes},    {u"汉字编码知识", StripAction::OpenPage},
    {u"区位码与拼音", StripAction::OpenPage}, {u"URL编码说明", StripAction::OpenPage},
    {u"HTML实体参考", StripAction::OpenPage}, {u"MD5与Base64", StripAction::OpenPage},
    {u"AES加密说明", StripAction::OpenPage},  {u"综合运算计算器", StripAction::OpenCalculator},
    {u"万年历与节气", StripAction::OpenPage}, {u"利息计算说明", StripAction::OpenPage},
    {u"财务大写规则", StripAction::OpenPage}, {u"身份证号码升位", StripAction::OpenPage},
    {u"电阻色环对照", StripAction::OpenPage}, {u"三角形面积公式", StripAction::OpenPage},
    {u"方程组解法", StripAction::OpenPage},   {u"进制转换原理", StripAction::OpenPage},
    {u"全角与半角", StripAction::OpenPage},   {u"简繁体对照", StripAction::OpenPage},
    {u"更新日志", StripAction::OpenPage},     {u"关于星帆", StripAction::OpenPage},
};

std::optional<Box> EditBox(int index) {
    switch (index) {
        case 0:
            return Box::TxtA;
        case 1:
            return Box::TxtB;
        default:
            return std::nullopt;
    }
}

void CopyAction(Host& host, int index) {
    const auto box = EditBox(index);
    if (!box) return;
    // With nothing selected the whole box is copied, so copying an empty box puts an empty text on
    // the clipboard.
    const Text selection = host.selectedText(*box);
    host.setClipboard(selection.empty() ? host.text(*box) : selection);
}

void CutAction(Host& host, int index) {
    const auto box = EditBox(index);
    if (!box) return;
    const Text selection = host.selectedText(*box);
    // An empty selection clears the whole box through setText; otherwise only the selection is
    // replaced by nothing.
    if (selection.empty()) {
        host.setClipboard(host.text(*box));
        host.setText(*box, {});
    } else {
        host.setClipboard(selection);
        host.replaceSelection(*box, {});
    }
}

void DeleteAction(Host& host, int index) {
    const auto box = EditBox(index);
    if (!box) return;
    if (host.selectedText(*box).empty()) {
        host.setText(*box, {});
    } else {
        host.replaceSelection(*box, {});
    }
}

void PasteAction(Host& host, int index) {
    const auto box = EditBox(index);
    if (!box) return;
    // replaceSelection inserts at the caret when nothing is selected; the clipboard itself is left
    // as it is.
    host.replaceSelection(*box, host.clipboard());
}

void StripClick(Host& host, int index) {
    if (index < 0 || index >= kStripPictureCount) return;
    const StripAction action = StripPictures[index].action;
    // TxtA is read before it is overwritten, so the swap keeps both texts.
    if (action == StripAction::SwapBoxes) {
        const Text remembered = host.text(Box::TxtA);
        host.setText(Box::TxtA, host.text(Box::TxtB));
        host.setText(Box::TxtB, remembered);
    } else if (action == StripAction::OpenCalculator) {
        host.openWindow(WindowId::Calculator);
    }
}

}  // namespace xf
