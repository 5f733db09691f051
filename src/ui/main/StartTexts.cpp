/*
 * Holds the two texts the boxes show when the window loads, a banner and a help page, as UTF-16
 * constants; each accessor passes its constant through inputLineBreaks, so the plain \n breaks
 * written here come back in the form that function gives input texts.
 */
#include "ui/main/StartTexts.hpp"

#include "core/base/InputText.hpp"

namespace xf::ui {

namespace {

// The banner, shown in the input box.
constexpr TextView kBanner =
    u"  ★ ☆ ★ ☆ ★ ☆ ★ ☆ ★ ☆ ★ ☆ ★ ☆ ★ ☆ ★\n"
    u"      欢迎使用 星帆字符串处理工具\n"
    u"      把要处理的文字粘贴到这里，再点击下面的命令按钮。\n"
    u"  ★ ☆ ★ ☆ ★ ☆ ★ ☆ ★ ☆ ★ ☆ ★ ☆ ★ ☆ ★";

// The help text, shown in the result box.
constexpr TextView kHelp =
    u"　　星帆字符串处理工具是一个文本处理小工具：上边的文本框放待处理的文字，下边的文本框显示处理结果。"
    u"绝大多数命令读取上边的文本框，把结果写到下边的文本框。\n"
    u"　　主要功能：简繁转换、URL编码与解码（GB2312与UTF-8两种方式）、HTML编码、大小写转换、分组邮件、"
    u"全角半角转换、区位码查询、ASCII码查询、汉字转拼音、汉字首字母，以及WAP文档的UTF-8与GB2312互转。\n"
    u"　　点击右下角的“更多功能”可以打开各种小工具：Base64编解码器、十六进制转换、Md5字符加密、"
    u"WAP编码转换、ASCII码转换器、顶级AES加密器、综合运算计算器、财务金额数字转换、利息计算、"
    u"解方程组、三角形面积、身份证升位、电阻阻值计算器；点击时钟可以打开万年历。\n"
    u"　　双击窗口空白处，可以恢复两个文本框的初始内容。\n"
    u"　　去掉回车：把每个回车换成左边框里的字符，框里写 vbcrlf 表示换成两个回车。\n"
    u"　　分组邮件：将结果框一行一个的邮件，用“；”分开，并且可以按照指定数量分组。\n"
    u"        *        .            *\n"
    u"     .     ___/\\___      .         *\n"
    u"   *      /  星  帆 \\         .\n"
    u"  ~~~~~~~/__________\\~~~~~~~~~~~~~~~~\n"
    u"    ~~~~    ~~~~~~    ~~~~~   ~~~~";

}  // namespace

Text startBanner() {
    return inputLineBreaks(kBanner);
}

Text startHelp() {
    return inputLineBreaks(kHelp);
}

}  // namespace xf::ui
