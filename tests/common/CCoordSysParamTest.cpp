/*
 * Pins the values a coordinate record is constructed with and shows that a copied or assigned
 * record equals its source but holds texts of its own.
 */
#include "common/CCoordSysParam.h"

#include <gtest/gtest.h>

TEST(CoordSysParam, ConstructedRecordHoldsANewJobsCoordinateSystem) {
    const CCoordSysParam p;
    EXPECT_EQ(p.szdDa, 6378245.0);
    EXPECT_EQ(p.szdDf, 298.3);
    EXPECT_EQ(p.szlTy, 500000);
    EXPECT_EQ(p.szdTk, 1.0);
    EXPECT_EQ(p.szdCk1, 1.0);
    EXPECT_EQ(p.nDifang, 0);
    EXPECT_EQ(p.nSevenPar, 0);
    EXPECT_EQ(p.nNiheMode, 0);
    EXPECT_EQ(p.szBaseStationID, L"0000");
    EXPECT_EQ(p.szdBaseLat, 23.07115488);
    EXPECT_TRUE(p.szHeader.IsEmpty());
    EXPECT_TRUE(p.szConF.IsEmpty());
}

TEST(CoordSysParam, CopyEqualsOriginalAndOwnsItsTexts) {
    CCoordSysParam original;
    original.szHeader = L"头";
    original.szConF = L"\\Project\\a\\a.cot";
    original.szBaseStationID = L"1234";
    original.szdSh4 = 12.5;
    original.nCoord = 3;

    CCoordSysParam copy(original);
    EXPECT_EQ(copy, original);
    CCoordSysParam assigned;
    assigned = original;
    EXPECT_EQ(assigned, original);

    // One text is replaced, one extended and one emptied, three ways of writing to a copy; storage
    // shared with the original would let the change show through there.
    copy.szConF = L"other";
    copy.szBaseStationID += L"5";
    copy.szHeader.Empty();
    EXPECT_EQ(original.szConF, L"\\Project\\a\\a.cot");
    EXPECT_EQ(original.szBaseStationID, L"1234");
    EXPECT_EQ(original.szHeader, L"头");
    EXPECT_FALSE(copy == original);
}
