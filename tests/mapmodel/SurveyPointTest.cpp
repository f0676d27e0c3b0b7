#include "mapmodel/CSurveyPointArray.h"

#include "MapTestSupport.h"

#include <stdexcept>
#include <vector>

namespace {

class SurveyPoints : public MapStateTest {};

CSurveyPoint Point(int number, const wchar_t *name) {
    CSurveyPoint p;
    p.number = number;
    p.name = name;
    return p;
}

TEST_F(SurveyPoints, FindGivesTheFirstPointOfANumberOrMinusOne) {
    EXPECT_EQ(FindSurveyPointIndex(1), -1);
    g_surveyPoints.Add(Point(4, L"a"));
    g_surveyPoints.Add(Point(7, L"b"));
    g_surveyPoints.Add(Point(7, L"c"));
    EXPECT_EQ(FindSurveyPointIndex(7), 1);
    EXPECT_EQ(FindSurveyPointIndex(4), 0);
    EXPECT_EQ(FindSurveyPointIndex(5), -1);
}

TEST_F(SurveyPoints, SetAtOutsideTheListThrowsAndChangesNothing) {
    CSurveyPointArray list;
    EXPECT_EQ(list.Add(Point(1, L"a")), 0);
    EXPECT_EQ(list.Add(Point(2, L"b")), 1);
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
        EXPECT_EQ(Numbers(list), c.left);
    }
}

TEST_F(SurveyPoints, SetAtGrowFillsTheGapWithEmptyPointsAndSetSizeCuts) {
    CSurveyPointArray list;
    list.Add(Point(1, L"a"));
    CSurveyPoint far = Point(5, L"e");
    far.height = kNoHeight;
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
    EXPECT_EQ(list.Add(Point(1, L"a")), 0);
}

TEST_F(SurveyPoints, NumbersStopWhereTheMapFileStops) {
    g_nLastPointNumber = kMaxSurveyPointNumber - 1;
    EXPECT_TRUE(SurveyPointNumberLeft());
    g_nLastPointNumber = kMaxSurveyPointNumber;
    EXPECT_FALSE(SurveyPointNumberLeft());
    g_nLastPointNumber = 0;
}

TEST_F(SurveyPoints, AttributeEndingInTwoHidesTheHeight) {
    CSurveyPoint p;
    for (int attribute : {2, 12, 102}) {
        p.attribute = attribute;
        EXPECT_TRUE(p.HidesHeight()) << attribute;
    }
    for (int attribute : {1, 20, 0, -1}) {
        p.attribute = attribute;
        EXPECT_FALSE(p.HidesHeight()) << attribute;
    }
}

} // namespace
