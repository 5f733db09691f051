/*
 * Ties the 38 command buttons to their captions and actions. A command's position in the table is
 * its button index. CommandCaption and runCommand both bound-check the index before reading that
 * slot. The window-opening and exit buttons go through small local wrappers that forward to the
 * host, while the text and encoding buttons call their command functions directly. QueryWeek is a
 * separate date helper built on the Gregorian weekday routines.
 */
#include "core/workbench/Workbench.hpp"

#include <array>

#include "core/base/Gregorian.hpp"
#include "core/workbench/EncodingCommands.hpp"
#include "core/workbench/TextCommands.hpp"

namespace xf {

namespace {

using Command = void (*)(Host&);

void openInterest(Host& host) {
    host.openWindow(WindowId::Interest);
}
void closeProgram(Host& host) {
    host.closeProgram();
}
void openAbout(Host& host) {
    host.openWindow(WindowId::About);
}
void openCalculator(Host& host) {
    host.openWindow(WindowId::Calculator);
}

// One button: its caption, with '&' before the access-key letter, and the function the button
// runs.
struct CommandEntry {
    const char16_t* caption;
    Command run;
};

// The command table, by Index.
constexpr std::array<CommandEntry, kCommandCount> Commands = {{
    /*  0 */ {u"利息计算(&M)", openInterest},
    /*  1 */ {u"去掉回车(&H)", RemoveLineBreaksCommand},
    /*  2 */ {u"去空去回(&Q)", RemoveBreaksAndSpacesCommand},
    /*  3 */ {u"分组邮件(&F)", GroupMailCommand},
    /*  4 */ {u"退出程序(&E)", closeProgram},
    /*  5 */ {u"统计字数(&N)", CountCommand},
    /*  6 */ {u"关于软件", openAbout},
    /*  7 */ {u"ASCII查询(&A)", AsciiQueryCommand},
    /*  8 */ {u"空格合并(&S)", SpacePairsCommand},
    /*  9 */ {u"清除空格(&C)", RemoveSpacesCommand},
    /* 10 */ {u"复制结果(&D)", CopyResultCommand},
    /* 11 */ {u"清空文本(&P)", ClearBothCommand},
    /* 12 */ {u"替换文本(&P)", ReplaceCommand},
    /* 13 */ {u"反转字符(&K)", ReverseCommand},
    /* 14 */ {u"转换小写(&L)", LowerCaseCommand},
    /* 15 */ {u"转换大写(&B)", UpperCaseCommand},
    /* 16 */ {u"繁体转简(&V)", ToSimplifiedCommand},
    /* 17 */ {u"简体转繁(&U)", ToTraditionalCommand},
    /* 18 */ {u"进制转换(&W)", BaseConversionCommand},
    /* 19 */ {u"百度URL编码", UrlEncodeGbCommand},
    /* 20 */ {u"百度URL解码", UrlDecodeGbCommand},
    /* 21 */ {u"反转ASCII(&G)", CodeToCharacterCommand},
    /* 22 */ {u"半角字符->全", FullWidthCommand},
    /* 23 */ {u"全角字符->半", HalfWidthCommand},
    /* 24 */ {u"MD5编码", Md5Command},
    /* 25 */ {u"重复", RepeatCommand},
    /* 26 */ {u"汉字转拼音", PinyinCommand},
    /* 27 */ {u"汉字首字母", InitialsCommand},
    /* 28 */ {u"区位码查询", AreaCodeCommand},
    /* 29 */ {u"区位码反查", AreaCodeLookupCommand},
    /* 30 */ {u"谷歌URL解码", UrlDecodeUtf8Command},
    /* 31 */ {u"十六进制->字", HexToTextCommand},
    /* 32 */ {u"字->十六进制", TextToHexCommand},
    /* 33 */ {u"谷歌URL编码", UrlEncodeUtf8Command},
    /* 34 */ {u"HTML编码", HtmlEncodeCommand},
    /* 35 */ {u"字符串解密", DecryptCommand},
    /* 36 */ {u"字符串加密", EncryptCommand},
    /* 37 */ {u"综合运算(&T)", openCalculator},
}};

}  // namespace

TextView CommandCaption(int index) {
    // Negative or too-large indexes give an empty view instead of reading past the table, e.g.
    // index 38 → empty.
    if (index < 0 || index >= kCommandCount) return {};
    return Commands[static_cast<size_t>(index)].caption;
}

void runCommand(int index, Host& host) {
    if (index < 0 || index >= kCommandCount) return;
    // A null run would be skipped; every entry in the table has one.
    if (const Command run = Commands[static_cast<size_t>(index)].run) run(host);
}

Text QueryWeek(int year, int month, int day) {
    // gregorianWeekday gives the day's weekday and weekdayName its Chinese name, returned as a
    // Text.
    return Text(weekdayName(gregorianWeekday(year, month, day)));
}

}  // namespace xf
