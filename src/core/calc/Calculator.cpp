/*
 * Turns the calculator's button presses into the text of its result box. Each entry point runs its
 * engine call inside shownResult, which returns the engine's text or the message for its failure,
 * so no failure leaves this file.
 */
#include "core/calc/Calculator.hpp"

#include <new>
#include <stdexcept>

#include "core/base/Failure.hpp"
#include "core/base/Numbers.hpp"
#include "core/calc/Cal.hpp"

namespace xf {

namespace {

template <typename Step>
Text shownResult(Step&& step) {
    // The named failures derive from Failure and are caught first; after the Failure handler they
    // would show the generic text instead of their message.
    try {
        return step();
    } catch (const UnknownSymbol& unknown) {
        return fromUtf8(unknown.description);
    } catch (const MalformedNumber& malformed) {
        return fromUtf8(malformed.description);
    } catch (const ExpressionTooLong& tooLong) {
        return fromUtf8(tooLong.description);
    } catch (const Failure& failure) {
        if (failure.number == Failure::kDivisionByZero) return Text(kDivisionByZeroText);
        return Text(kCannotCalculateText);
    } catch (const std::bad_alloc&) {
        return Text(kCannotCalculateText);
    } catch (const std::length_error&) {
        return Text(kCannotCalculateText);
    }
}

}  // namespace

Text calculatorResult(TextView expression) {
    return shownResult([&] { return Calculate(expression); });
}

Text calculatorPercent(TextView expression) {
    return shownResult([&] {
        // A result that strictNumber cannot read whole fails here and shows the generic text
        // instead of a percentage.
        const double value = strictNumber(Calculate(expression));
        return numberText(value * 100) + u"%";
    });
}

Text parenthesized(TextView selection) {
    Text out;
    out.reserve(selection.size() + 2);
    out.push_back(u'(');
    out.append(selection);
    out.push_back(u')');
    return out;
}

}  // namespace xf
