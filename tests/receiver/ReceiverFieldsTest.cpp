/*
 * Checks how a comma-separated receiver line is split into fields and how the number at the start
 * of a text is read. The splitter is held to hand-written fields. The number readers are compared
 * with platform::LeadingDouble and platform::LeadingInt, first on picked spellings and then on
 * 20000 random decimals, so a change that makes the two sides differ shows up here.
 */
#include "ReceiverTestLines.h"
#include "platform/Numbers.h"
#include "receiver/ReceiverFields.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(ReceiverFields, SplitsAtCommasAndMissingFieldsAreEmpty) {
    CReceiverFields f(L"$GPHDT,,T*1B", 6);
    EXPECT_EQ(f.Present(), 3);
    EXPECT_EQ(f[0], L"$GPHDT");
    EXPECT_EQ(f[1], L"");
    EXPECT_EQ(f[2], L"T*1B");
    EXPECT_EQ(f[3], L"");
    EXPECT_EQ(f[-1], L"");
    EXPECT_EQ(f.Int(5), 0);
    CReceiverFields two(L"a,b,c,d", 2);
    EXPECT_EQ(two[1], L"b"); // the rest is not split
    EXPECT_EQ(two[2], L"");
    // Three commas make four fields: the two empty ones at the end count too.
    EXPECT_EQ(CountReceiverFields(L"a,b,,"), 4);
}

TEST(ReceiverFields, NumbersReadExactlyAsTheLeadingNumberRules) {
    const wchar_t *cases[] = {L"3035.5680", L"-12.345", L"+7", L"0.000", L"", L" 12.5", L"1e3", L"-1.5E-3",
                              L"12abc", L".5", L"-.25", L"-", L".", L"abc", L"0000000000000000012.5",
                              L"123456789012345678", L"2147483648", L"-2147483649", L"12.7", L"1.", L"*66",
                              L"0.1234567890123456789", L"99999999999999.9"};
    for (const wchar_t *c : cases) {
        EXPECT_EQ(LeadingDoubleOf(c, 0), platform::LeadingDouble(std::wstring_view(c))) << Narrow(c);
        EXPECT_EQ(LeadingIntOf(c, 0), platform::LeadingInt(std::wstring_view(c))) << Narrow(c);
    }
    EXPECT_EQ(LeadingDoubleOf(L"1e999", 0), 0.0); // no infinity
    // Reading starts at the second argument, and the 2 stops it after two characters: 2232.1 gives
    // 22, then 32.1 from offset 2.
    EXPECT_EQ(LeadingIntOf(L"2232.1", 0, 2), 22);
    EXPECT_EQ(LeadingDoubleOf(L"2232.1", 2), 32.1);
    EXPECT_EQ(LeadingDoubleOf(L"22", 5), 0.0);
}

TEST(ReceiverFields, RandomDecimalsReadAsTheLeadingNumberRules) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> digit(0, 9), length(0, 12), decimals(0, 10), sign(0, 2);
    for (int n = 0; n < 20000; ++n) {
        std::wstring text = sign(random) == 0 ? L"-" : L"";
        for (int i = length(random); i > 0; --i)
            text += wchar_t(L'0' + digit(random));
        // When both lengths come out 0, the text is empty or a lone minus, so those cases are
        // compared as well.
        int d = decimals(random);
        if (d > 0) {
            text += L'.';
            for (; d > 0; --d)
                text += wchar_t(L'0' + digit(random));
        }
        ASSERT_EQ(LeadingDoubleOf(text, 0), platform::LeadingDouble(text)) << Narrow(text);
    }
}

} // namespace
