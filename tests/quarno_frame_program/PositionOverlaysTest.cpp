/*
 * Compares the short texts of the position display with fixed expectations: corner coordinates,
 * time of day, and the letter and status of the data link. The functions are called directly with
 * plain values, without a window; tables of cases cover the limits where rounding, a missing
 * module or too few satellites changes the text.
 */
#include "quarno/view/PositionDisplay.h"

#include <gtest/gtest.h>

TEST(CornerTexts, NameTheMapCoordinatesOfTheLowerLeftCorner) {
    struct Case {
        ViewMapping view;
        int panelHeight;
        const wchar_t *east;
        const wchar_t *north;
    };
    // North is the top edge less height times scale: 10 - 100 * 2 = -190. East is the left edge,
    // to three decimals. In the last case 0.0996 - 100 * 0.001 = -0.0004, which plain rounding
    // could print as -0.000.
    const Case cases[] = {
        // 300 pixels at 0.5 m per pixel below the top edge.
        {{0.5, 500000.0, 4000150.0}, 300, L"Y:500000.000", L"X:4000000.000"},
        {{2.0, -12.3456, 10.0}, 100, L"Y:-12.346", L"X:-190.000"},
        {{0.001, 0.0, 0.0}, 0, L"Y:0.000", L"X:0.000"},
        // Within half a millimetre of zero on the negative side: zero without a sign.
        {{0.001, -0.0004, 0.0996}, 100, L"Y:0.000", L"X:0.000"},
    };
    for (const Case &c : cases) {
        const CornerTexts texts = FormatCornerTexts(c.view, c.panelHeight);
        EXPECT_EQ(texts.east, CString(c.east));
        EXPECT_EQ(texts.north, CString(c.north));
    }
}

TEST(TimeOfDay, ShowsTheWholeSecondsGoneNeverSixty) {
    struct Case {
        int hour, minute;
        double seconds;
        const wchar_t *text;
    };
    // Seconds are cut, not rounded: 59.99 stays 59, so no carry into the minute is needed.
    const Case cases[] = {{3, 40, 59.5, L"03:40:59"},
                          {3, 40, 59.99, L"03:40:59"},
                          {23, 5, 0.4, L"23:05:00"},
                          {8, 0, 0.0, L"08:00:00"},
                          {12, 1, 7.5, L"12:01:07"}};
    for (const Case &c : cases)
        EXPECT_EQ(TimeOfDayText(c.hour, c.minute, c.seconds), CString(c.text)) << c.seconds;
}

TEST(LinkIndicator, TheLetterFollowsTheDataLinkKind) {
    struct Case {
        int gsmMode, channel, gsmModule, netModule;
        const wchar_t *letter;
    };
    // In mode 0 the channel's digit shows for 1 and 8, and a space for 0, 9 and -1. Mode 1 needs
    // the first module flag for its M, mode 2 the second for its R.
    const Case cases[] = {
        {0, 1, 0, 0, L"1"}, {0, 8, 1, 1, L"8"}, {0, 0, 0, 0, L" "}, {0, 9, 0, 0, L" "}, {0, -1, 0, 0, L" "},
        {1, 3, 1, 0, L"M"}, {1, 3, 0, 1, L" "}, {2, 3, 0, 1, L"R"}, {2, 3, 1, 0, L" "}, {3, 3, 1, 1, L""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LinkLetter(c.gsmMode, c.channel, c.gsmModule, c.netModule), CString(c.letter))
            << c.gsmMode << " " << c.channel;
}

TEST(LinkIndicator, TheTextNamesTheStatusOnlyWithMoreThanTwoSatellites) {
    CGnssSolution copy;
    copy.strStatus = L"固定解";
    copy.nSatUsed = 2;
    EXPECT_TRUE(LinkText(copy).IsEmpty());
    copy.nSatUsed = 3;
    EXPECT_EQ(LinkText(copy), CString(L"(固定解)"));
}
