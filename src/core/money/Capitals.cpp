/*
 * Parses an amount in Chinese capitals into a two-decimal digit string in one left-to-right pass.
 * capitalsToAmount first bounds the length, then CapitalsReader classifies each character as a
 * Symbol, and step dispatches it to a handler. The handlers share state: a pending digit, the
 * group below 萬 in small_, the 萬 and 億 groups, the yuan total closed by 圆, and the 角 and 分 digits.
 * finish closes a yuan part written without 圆, and amount formats the result. A malformed
 * arrangement throws MalformedCapitals at the character in hand, or at the stranded digit it
 * concerns.
 */
#include "core/money/Capitals.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace xf {

namespace {

// clang-format off
constexpr TextView kFormalDigits   = u"零壹贰叁肆伍陆柒捌玖";
constexpr TextView kEverydayDigits = u"〇一二三四五六七八九";
// clang-format on

std::optional<int> digitValue(char16_t c) {
    // Both tables put the zero at index 0, so the index found is the digit's value.
    if (const auto at = kFormalDigits.find(c); at != TextView::npos) return static_cast<int>(at);
    if (const auto at = kEverydayDigits.find(c); at != TextView::npos) return static_cast<int>(at);
    // 两 has no place in either table and is read as 2.
    if (c == u'两') return 2;
    return std::nullopt;
}

enum class Symbol { Digit, Ten, Hundred, Thousand, Wan, Yi, Yuan, Jiao, Fen, Whole, Minus, Blank, Unknown };

struct SymbolInfo {
    char16_t character;
    Symbol symbol;
};

// clang-format off
constexpr SymbolInfo kSymbols[] = {
    {u'拾', Symbol::Ten},      {u'十', Symbol::Ten},
    {u'佰', Symbol::Hundred},  {u'百', Symbol::Hundred},
    {u'仟', Symbol::Thousand}, {u'千', Symbol::Thousand},
    {u'萬', Symbol::Wan},      {u'万', Symbol::Wan},
    {u'億', Symbol::Yi},       {u'亿', Symbol::Yi},
    {u'圆', Symbol::Yuan},     {u'元', Symbol::Yuan},     {u'圓', Symbol::Yuan},
    {u'角', Symbol::Jiao},     {u'分', Symbol::Fen},
    {u'整', Symbol::Whole},    {u'正', Symbol::Whole},
    {u'负', Symbol::Minus},
    {u' ', Symbol::Blank},     {u'\t', Symbol::Blank},    {u'　', Symbol::Blank},
};
// clang-format on

Symbol symbolOf(char16_t c) {
    // Digits are tested before kSymbols, so the table never needs to list them.
    if (digitValue(c)) return Symbol::Digit;
    for (const auto& info : kSymbols)
        if (info.character == c) return info.symbol;
    return Symbol::Unknown;
}

// Concatenates the string_view forms of its arguments with a fold expression; used to build both
// language versions of each failure message.
template <typename... Parts>
std::string joined(const Parts&... parts) {
    std::string out;
    (out.append(std::string_view(parts)), ...);
    return out;
}

int smallUnitValue(Symbol unit) {
    // step calls this only for Ten, Hundred and Thousand, so the final 1000 stands for Thousand.
    return unit == Symbol::Ten ? 10 : unit == Symbol::Hundred ? 100 : 1000;
}

// Reads the capitals from left to right. The yuan part is built as 億 groups, 萬 groups and the
// group below 萬: `small` collects 仟, 佰, 拾 (in that order) and a final digit.
class CapitalsReader {
public:
    explicit CapitalsReader(TextView text) : text_(text) {}

    Text read() {
        // at_ is a member so that refuse and the handlers know the position of the character being
        // read.
        for (at_ = 0; at_ < text_.size(); ++at_) step(symbolOf(text_[at_]));
        finish();
        return amount();
    }

private:
    [[noreturn]] void refuse(std::string_view zh, std::string_view en) const {
        // Positions are reported counting from 1, hence at_ + 1.
        throw MalformedCapitals(at_ + 1, text_.substr(at_, 1), zh, en);
    }

    void step(Symbol symbol) {
        // Returning before previous_ is updated means 壹佰 贰 still counts 贰 as following 佰.
        if (symbol == Symbol::Blank) return;  // blanks do not count as the previous symbol
        if (ended_) refuse("“整”之后还有文字", "text after 整");
        // A lone 负 leaves started_ false, so "负" by itself ends as "no amount" in finish.
        if (symbol != Symbol::Minus) started_ = true;
        const Symbol previous = previous_;
        previous_ = symbol;
        switch (symbol) {
            case Symbol::Digit:
                // The dereference holds because symbolOf returned Digit only when digitValue found
                // a value.
                return readDigit(*digitValue(text_[at_]), previous);
            case Symbol::Ten:
            case Symbol::Hundred:
            case Symbol::Thousand:
                return readSmallUnit(smallUnitValue(symbol));
            case Symbol::Wan:
                return readWan();
            case Symbol::Yi:
                return readYi();
            case Symbol::Yuan:
                return readYuan();
            case Symbol::Jiao:
            case Symbol::Fen:
                return readFraction(symbol == Symbol::Jiao);
            case Symbol::Whole:
                return readWhole();
            case Symbol::Minus:
                if (started_ || negative_) refuse("“负”只能写在开头", "负 must come first");
                negative_ = true;
                return;
            case Symbol::Blank:
                return;
            case Symbol::Unknown:
                break;
        }
        // Only Unknown breaks out of the switch to reach this refusal.
        refuse("不是大写数字或金额单位", "not a capital digit or unit of an amount");
    }

    void readDigit(int value, Symbol previous) {
        // Any digit, 零 included, after a pending nonzero digit is refused: 壹零 fails, while 壹仟零贰
        // passes because the digit before 零 was consumed by 仟.
        if (digit_) refuse("两个数字之间缺少单位", "two digits without a unit between them");
        if (fenRead_) refuse("“分”之后还有数字", "digit after 分");
        numeralSeen_ = true;
        // 零 marks only numeralSeen_ and leaves digit_ empty, so 零伍分 reads 0.05.
        if (value == 0) return;  // 零 holds a place
        digit_ = value;
        digitAt_ = at_;
        // 壹仟贰 could mean 1200 or 1002: a last digit right after 佰, 仟, 萬 or 億 needs 零 before it.
        digitAfterBigUnit_ = previous == Symbol::Hundred || previous == Symbol::Thousand ||
                             previous == Symbol::Wan || previous == Symbol::Yi;
    }

    void readSmallUnit(int unit) {
        if (yuanRead_) refuse("“圆”之后只能是角和分", "only 角 and 分 may follow 圆");
        if (!digit_) {
            // 拾伍圆 is 15: a leading 拾 stands for 壹拾.
            if (unit != 10 || numeralSeen_ || yiGroup_ != 0 || wanGroup_ != 0 || small_ != 0)
                refuse("单位之前缺少数字", "unit without a digit");
            digit_ = 1;
        }
        // Units must strictly fall, so 壹拾贰佰 is refused because 100 ≥ 10.
        if (lastSmallUnit_ != 0 && unit >= lastSmallUnit_) refuse("单位次序不对", "unit out of order");
        // With each of 仟, 佰 and 拾 used at most once and a digit of at most 9, small_ stays at most
        // 9990.
        small_ += static_cast<uint64_t>(*digit_) * static_cast<uint64_t>(unit);
        lastSmallUnit_ = unit;
        digit_.reset();
        numeralSeen_ = true;
        // A small unit closes the window in which 萬 may stand with an empty group.
        justAfterYi_ = false;
    }

    uint64_t takeSmallGroup() {
        if (digit_ && digitAfterBigUnit_) {
            // at_ is moved back so that the refusal names the stranded digit rather than the unit
            // being read.
            at_ = digitAt_;
            refuse("数字之后缺少单位", "digit without a unit");
        }
        // Also resets the small-group state, so the next 萬 or 億 group starts from zero.
        const uint64_t group = small_ + static_cast<uint64_t>(digit_.value_or(0));
        small_ = 0;
        digit_.reset();
        lastSmallUnit_ = 0;
        return group;
    }

    void readWan() {
        if (yuanRead_) refuse("“圆”之后只能是角和分", "only 角 and 分 may follow 圆");
        // wanRead_ is cleared by readYi, so one 萬 is allowed in each 億 group, and 壹萬億 reads as
        // 10000 × 10^8.
        if (wanRead_) refuse("单位次序不对", "unit out of order");
        const uint64_t group = takeSmallGroup();
        // 壹億萬圆整 (an empty ten-thousands group written after 億) is read as 壹億圆整.
        if (group == 0 && !justAfterYi_) refuse("单位之前缺少数字", "unit without a digit");
        wanGroup_ = group * 10000;
        wanRead_ = true;
        justAfterYi_ = false;
    }

    void readYi() {
        if (yuanRead_) refuse("“圆”之后只能是角和分", "only 角 and 分 may follow 圆");
        if (yiRead_) refuse("单位次序不对", "unit out of order");
        // A 萬 group read before 億 joins the small group, so 壹萬贰仟億 is 12000 億.
        const uint64_t group = wanGroup_ + takeSmallGroup();
        if (group == 0) refuse("单位之前缺少数字", "unit without a digit");
        // group is at most 99 999 999, so the product stays below 10^16 and fits in uint64_t.
        yiGroup_ = group * 100000000;
        wanGroup_ = 0;
        wanRead_ = false;
        yiRead_ = true;
        // Lets a 萬 directly after 億 carry an empty group, as DaXie never writes but 壹億萬圆整 accepts.
        justAfterYi_ = true;
    }

    void closeYuan() {
        // Goes through takeSmallGroup, so a last digit right after a big unit is refused here as
        // well.
        yuan_ = yiGroup_ + wanGroup_ + takeSmallGroup();
        yuanRead_ = true;
    }

    void readYuan() {
        if (yuanRead_)
            refuse(afterFraction_ ? "单位次序不对" : "重复的“圆”",
                   afterFraction_ ? "unit out of order" : "a second 圆");
        // 圆 with nothing before it is refused, while 零圆 passes because 零 sets numeralSeen_.
        if (!numeralSeen_) refuse("单位之前缺少数字", "unit without a digit");
        closeYuan();
    }

    // 角 and 分 take the digit just before them; without 圆, only when nothing else came before.
    void readFraction(bool jiao) {
        // Because 零 never sets digit_, 零角 is refused; a zero 角 is left out, as in 零伍分.
        if (!digit_) refuse("单位之前缺少数字", "unit without a digit");
        const int value = *digit_;
        digit_.reset();
        if (!yuanRead_) {
            // Without 圆, a fraction is accepted only when no yuan value is collected, so 伍角 reads
            // 0.50 but 拾伍角 is refused.
            if (yiGroup_ != 0 || wanGroup_ != 0 || small_ != 0)
                refuse("前面缺少“圆”", "圆 missing before it");
            // yuan_ stays 0 here, and setting yuanRead_ keeps later units and 圆 out.
            yuanRead_ = true;
        }
        // Refuses 角 after 分, a second 角 and a second 分.
        if (fenRead_ || (jiao && jiaoRead_)) refuse("单位次序不对", "unit out of order");
        (jiao ? jiao_ : fen_) = value;
        (jiao ? jiaoRead_ : fenRead_) = true;
        afterFraction_ = true;
    }

    void readWhole() {
        // After 圆 a pending digit has no unit, as in 壹圆伍整; before 圆 it is the units digit, and 伍整
        // closes as 5.
        if (digit_ && yuanRead_) refuse("数字之后缺少单位", "digit without a unit");
        if (!yuanRead_) closeYuan();
        ended_ = true;
    }

    void finish() {
        // Empty, blank-only or 负-only text: position 0 and no character select the message without
        // a position.
        if (!started_) throw MalformedCapitals(0, {}, "没有金额", "no amount");
        // 壹圆伍 is refused at 伍, the digit left without 角 or 分.
        if (digit_ && yuanRead_) {
            at_ = digitAt_;
            refuse("数字之后缺少单位", "digit without a unit");
        }
        // Without 圆 or 整 the whole text is the yuan part: 壹佰贰拾 gives 120.00.
        if (!yuanRead_) closeYuan();
    }

    Text amount() const {
        const bool zero = yuan_ == 0 && jiao_ == 0 && fen_ == 0;
        // A zero amount prints without a sign, so 负零圆 gives 0.00.
        std::string out = negative_ && !zero ? "-" : "";
        out += std::to_string(yuan_);
        out += '.';
        // jiao_ and fen_ come from single digits, so each is one character.
        out += static_cast<char>('0' + jiao_);
        out += static_cast<char>('0' + fen_);
        return asciiText(out);
    }

    TextView text_;
    std::size_t at_ = 0;
    bool started_ = false, negative_ = false, ended_ = false, numeralSeen_ = false;
    std::optional<int> digit_;
    std::size_t digitAt_ = 0;
    bool digitAfterBigUnit_ = false;
    Symbol previous_ = Symbol::Blank;
    // wanGroup_ and yiGroup_ hold values already multiplied by 10^4 and 10^8; small_ is the open
    // group below 萬 without its pending digit.
    uint64_t small_ = 0, wanGroup_ = 0, yiGroup_ = 0, yuan_ = 0;
    int lastSmallUnit_ = 0;
    bool wanRead_ = false, yiRead_ = false, justAfterYi_ = false, yuanRead_ = false;
    bool jiaoRead_ = false, fenRead_ = false, afterFraction_ = false;
    int jiao_ = 0, fen_ = 0;
};

}  // namespace

MalformedCapitals::MalformedCapitals(std::size_t position, TextView character, std::string_view reasonZh,
                                     std::string_view reasonEn)
    : Failure(kTypeMismatch,
              character.empty() ? joined("不是大写金额：", reasonZh)
                                : joined("不是大写金额：第 ", std::to_string(position), " 个字符“",
                                         toUtf8(character), "”：", reasonZh),
              character.empty() ? joined("not an amount in capitals: ", reasonEn)
                                : joined("not an amount in capitals: character ", std::to_string(position),
                                         " \"", toUtf8(character), "\": ", reasonEn)) {}

CapitalsTooLong::CapitalsTooLong(std::size_t length)
    : Failure(kOverflow,
              joined("不是大写金额：太长（", std::to_string(length), " 个字符，最多 ",
                     std::to_string(kLongestCapitals), " 个）"),
              joined("not an amount in capitals: too long (", std::to_string(length), " characters, at most ",
                     std::to_string(kLongestCapitals), ")")) {}

Text capitalsToAmount(TextView capitals) {
    // The length is checked before any character is read.
    if (capitals.size() > kLongestCapitals) throw CapitalsTooLong(capitals.size());
    return CapitalsReader(capitals).read();
}

}  // namespace xf
