#include "mapmodel/CSurveyPointArray.h"

#include "MapTestSupport.h"

#include <stdexcept>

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
