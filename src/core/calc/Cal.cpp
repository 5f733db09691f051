#include "core/calc/Cal.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "core/base/Failure.hpp"
#include "core/base/Numbers.hpp"
#include "core/calc/Rounding.hpp"

namespace xf {

namespace {

// Positions and lengths are 16-bit counters: no text of the engine may be longer.
constexpr size_t kLongestText = kLongestExpression;
constexpr int kPrecision = 12;

TextView limited(TextView text) {
    if (text.size() > kLongestText) throw Failure::overflow();
    return text;
}

Text limited(Text text) {
    if (text.size() > kLongestText) throw Failure::overflow();
    return text;
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool isSign(char16_t c) {
    return c == u'+' || c == u'-';
}
bool isOperatorChar(char16_t c) {
    return c == u'+' || c == u'-' || c == u'*' || c == u'/';
}

// The "E" of a number in exponent form: a digit (or a digit and ".") before it, and an exponent
// of digits, with an optional sign, after it.
bool isExponentMarkerAt(TextView t, size_t i) {
    if (t[i] != u'E' || i == 0) return false;
    const bool mantissa = isDigit(t[i - 1]) || (t[i - 1] == u'.' && i >= 2 && isDigit(t[i - 2]));
    if (!mantissa || i + 1 >= t.size()) return false;
    if (isDigit(t[i + 1])) return true;
    return isSign(t[i + 1]) && i + 2 < t.size() && isDigit(t[i + 2]);
}

bool isExponentSignAt(TextView t, size_t i) {
    return isSign(t[i]) && i > 0 && isExponentMarkerAt(t, i - 1);
}

// An operator that joins two operands (the sign of an exponent is part of its number).
bool isOperatorAt(TextView t, size_t i) {
    return isOperatorChar(t[i]) && !isExponentSignAt(t, i);
}

// The operator at i, or 0 when the character there is an operand character.
char16_t operatorAt(TextView t, size_t i) {
    return isOperatorAt(t, i) ? t[i] : char16_t{0};
}

// Characters that belong to a number: digits, "." and the "E" of an exponent form.
bool isNumberCharAt(TextView t, size_t i) {
    return isDigit(t[i]) || t[i] == u'.' || isExponentMarkerAt(t, i);
}

// Characters that a bare function argument (sum25) is made of.
bool isArgumentCharAt(TextView t, size_t i) {
    return isNumberCharAt(t, i) || isExponentSignAt(t, i);
}

double number(TextView text) {
    return leadingNumber(text);
}

double checked(double value) {
    if (!std::isfinite(value)) throw Failure::overflow();
    return roundDecimals(value, kPrecision);
}

double product(double left, double right) {
    return checked(left * right);
}

double quotient(double left, double right) {
    if (right == 0.0) throw Failure::divisionByZero();
    return checked(left / right);
}

double combine(char16_t op, double left, double right) {
    switch (op) {
        case u'+':
            return checked(left + right);
        case u'-':
            return checked(left - right);
        case u'*':
            return product(left, right);
        default:
            return quotient(left, right);
    }
}

// A function name followed by a bare number gets its parentheses: sum25+1 → sum(25)+1. A name is
// any three characters starting at a character that is not part of an expression.
Text wrapNameArguments(TextView s) {
    Text out;
    out.reserve(s.size() + 16);
    size_t i = 0;
    while (i < s.size()) {
        const char16_t c = s[i];
        if (isNumberCharAt(s, i) || isOperatorChar(c) || c == u'(' || c == u')') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 3 >= s.size()) {  // too close to the end to be a name with an argument
            ++i;
            continue;
        }
        out.append(s.substr(i, 3));
        if (s[i + 3] == u'(') {
            i += 3;
            continue;
        }
        size_t end = i + 3;
        while (end < s.size() && isArgumentCharAt(s, end)) ++end;
        out.push_back(u'(');
        out.append(s.substr(i + 3, end - (i + 3)));
        out.push_back(u')');
        i = end;
    }
    return out;
}

// (2)3 → (2)*3 and (1)(2) → (1)*(2).
Text multiplyAfterGroups(TextView s) {
    Text out;
    out.reserve(s.size() + s.size() / 4 + 1);
    for (size_t i = 0; i < s.size(); ++i) {
        out.push_back(s[i]);
        if (s[i] == u')' && i + 1 < s.size() && s[i + 1] != u')' && !isOperatorChar(s[i + 1]))
            out.push_back(u'*');
    }
    return out;
}

// 2(3) → 2*(3); a "." or a name before "(" is left alone.
Text multiplyBeforeGroups(TextView s) {
    Text out;
    out.reserve(s.size() + s.size() / 4 + 1);
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'(' && i > 0 && (isDigit(s[i - 1]) || s[i - 1] == u')')) out.push_back(u'*');
        out.push_back(s[i]);
    }
    return out;
}

// Innermost groups first: whenever the text read so far ends with ")", the group that it closes
// is replaced by its value (by the function's value when a name stands before it).
Text reduceGroups(TextView s) {
    Text out;
    out.reserve(s.size());
    std::vector<size_t> opens;  // positions of the "(" still in `out`, last on top
    const auto cutTo = [&](size_t length) {
        out.resize(length);
        while (!opens.empty() && opens.back() >= length) opens.pop_back();
    };
    for (const char16_t c : s) {
        out.push_back(c);
        if (c == u'(') {
            opens.push_back(out.size() - 1);
            continue;
        }
        if (c != u')' || opens.empty()) continue;
        const size_t open = opens.back();
        opens.pop_back();
        const Text value = CalcFlat(TextView(out).substr(open + 1, out.size() - open - 2));
        const char16_t before = open == 0 ? u'(' : out[open - 1];
        if (isDigit(before) || isOperatorChar(before) || before == u'(' || before == u')' || before == u'.') {
            cutTo(open);
            out.append(value);
        } else {
            if (open < 3) throw Failure::invalidArgument();  // the name would start before the text
            const Text result = CalcFunction(TextView(out).substr(open - 3, 3), value);
            cutTo(open - 3);
            out.append(result);
        }
    }
    return out;
}

// --- Reading what was typed -----------------------------------------------------------------------

// The expression with the characters the user may type in other forms in their ASCII form, blanks
// and thousands separators dropped, and a lower-case exponent "e" made "E"; each character kept
// remembers where it was typed, for the message about a character the engine cannot read.
struct TypedExpression {
    Text text;
    std::vector<size_t> typedAt;  // 0-based position in the expression as typed
};

char16_t typedAsAscii(char16_t c) {
    switch (c) {
        case u'×':
            return u'*';
        case u'÷':
            return u'/';
        case u'\t':
            return u' ';
        default:
            return asciiFromFullWidth(c);
    }
}

bool isLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The refusal of the number starting at `start` whose character at `wrong` cannot stand there;
// the message shows the number as typed, up to the end of the characters a number is made of.
MalformedNumber malformedAt(const TypedExpression& typed, size_t start, size_t wrong, TextView expression) {
    const TextView t = typed.text;
    size_t end = wrong;
    while (end < t.size() && (isDigit(t[end]) || t[end] == u'.' || t[end] == u',' || t[end] == u'E' ||
                              t[end] == u'e' || isExponentSignAt(t, end)))
        ++end;
    const size_t from = typed.typedAt[start];
    const size_t to = typed.typedAt[end - 1] + 1;
    return MalformedNumber(expression.substr(from, to - from), typed.typedAt[wrong] + 1);
}

UnknownSymbol unknownAt(const TypedExpression& typed, size_t i, TextView expression) {
    const size_t at = typed.typedAt[i];
    size_t end = at + 1;
    if (isLetter(expression[at])) {
        while (end < expression.size() && isLetter(expression[end])) ++end;
    } else if (expression[at] >= 0xD800 && expression[at] < 0xDC00 && end < expression.size()) {
        ++end;  // both halves of a character beyond the BMP
    }
    return UnknownSymbol(expression.substr(at, end - at), at + 1);
}

// Whether the "," at `i` comes after the digits of an exponent (1e5,000), where no thousands
// separator can stand.
bool followsExponentDigits(TextView t, size_t i) {
    size_t start = i;
    while (start > 0 && isDigit(t[start - 1])) --start;
    if (start == i || start == 0) return false;
    if (isSign(t[start - 1])) --start;
    return start > 0 && (t[start - 1] == u'E' || t[start - 1] == u'e');
}

// The end of the number that starts at `start` (a digit or "."), one past it, once it is known to
// be well formed: digits with at most one ".", then at most one exponent of digits with nothing
// of a number after it, and a value inside the double range. 1..2, 1E5E5 and 1e5,000 are refused
// at their second "." or "E" or the ","; 1E400 overflows, as a result beyond the range does.
size_t checkedNumberEnd(const TypedExpression& typed, size_t start, TextView expression) {
    const TextView t = typed.text;
    size_t end = start;
    bool point = false;
    for (; end < t.size() && (isDigit(t[end]) || t[end] == u'.'); ++end) {
        if (t[end] != u'.') continue;
        if (point) throw malformedAt(typed, start, end, expression);
        point = true;
    }
    if (end < t.size() && isExponentMarkerAt(t, end)) {
        end += isSign(t[end + 1]) ? 2 : 1;
        while (end < t.size() && isDigit(t[end])) ++end;
        if (end < t.size() && (t[end] == u'.' || t[end] == u',' || t[end] == u'E' || t[end] == u'e'))
            throw malformedAt(typed, start, end, expression);
    }
    const TextView number = t.substr(start, end - start);
    if (number.find_first_of(u"0123456789") != TextView::npos && !tryStrictNumber(number))
        throw Failure::overflow();
    return end;
}

// Every character of the compact text must be one the engine has a rule for: digits, ".", the
// operators, parentheses, the "E" of a number in exponent form and the function name "sum".
void checkKnownSymbols(const TypedExpression& typed, TextView expression) {
    const TextView t = typed.text;
    for (size_t i = 0; i < t.size(); ++i) {
        const char16_t c = t[i];
        if (isDigit(c) || c == u'.') {
            i = checkedNumberEnd(typed, i, expression) - 1;
            continue;
        }
        if (isOperatorChar(c) || c == u'(' || c == u')') continue;
        if (t.substr(i).starts_with(u"sum")) {
            i += 2;
            continue;
        }
        throw unknownAt(typed, i, expression);
    }
}

TypedExpression readTyped(TextView expression) {
    TypedExpression typed;
    typed.text.reserve(expression.size());
    typed.typedAt.reserve(expression.size());
    for (size_t i = 0; i < expression.size(); ++i) {
        const char16_t c = typedAsAscii(expression[i]);
        if (c == u' ') continue;
        typed.text.push_back(c);
        typed.typedAt.push_back(i);
    }
    // A lower-case exponent reads like "E" (1e5 is 1E5); a thousands separator is dropped.
    Text& t = typed.text;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != u'e') continue;
        t[i] = u'E';
        if (!isExponentMarkerAt(t, i)) t[i] = u'e';
    }
    std::vector<bool> separator(t.size());
    for (size_t i = 0; i < t.size(); ++i)
        separator[i] = isThousandsSeparatorAt(t, i) && !followsExponentDigits(t, i);
    size_t kept = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (separator[i]) continue;
        t[kept] = t[i];
        typed.typedAt[kept++] = typed.typedAt[i];
    }
    t.resize(kept);
    typed.typedAt.resize(kept);
    return typed;
}

}  // namespace

UnknownSymbol::UnknownSymbol(TextView symbol, size_t position)
    : Failure(kTypeMismatch,
              "错误：无法识别“" + toUtf8(symbol) + "”（第 " + std::to_string(position) + " 个字符）",
              "cannot read \"" + toUtf8(symbol) + "\" (character " + std::to_string(position) + ")") {}

MalformedNumber::MalformedNumber(TextView number, size_t position)
    : Failure(kTypeMismatch,
              "错误：数字“" + toUtf8(number) + "”写法有误（第 " + std::to_string(position) + " 个字符）",
              "malformed number \"" + toUtf8(number) + "\" (character " + std::to_string(position) + ")") {}

ExpressionTooLong::ExpressionTooLong(size_t length)
    : Failure(kOverflow,
              "错误：算式太长（" + std::to_string(length) + " 个字符，最多 " +
                  std::to_string(kLongestExpression) + " 个）",
              "expression too long: " + std::to_string(length) + " characters, at most " +
                  std::to_string(kLongestExpression)) {}

Text Calculate(TextView expression) {
    if (expression.size() > kLongestExpression) throw ExpressionTooLong(expression.size());
    const TypedExpression typed = readTyped(expression);
    checkKnownSymbols(typed, expression);
    Text text = limited(wrapNameArguments(typed.text));
    text = limited(multiplyAfterGroups(text));
    text = limited(multiplyBeforeGroups(text));
    text = limited(reduceGroups(text));
    return CalcFlat(text);
}

Text CalcFunction(TextView name, TextView argument) {
    if (name == u"sum") return Calculate(trimSpaces(argument));
    return {};
}

Text CalcFlat(TextView text) {
    const Text result = AddSub(MulDiv(FoldSigns(ExpandNames(text))));
    return Text(trimSpaces(result));
}

Text ExpandNames(TextView text) {
    const TextView t = limited(trimSpaces(text));
    const size_t n = t.size();
    // stopAt[i]: the first operator or "(" at i or after it (n when there is none).
    std::vector<size_t> stopAt(n + 1, n);
    for (size_t i = n; i-- > 0;) stopAt[i] = (isOperatorAt(t, i) || t[i] == u'(') ? i : stopAt[i + 1];

    Text out;
    out.reserve(n);
    bool numberPrecedes = false;
    size_t p = 0;
    while (p < n) {
        if (isNumberCharAt(t, p) || isOperatorChar(t[p])) {
            out.push_back(t[p]);
            numberPrecedes = !isOperatorAt(t, p);
            ++p;
            continue;
        }
        const size_t stop = p + 4 <= n ? stopAt[p + 4] : n;
        if (stop == n) {
            ++p;
            continue;
        }
        if (numberPrecedes) out.push_back(u'*');
        out.append(CalcFunction(t.substr(p, 3), t.substr(p + 4, stop - (p + 4))));
        numberPrecedes = true;
        p = stop + 1;
    }
    return limited(std::move(out));
}

Text FoldSigns(TextView text) {
    const TextView t = limited(trimSpaces(text));
    if (t.empty()) return {};
    // Built from the right, so the front of the result is the back of `reversed`.
    Text reversed;
    reversed.reserve(t.size() + 1);
    reversed.push_back(t.back());
    bool minusPending = false;
    for (size_t i = t.size() - 1; i-- > 0;) {
        const char16_t c = t[i];
        const char16_t op = operatorAt(t, i);
        char16_t& front = reversed.back();
        if (!isSign(front) && !minusPending) {
            reversed.push_back(c);
        } else if (front == u'+') {
            if (op != 0) {
                front = op;
                if (isSign(op)) minusPending = false;
            } else {
                reversed.push_back(c);
            }
        } else if (front == u'-') {
            if (op == u'-') {
                front = u'+';
                minusPending = false;
            } else if (op == u'+') {
                minusPending = false;
            } else if (op != 0) {
                front = op;
                minusPending = true;
            } else {
                reversed.push_back(c);
            }
        } else if (op == u'-') {  // a minus is pending
            reversed.push_back(u'+');
            minusPending = false;
        } else if (op == u'+') {
            reversed.push_back(u'-');
            minusPending = false;
        } else {
            reversed.push_back(c);
        }
    }
    if (minusPending) reversed.push_back(u'-');
    if (reversed.back() == u'+') reversed.pop_back();
    return Text(reversed.rbegin(), reversed.rend());
}

Text MulDiv(TextView text) {
    const TextView t = limited(trimSpaces(text));
    const size_t n = t.size();
    Text out;
    out.reserve(n);
    char16_t lastOp = 0;
    size_t termStart = 0;  // first character after the last operator
    double running = 0;
    const auto term = [&](size_t end) { return number(t.substr(termStart, end - termStart)); };
    for (size_t i = 0; i < n; ++i) {
        const char16_t op = operatorAt(t, i);
        if (isSign(op)) {
            if (lastOp == 0) {
                out.assign(t.substr(0, i + 1));
            } else if (isSign(lastOp)) {
                out.append(t.substr(termStart, i + 1 - termStart));
            } else {
                out.append(numberText(combine(lastOp, running, term(i))));
                out.push_back(op);
            }
            lastOp = op;
            termStart = i + 1;
        } else if (op != 0) {
            if (lastOp == 0 || isSign(lastOp)) {
                running = checked(term(i));
            } else {
                running = combine(lastOp, running, term(i));
            }
            lastOp = op;
            termStart = i + 1;
        }
        if (i == n - 1) {
            if (lastOp == 0) {
                out.assign(t);
            } else if (isSign(lastOp)) {
                out.append(t.substr(termStart));
            } else {
                out.append(numberText(combine(lastOp, running, term(n))));
            }
        }
    }
    return limited(std::move(out));
}

Text AddSub(TextView text) {
    const TextView t = limited(trimSpaces(text));
    const size_t n = t.size();
    Text sum = u"0";
    char16_t lastOp = 0;
    size_t termStart = 0;
    const auto term = [&](size_t end) { return number(t.substr(termStart, end - termStart)); };
    for (size_t i = 0; i < n; ++i) {
        const char16_t op = operatorAt(t, i);
        if (isSign(op)) {
            if (lastOp == 0) {
                sum = numberText(term(i));
            } else {
                sum = numberText(combine(lastOp, number(sum), term(i)));
            }
            lastOp = op;
            termStart = i + 1;
        }
        if (i == n - 1) {
            if (lastOp == 0) {
                sum.assign(t);
            } else {
                sum = numberText(combine(lastOp, number(sum), term(n)));
            }
        }
    }
    return sum;
}

}  // namespace xf
