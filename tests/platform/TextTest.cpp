/*
 * Pins down how text and numbers are formatted, converted and read back, mostly by tables of input
 * and expected result. Writing goes through FormatString and CString::Format, or through FixedText
 * and AppendFixed for a fixed number of decimals. Reading comes in two kinds: _wtoi and _wtof take
 * the number a text begins with, while ParseDouble accepts a text only as a whole. Code page 936
 * conversion and the string table are checked on their own.
 */
#include "platform/CString.h"
#include "platform/CodePage.h"
#include "platform/Numbers.h"
#include "platform/StringTable.h"
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

TEST(CStringFormat, WritesSettingsLineWithChineseKey) {
    CString key = L"比例尺";
    CString line;
    // %s stands for wide text here and takes the CString object itself; in the C standard's wide
    // functions it would mean narrow text, which is %hs in this one.
    line.Format(L"%s=%.10f\r\n", key, 1000.0);
    EXPECT_EQ(line, L"比例尺=1000.0000000000\r\n");
}

TEST(CStringFormat, FollowsHandheldConventions) {
    struct Case {
        CString got;
        const wchar_t *want;
    };
    const wchar_t *wide = L"点名";
    // The conversion decides how an argument is read, not the argument's own type: 4294967295 has
    // all of its low 32 bits set, so %ld shows -1, and -1 under %u shows 4294967295. Widths count
    // characters, so a name of two characters in %-8s gets six blanks.
    Case cases[] = {
        {FormatString(L"%ld", 4294967295LL), L"-1"}, // %ld is 32 bits
        {FormatString(L"%d|%5d|%-5d|", 42, 7, 7), L"42|    7|7    |"},
        {FormatString(L"%c%c", L'A', L'点'), L"A点"},
        {FormatString(L"%x %02X %08X", 255, 10, 0xBEEFu), L"ff 0A 0000BEEF"},
        {FormatString(L"[%-8s]", wide), L"[点名      ]"}, // pads by characters
        {FormatString(L"[%8s]", CString(L"ab")), L"[      ab]"},
        {FormatString(L"%.3f,%.4f", 1.23456, -0.00004), L"1.235,0.0000"},
        {FormatString(L"%I64d %lld", 9000000000LL, -9000000000LL), L"9000000000 -9000000000"},
        {FormatString(L"%03d°%02d'", 5, 7), L"005°07'"},
        {FormatString(L"%hs", "GBK"), L"GBK"},
        {FormatString(L"100%%"), L"100%"},
        {FormatString(L"%.15g", 0.1), L"0.1"},
        {FormatString(L"%u", -1), L"4294967295"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.want);
}

// Every text the programs show or write follows one rule for a value that rounds to zero: no sign, whatever
// the conversion, width or flags; a value that does not round to zero keeps its sign, and infinities keep
// theirs. (A height of -0.0001 m labelled to the decimetre reads "0.0".)
TEST(CStringFormat, AValueThatRoundsToZeroPrintsWithoutItsSign) {
    const double inf = std::numeric_limits<double>::infinity();
    // The sign depends on the digits left after rounding: at three decimals -0.0004 gives 0.000,
    // but -0.0005001 gives -0.001. %e and %g count significant digits, so -1e-5 and -0.0001 do not
    // become zero there and keep the sign. Where the minus goes, the width is still filled: %08.3f
    // gives 0000.000, eight characters, and the + flag puts a plus in its place.
    const struct {
        const wchar_t *format;
        double value;
        const wchar_t *text;
    } cases[] = {{L"%.1f", -0.0001, L"0.0"},          {L"%.3f", -0.0004, L"0.000"},
                 {L"%.3f", -0.0005001, L"-0.001"},    {L"%.0f", -0.4, L"0"},
                 {L"%8.2f", -0.001, L"    0.00"},     {L"%-7.2f|", -0.001, L"0.00   |"},
                 {L"%+.2f", -0.001, L"+0.00"},        {L"%08.3f", -0.0001, L"0000.000"},
                 {L"%.10f", -1e-12, L"0.0000000000"}, {L"%.15g", -0.0, L"0"},
                 {L"%e", -0.0, L"0.000000e+00"},      {L"%.1e", -1e-5, L"-1.0e-05"},
                 {L"%.3g", -0.0001, L"-0.0001"},      {L"%.2f", -1e-300, L"0.00"},
                 {L"%.2f", -12.5, L"-12.50"},         {L"%f", -inf, L"-inf"}};
    for (const auto &c : cases)
        EXPECT_EQ(FormatString(c.format, c.value), CString(c.text))
            << platform::ToUtf8(c.format) << " " << c.value;
}

TEST(CStringFormat, DecimalPointIgnoresHostLocale) {
    const char *old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the text that old points to.
    std::string saved = old ? old : "C";
    // Either locale will do. A setlocale that fails changes nothing, so the skip has nothing to
    // restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    CString s = FormatString(L"%.2f", 3.5);
    // The locale belongs to the whole process, so it is put back before the check; the snprintf
    // and strtod calls of a later test depend on it too.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(s, L"3.50");
}

TEST(CStringOps, FindMidTrimReplaceTokenize) {
    CString s = L"  JOB1,点A,1.5  ";
    s.Trim();
    EXPECT_EQ(s, L"JOB1,点A,1.5");
    // Positions count characters from 0: JOB1 fills 0 to 3, the first comma is at 4, 点A at 5 and
    // 6, the second comma at 7.
    EXPECT_EQ(s.Find(L','), 4);
    EXPECT_EQ(s.ReverseFind(L','), 7);
    EXPECT_EQ(s.Mid(5, 2), L"点A");
    // A count or a start beyond the end is cut to the text: Left gives all of it, Mid nothing.
    EXPECT_EQ(s.Left(100), s);
    EXPECT_EQ(s.Mid(50), L"");
    EXPECT_EQ(s.Right(3), L"1.5");
    // pos carries the place from one Tokenize call to the next, so it must start at 0 and be left
    // alone in between. The call after the last piece finds none and sets it to -1.
    int pos = 0;
    EXPECT_EQ(s.Tokenize(L",", pos), L"JOB1");
    EXPECT_EQ(s.Tokenize(L",", pos), L"点A");
    EXPECT_EQ(s.Tokenize(L",", pos), L"1.5");
    s.Tokenize(L",", pos);
    EXPECT_EQ(pos, -1);
    CString r = L"a.b.c";
    EXPECT_EQ(r.Replace(L".", L"::"), 2);
    EXPECT_EQ(r, L"a::b::c");
    EXPECT_EQ(CString(L"Abc").CompareNoCase(L"aBC"), 0);
}

TEST(CodePage936, ConvertsMessageToGbkAndBack) {
    CString msg = L"创建Ini文件错误,请检查错误!";
    std::string gbk = platform::ToGbk(msg);
    // Eleven Chinese characters at two bytes and five ASCII ones at one byte: 22 + 5 = 27.
    EXPECT_EQ(gbk.size(), 27u);
    EXPECT_EQ(static_cast<unsigned char>(gbk[0]), 0xB4); // 创 = B4 B4
    EXPECT_EQ(static_cast<unsigned char>(gbk[1]), 0xB4);
    EXPECT_EQ(platform::FromGbk(gbk), msg);
}

TEST(CodePage936, CapNeverSplitsACharacter) {
    CString msg = L"a创建Ini";
    // The whole text takes 1 + 4 + 3 = 8 bytes, so the caps run from no room at all to room for
    // everything.
    for (std::size_t cap = 0; cap <= 8; ++cap) {
        std::string gbk = platform::ToGbk(msg, cap);
        EXPECT_LE(gbk.size(), cap);
        CString back = platform::FromGbk(gbk);
        // What comes back must be the beginning of the message. Half a character would return as a
        // question mark and break the match.
        EXPECT_EQ(back, msg.Left(back.GetLength())) << "cap " << cap;
    }
    // Two bytes would hold the a and half of 创, so only the a is written; with three the character
    // fits.
    EXPECT_EQ(platform::ToGbk(msg, 2), "a");
    EXPECT_EQ(platform::ToGbk(msg, 3).size(), 3u);
}

TEST(CodePage936, BrokenBytesBecomeQuestionMarks) {
    // A first byte without its second becomes one question mark.
    EXPECT_EQ(platform::FromGbk(std::string("ab\xB4", 3)), L"ab?");
    // The character has no place in code page 936; it turns into a single question mark, and the x
    // after it is kept.
    EXPECT_EQ(platform::ToGbk(CString(L"\U0001F600x")), "?x");
}

// The display text and the bulk writers' bytes alike.
TEST(FixedText, GivesNoMinusSignToAValueThatRoundsToZero) {
    const struct {
        double value;
        int decimals;
        const wchar_t *text;
    } cases[] = {{-0.0, 6, L"0.000000"},
                 {-0.0004, 3, L"0.000"},
                 {-0.0005001, 3, L"-0.001"},
                 {0.0, 0, L"0"},
                 {-0.4, 0, L"0"},
                 {-12.5, 2, L"-12.50"},
                 {1234.5678, 3, L"1234.568"},
                 {-1e-12, 10, L"0.0000000000"}};
    for (const auto &c : cases) {
        EXPECT_EQ(platform::FixedText(c.value, c.decimals), CString(c.text)) << c.value << " " << c.decimals;
        // Text already in the buffer shows that AppendFixed adds to it and does not start anew.
        std::string bytes = "x,";
        platform::AppendFixed(bytes, c.value, c.decimals);
        EXPECT_EQ(bytes, "x," + platform::ToUtf8(c.text)) << c.value << " " << c.decimals;
    }
    // The decimals do not matter for infinities. Both go into the same buffer with nothing between
    // them, hence -infinf.
    std::string special;
    for (double v : {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()})
        platform::AppendFixed(special, v, 3);
    EXPECT_EQ(special, "-infinf");
}

TEST(LeadingNumbers, FollowHandheldRules) {
    // Leading blanks are skipped and reading stops at the first character that cannot belong to
    // the number; for 0x1F that is the x, which leaves 0.
    EXPECT_EQ(_wtoi(L"  -42abc"), -42);
    EXPECT_EQ(_wtoi(L"abc"), 0);
    EXPECT_EQ(_wtoi(L"0x1F"), 0);
    // Beyond 32 bits the result stays at the nearest limit and does not wrap round.
    EXPECT_EQ(_wtoi(L"99999999999"), 2147483647);
    // Written as a difference because 2147483648 alone does not fit an int.
    EXPECT_EQ(_wtoi(L"-99999999999"), -2147483647 - 1);
    EXPECT_DOUBLE_EQ(_wtof(L" 12.5e2xyz"), 1250.0);
    // An exponent mark without digits is not part of the number, so 1.5 remains.
    EXPECT_DOUBLE_EQ(_wtof(L"1.5e"), 1.5);
    // The words for infinity and not-a-number, which strtod would accept, count as text without a
    // number.
    EXPECT_DOUBLE_EQ(_wtof(L"inf"), 0.0);
    EXPECT_DOUBLE_EQ(_wtof(L"nan"), 0.0);
    EXPECT_DOUBLE_EQ(_wtof(L"-.5"), -0.5);
    double v = 0;
    // Blanks on either side are allowed, but a letter after the number or an empty text is
    // refused.
    EXPECT_TRUE(platform::ParseDouble(L" 3.25 ", v));
    EXPECT_DOUBLE_EQ(v, 3.25);
    EXPECT_FALSE(platform::ParseDouble(L"3.25m", v));
    EXPECT_FALSE(platform::ParseDouble(L"", v));
}

TEST(Numbers, StrictDoubleRefusesNumbersBeyondTheRange) {
    // A 1 and 399 zeros, 1e399, passes the largest double of about 1.8e308 with plain digits and
    // no exponent.
    const std::wstring digits400 = L"1" + std::wstring(399, L'0');
    for (const std::wstring &text : {std::wstring(L"1e999"), std::wstring(L"-1e999"), digits400,
                                     L"-" + digits400 + L".5", std::wstring(L"inf"), std::wstring(L"nan")}) {
        double v = 7.0;
        EXPECT_FALSE(platform::ParseDouble(text, v)) << platform::ToUtf8(text);
        // A refused text leaves the caller's value as it was.
        EXPECT_EQ(v, 7.0);
    }
    double tiny = 7.0;
    // Too small for a normal double, which ends near 2.2e-308, but still held with fewer bits; it
    // must not be refused as out of range.
    ASSERT_TRUE(platform::ParseDouble(L"1e-320", tiny));
    EXPECT_LT(tiny, 1e-300);
    double largest = 0.0;
    ASSERT_TRUE(platform::ParseDouble(L"1.7e308", largest));
    EXPECT_DOUBLE_EQ(largest, 1.7e308);
}

// A number reads as the C library's strtod reads it, bit for bit: halfway cases, seventeen digits and
// more, the ends of the range, a sign, a point with no digit on one side; wide text and bytes alike.
TEST(Numbers, StrictDoubleReadsAsStrtodBitForBit) {
    // Some of these lie where rounding is hardest. 9007199254740993 is 2^53 + 1, midway between
    // two doubles; 2e-324 is less than half the smallest double and becomes 0, yet is accepted; -0
    // must keep its sign.
    std::vector<std::string> texts = {"0.1",
                                      "1e23",
                                      "9007199254740993",
                                      "2.2250738585072011e-308",
                                      "2.2250738585072014e-308",
                                      "4.9e-324",
                                      "2e-324",
                                      "1.7976931348623157e308",
                                      "+1.5",
                                      "-0",
                                      "-0.000",
                                      ".5",
                                      "5.",
                                      "0.30000000000000004",
                                      "123456789012345678901234567890",
                                      "1.00000000000000011102230246251565404",
                                      "2560000.000",
                                      "-430000.125",
                                      "35.500",
                                      "1E+2",
                                      "7e-5"};
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same 2000 texts in
    // each run, so a failure can be repeated.
    unsigned seed = 12345;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The upper 24 bits give a fraction from -0.5 up to but not including 0.5, and the power
        // of ten runs from -20 to 19.
        const double x = (double(seed >> 8) / double(1u << 24) - 0.5) * std::pow(10.0, int(seed % 40) - 20);
        char text[64];
        // Odd rounds write seventeen significant digits, even ones four decimals; a tiny negative
        // value then becomes -0.0000, one more signed zero to read.
        std::snprintf(text, sizeof text, i % 2 ? "%.17g" : "%.4f", x);
        texts.push_back(text);
    }
    for (const std::string &text : texts) {
        const double expected = std::strtod(text.c_str(), nullptr);
        double fromBytes = 7.0, fromWide = 7.0;
        ASSERT_TRUE(platform::ParseDouble(std::string_view(text), fromBytes)) << text;
        ASSERT_TRUE(platform::ParseDouble(std::wstring(text.begin(), text.end()), fromWide)) << text;
        // Compared byte by byte because == holds 0.0 and -0.0 to be equal.
        EXPECT_EQ(std::memcmp(&fromBytes, &expected, sizeof expected), 0) << text;
        EXPECT_EQ(std::memcmp(&fromWide, &expected, sizeof expected), 0) << text;
    }
}

TEST(StringTable, LoadsRegisteredTexts) {
    static const platform::StringTableEntry table[] = {{101, L"图形文件保存完毕!"}};
    platform::StringTable::Register(table, 1);
    CString s;
    EXPECT_TRUE(s.LoadString(101));
    EXPECT_EQ(s, L"图形文件保存完毕!");
    // A number that is in no registered table makes LoadString fail.
    EXPECT_FALSE(s.LoadString(102));
}
