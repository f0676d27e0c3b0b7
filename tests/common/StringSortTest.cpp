/*
 * Checks the in-place, case-blind sort of a name list, down to a single element.
 */
#include "common/StringSort.h"

#include <gtest/gtest.h>

namespace {

TEST(SortStringArrayNoCase, SortsWithoutRegardToCaseAndKeepsEqualNamesInOrder) {
    std::vector<CString> names = {L"b.xyh", L"A.xyh", L"line1.kvs", L"a.XYH", L"C"};
    SortStringArrayNoCase(names);
    // A.xyh and a.XYH compare equal, so their input order must survive the sort.
    const std::vector<CString> expected = {L"A.xyh", L"a.XYH", L"b.xyh", L"C", L"line1.kvs"};
    EXPECT_EQ(names, expected);
    std::vector<CString> one = {L"x"};
    SortStringArrayNoCase(one);
    EXPECT_EQ(one, std::vector<CString>{L"x"});
}

} // namespace
