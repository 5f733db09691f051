/*
 * Turns the text typed into either money box into a MoneyView by running DaXie or
 * capitalsToAmount. Blank input gives an empty view; AmountTooLarge sets tooLarge; any other
 * Failure's description becomes the problem line.
 */
#include "core/money/MoneyPanel.hpp"

#include "core/money/Capitals.hpp"
#include "core/money/AmountInCapitals.hpp"

namespace xf {

namespace {

template <typename Rule>
MoneyView viewOf(TextView typed, Rule&& rule) {
    MoneyView view;
    if (trimSpaces(typed).empty()) return view;
    try {
        view.result = rule(typed);
    } catch (const AmountTooLarge&) {
        // Caught before the general Failure handler, so this refusal sets only tooLarge and leaves
        // problem empty.
        view.tooLarge = true;
    } catch (const Failure& failure) {
        view.problem = fromUtf8(failure.description);
    }
    return view;
}

}  // namespace

MoneyView capitalsView(TextView digits) {
    return viewOf(digits, DaXie);
}

MoneyView digitsView(TextView capitals) {
    return viewOf(capitals, capitalsToAmount);
}

}  // namespace xf
