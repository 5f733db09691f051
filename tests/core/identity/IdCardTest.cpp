#include <gtest/gtest.h>

#include "core/base/Failure.hpp"
#include "core/identity/IdCard.hpp"

namespace xf {
namespace {

TEST(StrIdCard, InsertsTheCenturyAndAppendsTheCheckCharacter) {
    const struct {
        const char16_t* old;
        const char16_t* upgraded;
    } cases[] = {
        {u"123456800101001", u"123456198001010017"},  // weighted sum 214, remainder 5
        {u"654321991231002", u"654321199912310022"},  // remainder 10
        {u"110105491231002", u"11010519491231002X"},  // remainder 2
        {u"000000000000000", u"000000190000000001"},  // remainder 0 → "1"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.old));
        EXPECT_EQ(toUtf8(strID_Card(c.old)), toUtf8(c.upgraded));
    }
}

TEST(StrIdCard, RefusesCharactersThatAreNotDigits) {
    for (const char16_t* old : {u"12345680010100A", u"1234568001 1001", u"１23456800101001", u"12345x"}) {
        SCOPED_TRACE(toUtf8(old));
        try {
            strID_Card(old);
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number, Failure::kTypeMismatch);
            EXPECT_EQ(failure.description, toUtf8(kIdCardDigitsOnlyMessage));
        }
    }
}

TEST(StrIdCard, RefusesAWrongLength) {
    for (const char16_t* old : {u"", u"12345680010100", u"1234568001010011"}) {
        SCOPED_TRACE(toUtf8(old));
        EXPECT_THROW(strID_Card(old), Failure);
    }
}

}  // namespace
}  // namespace xf
