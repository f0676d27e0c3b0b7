/*
 * Checks that the survey point list gives back what was put into it, through its edits and through
 * the store that holds its texts. Point and TextPoint build points, which go in through Add, SetAt
 * or SetAtGrow and come back through indexing or the single-field getters, to be compared by
 * Numbers or ExpectSamePoint. The texts of kStoreTexts feed two tests, the second of which replays
 * random edits on the list and on a std::vector side by side. Two other tests work on global
 * state: one on the map's point list, one on the last point number.
 */
#include "mapmodel/CSurveyPointArray.h"

#include "MapTestSupport.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class SurveyPoints : public MapStateTest {};

CSurveyPoint Point(int number, const wchar_t *name) {
    CSurveyPoint p;
    p.number = number;
    p.name = name;
    return p;
}

// The indices expected here hold only if g_surveyPoints starts empty; the test adds three points
// and does not remove them.
TEST_F(SurveyPoints, FindGivesTheFirstPointOfANumberOrMinusOne) {
    EXPECT_EQ(FindSurveyPointIndex(1), -1);
    g_surveyPoints.Add(Point(4, L"a"));
    g_surveyPoints.Add(Point(7, L"b"));
    g_surveyPoints.Add(Point(7, L"c"));
    // Number 7 stands at indices 1 and 2, and the lower index wins.
    EXPECT_EQ(FindSurveyPointIndex(7), 1);
    EXPECT_EQ(FindSurveyPointIndex(4), 0);
    EXPECT_EQ(FindSurveyPointIndex(5), -1);
}

TEST_F(SurveyPoints, SetAtOutsideTheListThrowsAndChangesNothing) {
    CSurveyPointArray list;
    EXPECT_EQ(list.Add(Point(1, L"a")), 0);
    EXPECT_EQ(list.Add(Point(2, L"b")), 1);
    // Index 2 equals the size, one past the last point. SetAt refuses it, whereas SetAtGrow would
    // extend the list.
    EXPECT_THROW(list.SetAt(2, Point(9, L"z")), std::invalid_argument);
    EXPECT_THROW(list.SetAt(-1, Point(9, L"z")), std::invalid_argument);
    EXPECT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list[1].number, 2);
    list.SetAt(1, Point(9, L"z"));
    EXPECT_EQ(list[1].name, CString(L"z"));
}

// The numbers of the list, in order.
std::vector<int> Numbers(const CSurveyPointArray &list) {
    std::vector<int> out;
    for (int i = 0; i < list.GetSize(); ++i)
        out.push_back(list[i].number);
    return out;
}

TEST_F(SurveyPoints, RemoveAtKeepsTheOrderAndRefusesARangeBeyondTheList) {
    // The list holds 1 to 4. Index 3 with count 2 would end at 5, past the size of 4, so it
    // throws, while index 3 with count 1 just reaches the end. A count of 0 is accepted and
    // removes nothing; a negative index or count throws.
    const struct {
        int index, count;
        bool throws;
        std::vector<int> left;
    } cases[] = {
        {3, 1, false, {1, 2, 3}},   {0, 2, false, {3, 4}},       {1, 0, false, {1, 2, 3, 4}},
        {3, 2, true, {1, 2, 3, 4}}, {-1, 1, true, {1, 2, 3, 4}}, {0, -1, true, {1, 2, 3, 4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << ' ' << c.count);
        CSurveyPointArray list;
        for (int n = 1; n <= 4; ++n)
            list.Add(Point(n, L""));
        if (c.throws)
            EXPECT_THROW(list.RemoveAt(c.index, c.count), std::invalid_argument);
        else
            list.RemoveAt(c.index, c.count);
        // Checked after a throw as well: a refused call must leave all four points, not a list cut
        // halfway.
        EXPECT_EQ(Numbers(list), c.left);
    }
}

TEST_F(SurveyPoints, SetAtGrowFillsTheGapWithEmptyPointsAndSetSizeCuts) {
    CSurveyPointArray list;
    list.Add(Point(1, L"a"));
    CSurveyPoint far = Point(5, L"e");
    far.height = kNoHeight;
    // The list has one point, so writing index 2 makes the size 3: index 0 stays, index 1 is
    // filled with a default point and index 2 takes the new one.
    list.SetAtGrow(2, far);
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list[1].number, 0);
    EXPECT_TRUE(list[1].name.IsEmpty());
    EXPECT_EQ(list[1].east, 0.0);
    EXPECT_EQ(list[2].height, kNoHeight);
    EXPECT_THROW(list.SetAtGrow(-1, far), std::invalid_argument);
    list.SetSize(1);
    EXPECT_EQ(Numbers(list), std::vector<int>{1});
    list.SetSize(0);
    EXPECT_EQ(list.GetSize(), 0);
    // A list cut to nothing is still usable, and its indices start again at 0.
    EXPECT_EQ(list.Add(Point(1, L"a")), 0);
}

TEST_F(SurveyPoints, NumbersStopWhereTheMapFileStops) {
    // The global holds the last number given out, so at the maximum less one there is exactly one
    // number left, and at the maximum none.
    g_nLastPointNumber = kMaxSurveyPointNumber - 1;
    EXPECT_TRUE(SurveyPointNumberLeft());
    g_nLastPointNumber = kMaxSurveyPointNumber;
    EXPECT_FALSE(SurveyPointNumberLeft());
    // Puts the global back to 0 so that the maximum does not leak into later tests. The checks
    // above are EXPECTs, so this line is reached even when one of them fails.
    g_nLastPointNumber = 0;
}

TEST_F(SurveyPoints, AttributeEndingInTwoHidesTheHeight) {
    CSurveyPoint p;
    // The last decimal digit decides: 12 and 102 end in 2, while 20 below contains a 2 but ends in
    // 0.
    for (int attribute : {2, 12, 102}) {
        p.attribute = attribute;
        EXPECT_TRUE(p.HidesHeight()) << attribute;
    }
    for (int attribute : {1, 20, 0, -1}) {
        p.attribute = attribute;
        EXPECT_FALSE(p.HidesHeight()) << attribute;
    }
}

// ---- The list's store: every text comes back exactly as it was set ----

// Texts of every kind the store meets: as typed, long, beyond the BMP, and the rare ones UTF-16 cannot
// carry as they are (aside: kept apart from the store).
const struct StoreText {
    const char *what;
    std::wstring text;
    // True for a text that would not survive a trip through UTF-16. The separate characters D83D
    // and DE00 would come back joined as the single U+1F600, and values above 10FFFF or below 0
    // have no encoding. A lone surrogate, or a low one before a high one, cannot be joined and so
    // stays in the store.
    bool aside;
} kStoreTexts[] = {
    {"empty", L"", false},
    {"one character", L"P", false},
    {"name longer than a short string", L"P1000000", false},
    {"Chinese", L"界址点JD-7", false},
    {"long", std::wstring(3000, L'长'), false},
    {"beyond the BMP", L"a\U0001F600b\U00020000", false},
    {"lone high surrogate", std::wstring{L'x', wchar_t(0xD800)}, false},
    {"lone low surrogate", std::wstring{wchar_t(0xDC00), L'y'}, false},
    {"low before high", std::wstring{wchar_t(0xDC00), wchar_t(0xD800)}, false},
    {"high then a character beyond the BMP", std::wstring{wchar_t(0xD800), wchar_t(0x1F600)}, false},
    {"high and low as two characters", std::wstring{L'a', wchar_t(0xD83D), wchar_t(0xDE00)}, true},
    {"beyond U+10FFFF", std::wstring{wchar_t(0x110000)}, true},
    {"negative", std::wstring{L'n', wchar_t(-1)}, true},
    {"longer than the store takes", std::wstring(70000, L'z'), true},
};

// Derives each numeric field from the number, so that a mix-up between neighbours shows. Number 4,
// for example, gives attribute 0, east 500004, north 2999996 and height 12.25; an odd number,
// negative ones included, gets kNoHeight.
CSurveyPoint TextPoint(int number, const std::wstring &code, const std::wstring &name) {
    CSurveyPoint p;
    p.number = number;
    p.attribute = number % 3 - 1;
    p.code = CString(code);
    p.name = CString(name);
    p.east = 500000.0 + number;
    p.north = 3000000.0 - number;
    p.height = number % 2 ? kNoHeight : 12.25;
    return p;
}

// Compares doubles exactly, since the list must return the stored value itself and not one merely
// close to it.
void ExpectSamePoint(const CSurveyPoint &got, const CSurveyPoint &want) {
    EXPECT_EQ(got.number, want.number);
    EXPECT_EQ(got.attribute, want.attribute);
    EXPECT_EQ(got.east, want.east);
    EXPECT_EQ(got.north, want.north);
    EXPECT_EQ(got.height, want.height);
    EXPECT_EQ(got.code.str(), want.code.str());
    EXPECT_EQ(got.name.str(), want.name.str());
}

TEST_F(SurveyPoints, EveryTextComesBackAsSetAddedOrReplacingAnother) {
    for (const StoreText &c : kStoreTexts) {
        SCOPED_TRACE(c.what);
        CSurveyPointArray list;
        // The text goes in both as the code and inside the name, so both fields are tried with it.
        const CSurveyPoint first = TextPoint(1, c.text, L"名" + c.text);
        const CSurveyPoint second = TextPoint(2, L"JD", c.text);
        list.Add(first);
        list.Add(second);
        ExpectSamePoint(list[0], first);
        ExpectSamePoint(list[1], second);
        EXPECT_EQ(list.GetName(1).str(), c.text);
        // A point with a text kept apart reports false here, although its texts read back the same
        // as any other's.
        EXPECT_EQ(list.HasTextUnits(0), !c.aside);
        // Replaced by a shorter and by a longer point, and back.
        for (const CSurveyPoint &p :
             {TextPoint(3, L"", L""), TextPoint(4, std::wstring(50, L'w'), L"N"), first}) {
            list.SetAt(0, p);
            ExpectSamePoint(list[0], p);
            // The neighbour is checked after each replacement, because a longer text written over
            // a shorter one could run into the neighbour's.
            ExpectSamePoint(list[1], second);
        }
        EXPECT_EQ(list.GetNumber(1), 2);
        // The last replacement put the first point back, so the getters are compared with it.
        EXPECT_EQ(list.GetEast(0), first.east);
        EXPECT_EQ(list.GetNorth(0), first.north);
        EXPECT_EQ(list.GetHeight(0), first.height);
        EXPECT_EQ(list.GetAttribute(0), first.attribute);
        // The second point moves to index 0 and must still find its own texts.
        list.RemoveAt(0);
        ExpectSamePoint(list[0], second);
    }
}

// The name of point i in round r of the renames below: its own text, of length units.
std::wstring RoundName(int i, int round, std::size_t units) {
    std::wstring name = std::to_wstring(i) + L"/" + std::to_wstring(round);
    // Pads with a letter chosen by the index: point 5 in round 19 with 10 units gives
    // "5/19ffffff". The length is thus fixed while the text still tells point and round apart.
    name.resize(units, wchar_t(L'a' + i % 26));
    return name;
}

TEST_F(SurveyPoints, RoomOfReplacedAndRemovedTextsIsReclaimed) {
    constexpr int kPoints = 1000;
    CSurveyPointArray list;
    for (int i = 0; i < kPoints; ++i)
        list.Add(TextPoint(i, L"JD", RoundName(i, -1, 100)));
    // Each point takes 2 units for "JD" and 100 for the name, so the store counts no terminators
    // or other overhead.
    EXPECT_EQ(list.GetTextStoreUnits(), std::size_t(kPoints) * 102);
    // Every other round renames each point to a longer name, leaving the old one behind; the store never
    // holds more than twice the live texts (or a small floor), and every point keeps its own texts.
    for (int round = 0; round < 20; ++round) {
        // Even rounds grow the names to 150 units and odd rounds shrink them to 100. The last
        // round, 19, is odd, which is why the checks after the loop expect 100.
        const std::size_t units = round % 2 ? 100 : 150;
        for (int i = 0; i < kPoints; ++i)
            list.SetAt(i, TextPoint(i, L"JD", RoundName(i, round, units)));
        // 152 is "JD" plus the longer name, so the bound is 304000 units in every round, the
        // shorter ones included.
        EXPECT_LE(list.GetTextStoreUnits(), 2 * std::size_t(kPoints) * 152) << round;
        for (int i = 0; i < kPoints; ++i)
            ASSERT_EQ(list.GetName(i).str(), RoundName(i, round, units)) << round << ' ' << i;
    }
    // A text no longer than the one it replaces takes its place.
    const std::size_t before = list.GetTextStoreUnits();
    // Two units replace 102, yet the count stays the same: the spare room is not given back at
    // once.
    list.SetAt(5, TextPoint(5, L"J", L"b"));
    EXPECT_EQ(list.GetTextStoreUnits(), before);
    ExpectSamePoint(list[5], TextPoint(5, L"J", L"b"));
    // The next point's texts must be untouched by the write in place.
    ExpectSamePoint(list[6], TextPoint(6, L"JD", RoundName(6, 19, 100)));
    list.RemoveAt(0, kPoints);
    EXPECT_EQ(list.GetTextStoreUnits(), 0u);
    for (int i = 0; i < 3; ++i)
        list.Add(TextPoint(i, L"", L"x"));
    // Empty codes take no room, so three one-letter names make 3 units.
    EXPECT_EQ(list.GetTextStoreUnits(), 3u);
}

TEST_F(SurveyPoints, AnySequenceOfEditsAgreesWithAPlainListOfPoints) {
    // The fixed seed makes a failing step come back when the same build is run again.
    std::mt19937 rng(60);
    auto pick = [&](std::size_t n) { return std::size_t(rng() % n); };
    auto text = [&]() {
        const StoreText &c = kStoreTexts[pick(std::size(kStoreTexts))];
        // Texts over 100 units are swapped for a short name three times in four. Otherwise the
        // texts of 3000 and 70000 units would dominate the copying over 4000 steps.
        return c.text.size() > 100 && pick(4) != 0 ? std::wstring(L"P") + std::to_wstring(rng() % 100000)
                                                   : c.text;
    };
    CSurveyPointArray list;
    std::vector<CSurveyPoint> model;
    for (int step = 0; step < 4000; ++step) {
        const CSurveyPoint p = TextPoint(int(rng() % 40000) - 4000, text(), text());
        const int size = int(model.size());
        // Adding has three chances in eight, so the list tends to grow despite the removals and
        // cuts.
        switch (pick(8)) {
        case 0:
        case 1:
        case 2:
            list.Add(p);
            model.push_back(p);
            break;
        case 3:
        case 4:
            if (size > 0) {
                const int i = int(pick(std::size_t(size)));
                list.SetAt(i, p);
                model[std::size_t(i)] = p;
            }
            break;
        case 5:
            if (size > 0) {
                const int i = int(pick(std::size_t(size)));
                // Takes 0 to 5 points but never more than remain after i, so the removal stays in
                // range and the case of no points is tried too.
                const int n = int(pick(std::size_t(std::min(size - i, 5)) + 1));
                list.RemoveAt(i, n);
                model.erase(model.begin() + i, model.begin() + i + n);
            }
            break;
        case 6: {
            // Writes at the end or up to two places beyond it. The model's resize fills the gap
            // with default points, as the list must.
            const int i = size + int(pick(3));
            list.SetAtGrow(i, p);
            model.resize(std::size_t(i) + 1);
            model[std::size_t(i)] = p;
            break;
        }
        default: {
            // Once in fifty the list is emptied; otherwise the size changes by -2 to +2, held at 0
            // or more, so SetSize both cuts and extends.
            const int n = pick(50) == 0 ? 0 : std::max(0, size - 2 + int(pick(5)));
            list.SetSize(n);
            model.resize(std::size_t(n));
            break;
        }
        }
        // Now and then the list goes through a copy and a move, after which its texts must still
        // read the same.
        if (pick(200) == 0) {
            CSurveyPointArray copy = list;
            list = std::move(copy);
        }
        // An ASSERT, because the loop below indexes the model by the list's size.
        ASSERT_EQ(list.GetSize(), int(model.size())) << "step " << step;
        for (int i = 0; i < list.GetSize(); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << step << " point " << i);
            ExpectSamePoint(list[i], model[std::size_t(i)]);
            // ExpectSamePoint only records failures. Without this return, one wrong point would be
            // reported again at each later step.
            if (testing::Test::HasFailure())
                return;
        }
    }
}

} // namespace
