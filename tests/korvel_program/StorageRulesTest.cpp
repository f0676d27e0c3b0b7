// The rules of Korvel's storage dialogs as pure functions: the smoothing of a storage dialog ticked by hand,
// the vertical antenna height, the design packages' codes and naming (the values the packages' examples
// give, worked by hand), the deflection angle, and the record-file line of a smoothed epoch typed by hand.
#include "korvel/record/CJobStore.h"
#include "korvel/record/CStoreFrameDlg.h"
#include "korvel/record/DesignCodes.h"
#include "platform/CodePage.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Ties y and h to x as 2x and 3x, so one average of x gives the expected value of all three and a
// mixed-up axis shows. The latitude, longitude and solution are filled because the smoothing drops
// an epoch without a solution, and the default precisions lie inside the 0.05 limits of Feed.
CReceiverState Epoch(double x, double rmsh = 0.01, double rmsv = 0.02) {
    CReceiverState s;
    s.nValid = 1;
    s.nSolution = 5;
    s.dLat = 51.15;
    s.dLon = -114.03;
    s.dX = x;
    s.dY = 2 * x;
    s.dH = 3 * x;
    s.dLatSigma = rmsh;
    s.dHgtSigma = rmsv;
    return s;
}

// Feeds each epoch and ticks once after it; the steps the ticks took.
std::vector<StoreSmoothing::Step> Feed(StoreSmoothing &s, const std::vector<CReceiverState> &epochs,
                                       double rmshLimit = 0.05, double rmsvLimit = 0.05) {
    std::vector<StoreSmoothing::Step> steps;
    for (const CReceiverState &e : epochs) {
        // Handing over the epoch only makes it available; the tick after it decides whether it is
        // accepted, dropped or ends the run. With one tick to each epoch, step i belongs to epoch
        // i.
        s.TakeEpoch(e);
        steps.push_back(s.Tick(rmshLimit, rmsvLimit));
    }
    return steps;
}

TEST(KorvelStoreSmoothing, AveragesTheWantedEpochsAndEndsOnTheNextOne) {
    const struct {
        int wanted;
        std::vector<double> xs;
        double average;
    } cases[] = {
        {1, {5.0}, 5.0}, {2, {1.0, 2.0}, 1.5}, {4, {1.0, 2.0, 4.0, 9.0}, 4.0}, {3, {1.0, 2.0, 4.0}, 7.0 / 3}};
    for (const auto &c : cases) {
        StoreSmoothing s;
        s.Start(c.wanted);
        std::vector<CReceiverState> epochs;
        for (double x : c.xs)
            epochs.push_back(Epoch(x));
        // The value lies far from the others so that counting it would show: 1, 2 and 100 would
        // average 34.33 instead of 1.5.
        epochs.push_back(Epoch(100.0)); // the tick after the last slot ends averaging
        const std::vector<StoreSmoothing::Step> steps = Feed(s, epochs);
        EXPECT_EQ(steps.back(), StoreSmoothing::Ended) << c.wanted;
        EXPECT_FALSE(s.Running());
        EXPECT_EQ(s.Taken(), c.wanted);
        ASSERT_EQ(int(s.AcceptedEpochs().size()), c.wanted);
        // An exact comparison, so rounding matters. The counts 1, 2 and 4 have exact reciprocals,
        // but 1.0 / 3 is rounded, and 7.0 * (1.0 / 3) differs from 7.0 / 3 in the last bit. The
        // three-epoch case therefore expects the sum times the reciprocal.
        EXPECT_EQ(s.Averaged().dX, c.xs.size() == 3 ? 7.0 * (1.0 / 3) : c.average) << c.wanted;
        EXPECT_NEAR(s.Averaged().dY, 2 * c.average, 1e-12);
        EXPECT_NEAR(s.Averaged().dH, 3 * c.average, 1e-12);
    }
}

TEST(KorvelStoreSmoothing, TakesOnlyNewEpochsWithinTheLimits) {
    StoreSmoothing s;
    s.Start(2);
    // A running smoothing without a new epoch reports NoEpoch rather than Dropped, so a caller can
    // tell a silent receiver from a poor fix.
    EXPECT_EQ(s.Tick(0.05, 0.05), StoreSmoothing::NoEpoch); // nothing arrived
    // A precision equal to its limit is outside; the slot waits for the next epoch.
    EXPECT_EQ(Feed(s, {Epoch(1.0, 0.05, 0.01), Epoch(1.0, 0.01, 0.05)}),
              (std::vector<StoreSmoothing::Step>{StoreSmoothing::Dropped, StoreSmoothing::Dropped}));
    // An epoch without a solution carries zero figures, which are no position to average.
    CReceiverState none = Epoch(0.0, 0.0, 0.0);
    // Its precisions of 0.0 are well within the limits, so the precision check alone would let it
    // through and pull the average towards zero.
    none.nSolution = 1;
    none.dLat = none.dLon = 0.0;
    EXPECT_EQ(Feed(s, {none}), std::vector<StoreSmoothing::Step>{StoreSmoothing::Dropped});
    // The index counts from 1 and names the slot being filled. Three dropped epochs have left it
    // at 1; the accepted one below moves it to 2.
    EXPECT_EQ(s.Index(), 1);
    EXPECT_EQ(Feed(s, {Epoch(3.0)}), std::vector<StoreSmoothing::Step>{StoreSmoothing::Accepted});
    EXPECT_EQ(s.Tick(0.05, 0.05), StoreSmoothing::NoEpoch); // the same epoch is not taken twice
    EXPECT_EQ(s.Index(), 2);
    // The averaged state is the last accepted epoch's but for x, y and h.
    CReceiverState second = Epoch(5.0);
    // The second marks this epoch, so the check below can tell whose remaining fields the averaged
    // state carries. Its x averages with the earlier one: (3 + 5) / 2 = 4.
    second.nSecond = 42;
    Feed(s, {second});
    EXPECT_EQ(s.Averaged().nSecond, 42);
    EXPECT_EQ(s.Averaged().dX, 4.0);
}

// The wanted count is checked before an epoch is accepted: with none wanted, a good epoch ends the
// run instead of being averaged. Start alone does not end it, so Running still holds until that
// tick.
TEST(KorvelStoreSmoothing, NoEpochsWantedEndsAtTheFirstEpochWithNothingTaken) {
    StoreSmoothing s;
    s.Start(0);
    EXPECT_TRUE(s.Running());
    EXPECT_EQ(Feed(s, {Epoch(1.0)}), std::vector<StoreSmoothing::Step>{StoreSmoothing::Ended});
    EXPECT_TRUE(s.AcceptedEpochs().empty());
    EXPECT_EQ(s.Taken(), 0);
}

// Enough does not mean the wanted count: of five wanted epochs, two already make Stop return true,
// while none or one make it return false.
TEST(KorvelStoreSmoothing, StoppingKeepsWhatWasTakenAndSaysWhetherItIsEnough) {
    const struct {
        int accepted;
        bool enough;
    } cases[] = {{0, false}, {1, false}, {2, true}};
    for (const auto &c : cases) {
        StoreSmoothing s;
        s.Start(5);
        // The first epoch has x, y and h of 0 and still counts as taken, since its solution,
        // latitude and longitude are filled. Plane coordinates of zero are a valid position.
        for (int i = 0; i < c.accepted; ++i)
            Feed(s, {Epoch(i)});
        EXPECT_EQ(s.Stop(), c.enough) << c.accepted;
        EXPECT_EQ(s.Taken(), c.accepted);
        EXPECT_FALSE(s.Running());
        s.Stop(); // pressed again: the count stays
        EXPECT_EQ(s.Taken(), c.accepted);
        EXPECT_EQ(s.Tick(0.05, 0.05), StoreSmoothing::NoEpoch);
    }
}

// Kind 0 returns the entered height unrounded, kind 2 adds the pole offset, and kind 1 takes the
// root of slant² - radius² and adds the slant offset. The slant result is rounded to the
// millimetre: 1.495192 + 0.0103 = 1.505492 becomes 1.505.
TEST(KorvelStoreFrame, TheVerticalAntennaHeightOfEachMeasuringKind) {
    const struct {
        double entered;
        int kind;
        double radius, slant, pole, vertical;
    } cases[] = {
        {1.500, 1, 0.12, 0.0103, 0.092, 1.505}, // sqrt(2.2356) + 0.0103
        {1.500, 1, 0.12, 0.092, 0.0103, 1.587}, // the slant offset, not the pole offset
        {2.000, 2, 0.12, 0.0103, 0.092, 2.092},
        {1.2345, 0, 0.12, 0.0103, 0.092, 1.2345},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(CStoreFrameDlg::VerticalHeight(c.entered, c.kind, c.radius, c.slant, c.pole),
                         c.vertical)
            << c.entered << " kind " << c.kind;
}

// Type 0 advances the J series, type 1 the Z series and the others the plain numbers. Types 2 and
// 3 step by 1 and 2. For type 4 the feature sets the step: 15 becomes 22 with feature 201 but 17
// with 300. The early points of types 5 and 6 step by 1, are stored as type 2 and get a code such
// as 3-2 for the second of three; the last point keeps its type and code.
TEST(KorvelDesignCodes, ZuNamingAdvancesTheSeriesOfThePointType) {
    const struct {
        int type, index, feature;
        const wchar_t *name;
        const wchar_t *j, *z, *other; // the series after the store
        int typeAfter;
        const wchar_t *code;
    } cases[] = {
        {0, 0, 184, L"J7", L"J8", L"Z1", L"1", 0, L"old"},
        {1, 0, 184, L"Z3", L"J1", L"Z4", L"1", 1, L"old"},
        {2, 0, 184, L"15", L"J1", L"Z1", L"16", 2, L""},
        {3, 0, 184, L"15", L"J1", L"Z1", L"17", 3, L"old"},
        {4, 0, 201, L"15", L"J1", L"Z1", L"22", 4, L"old"},
        {4, 0, 300, L"15", L"J1", L"Z1", L"17", 4, L"old"},
        {4, 0, 1000, L"15", L"J1", L"Z1", L"19", 4, L"old"},
        {4, 0, 1191, L"15", L"J1", L"Z1", L"20", 4, L"old"},
        {4, 0, 408, L"15", L"J1", L"Z1", L"19", 4, L"old"},
        {5, 0, 184, L"15", L"J1", L"Z1", L"16", 2, L"2-1"},
        {5, 1, 213, L"15", L"J1", L"Z1", L"22", 5, L"old"},
        {5, 1, 300, L"15", L"J1", L"Z1", L"19", 5, L"old"},
        {5, 2, 300, L"15", L"J1", L"Z1", L"15", 5, L"old"},
        {6, 0, 201, L"15", L"J1", L"Z1", L"16", 2, L"3-1"},
        {6, 1, 201, L"15", L"J1", L"Z1", L"16", 2, L"3-2"},
        {6, 2, 201, L"15", L"J1", L"Z1", L"22", 6, L"old"},
    };
    for (const auto &c : cases) {
        CSurveyRecord r = CSurveyRecord::JobStoreStart();
        r.szPointName = c.name;
        // A marker value: a row expecting old proves that the code was left alone, which an empty
        // start could not tell from the cleared code of type 2.
        r.szCode = L"old";
        r.szAfterName = L"a";
        r.szBeferName = L"b";
        r.nPointType = c.type;
        r.nFeatureCode = c.feature;
        design::ApplyDaohengNaming(r, c.type, c.index);
        const std::string label = std::to_string(c.type) + "/" + std::to_string(c.index);
        EXPECT_EQ(r.lastNames.szLastJName, CString(c.j)) << label;
        EXPECT_EQ(r.lastNames.szLastZName, CString(c.z)) << label;
        EXPECT_EQ(r.lastNames.szLastFName, CString(c.other)) << label;
        EXPECT_EQ(r.nPointType, c.typeAfter) << label;
        EXPECT_EQ(r.szCode, CString(c.code)) << label;
    }
    // A three-point house keeps the names of its first two points.
    CSurveyRecord house = CSurveyRecord::JobStoreStart();
    // The same record goes through all three points because it carries the names from one to the
    // next: point 0 leaves 20 in szAfterName, point 1 leaves 21 in szBeferName, and point 2
    // changes neither. The type is passed as 6 each time, since the early points set the record's
    // own type to 2.
    for (int point = 0; point < 3; ++point) {
        house.szPointName.Format(L"%d", 20 + point);
        design::ApplyDaohengNaming(house, 6, point);
    }
    EXPECT_EQ(house.szAfterName, CString(L"20"));
    EXPECT_EQ(house.szBeferName, CString(L"21"));
}

TEST(KorvelDesignCodes, ZuCrossingAndRoadCodes) {
    EXPECT_EQ(design::DaohengCrossCode(0), 30);
    EXPECT_EQ(design::DaohengCrossCode(19), 81); // I级公路----81
    EXPECT_EQ(design::DaohengCrossCode(29), 68);
    EXPECT_EQ(design::DaohengCrossCode(30), 30); // past the list
    EXPECT_EQ(design::DaohengRoadCode(0), 184);
    EXPECT_EQ(design::DaohengRoadCode(21), 1000);
    EXPECT_EQ(design::DaohengRoadCode(25), 937);
    EXPECT_EQ(design::DaohengRoadCode(40), 40); // the index itself past the list
    EXPECT_EQ(design::DaohengPoleTypes().size(), 38u);
    // The captions number from 1 while the list is indexed from 0, so the last index, 37, shows
    // 38.
    EXPECT_EQ(CString(design::DaohengPoleTypes()[37]), CString(L"38--[YT2]"));
}

TEST(KorvelDesignCodes, TheDeflectionAngleAtTheIntersection) {
    // S = (0, 0), I = (0, 100), O = (100, 200): a1 = 270, a2 = 45, r = -45, v = 45.
    EXPECT_EQ(design::DeflectionAngleText(0, 0, 0, 100, 100, 200), CString(L"45.0000"));
    // The offset point straight on along the line: no deflection.
    EXPECT_EQ(design::DeflectionAngleText(0, 0, 0, 100, 0, 200), CString(L"0.0000"));
    // Turning 30° 15′ the other way: r = 180 - (270 - 59.75) = -30.25, v = 30.25.
    const double turn = (90.0 - 30.25) * 3.14159265358979323846 / 180.0;
    // The text packs degrees, minutes and seconds, not decimal degrees: 30.25° is 30° 15′ 00″ and
    // reads 30.1500.
    EXPECT_EQ(design::DeflectionAngleText(0, 0, 0, 100, 100 * std::cos(turn), 100 + 100 * std::sin(turn)),
              CString(L"30.1500"));
    // The same turn to the other side: r = -149.75, v = -30.25.
    EXPECT_EQ(design::DeflectionAngleText(0, 0, 0, 100, 100 * std::cos(-turn), 100 + 100 * std::sin(-turn)),
              CString(L"-30.1500"));
    // Without a direction from start to intersection there is no angle. The text is empty rather
    // than 0.0000, which already means straight on.
    EXPECT_TRUE(design::DeflectionAngleText(5, 5, 5, 5, 1, 1).IsEmpty()); // start and intersection coincide
}

// The feature index picks a prefix and which dimensions follow it, in the order width, height,
// angle, with two decimals each. A dimension the feature does not use is left out even when given:
// feature 16 writes width and angle, feature 18 the angle alone. An index inside the list can
// still have no code, as 6 does.
TEST(KorvelDesignCodes, SiweiCodesFromTheFeatureAndItsDimensions) {
    const struct {
        int feature;
        double width, height, angle;
        const wchar_t *code;
    } cases[] = {
        {7, 0, 12.5, 90, L"10KV-12.50-90.00"},
        {19, 3, 1.2, 75.5, L"XH-3.00-1.20-75.50"},
        {6, 5, 5, 5, L""},
        {23, 1, 1, 1, L"DLF-"},
        {16, 7, 0, 45, L"GL-7.00-45.00"},
        {18, 1, 1, 30, L"XL-30.00"},
        {31, 20, 2, 88, L"GSL-20.00-88.00"},
        {32, 0, 8, 60, L"400-8.00-60.00"},
        {34, 1, 1, 1, L""}, // past the prefixes
    };
    for (const auto &c : cases)
        EXPECT_EQ(design::SiweiCode(c.feature, c.width, c.height, c.angle, CString()), CString(c.code))
            << c.feature;
    EXPECT_TRUE(design::SiweiDepth(19));
    EXPECT_FALSE(design::SiweiDepth(30));
    // The mask says which dimensions a feature uses, so it has to agree with what SiweiCode writes
    // for it.
    EXPECT_EQ(design::SiweiFields(15),
              unsigned(design::FieldWidth | design::FieldHeight | design::FieldAngle));
    EXPECT_EQ(design::SiweiFields(0), 0u);
}

// In these rows only type 2 yields a code. Group 0 then goes by the above index and group 1 by the
// ground index, the other index being ignored. The value follows a slash with two decimals where
// the code takes one: ground 11 gives TKZ-X/1.50, while ground 5 gives GL/Z and drops its 12.5.
TEST(KorvelDesignCodes, SibeidaFeatureCodes) {
    const struct {
        int type, group, above, ground;
        double value;
        const wchar_t *code;
    } cases[] = {
        {2, 0, 0, 0, 12.5, L"TXX/12.50"}, {2, 1, 0, 5, 12.5, L"GL/Z"}, {2, 1, 0, 11, 1.5, L"TKZ-X/1.50"},
        {0, 0, 3, 3, 1.0, L""},           {1, 1, 3, 3, 1.0, L""},      {2, 0, 19, 0, 2.0, L"TXX/2.00"},
        {2, 1, 0, 17, 2.0, L"GY/2.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(design::SibeidaFeatureCode(c.type, c.group, c.above, c.ground, c.value), CString(c.code))
            << c.type << " " << c.group << " " << c.above << " " << c.ground;
}

TEST(KorvelDesignCodes, XlcadCodes) {
    // The second argument shows only in the R form. Codes with a measured value write that
    // instead, with three decimals, after H or W.
    EXPECT_EQ(design::XlcadCode(0, 2, 0.0), CString(L"J+R2"));
    EXPECT_EQ(design::XlcadCode(13, 2, 23.4), CString(L"T110+H23.400"));
    EXPECT_EQ(design::XlcadCode(27, 2, 15), CString(L"Shl+W15.000"));
    EXPECT_EQ(design::XlcadCode(31, 2, 15), CString()); // past the list
    EXPECT_EQ(CString(design::XlcadMeasuredCaption(13)), CString(L"量高"));
    EXPECT_EQ(CString(design::XlcadMeasuredCaption(27)), CString(L"宽度"));
    // A null caption means that the type has no measured value, so a caller must test for it
    // before using the text.
    EXPECT_EQ(design::XlcadMeasuredCaption(3), nullptr);
}

// The table's numbers do not follow the index by a fixed step: 0 gives 1, 5 gives 9, 17 gives 22
// and 40 gives 61. The sign of a value doubles as its separator, so an angle of -30 follows as
// -30.00 and zero as +0.00. A typed number replaces a dimension: the angle at index 17, the width
// at index 40, which also gains a T. Index 40 writes its height of 3 as -3.00.
TEST(KorvelDesignCodes, BaiheCodes) {
    const design::HouseValues none;
    const struct {
        int index;
        const wchar_t *number;
        double width, height, angle;
        const wchar_t *code;
    } cases[] = {
        {0, L"", 0, 0, 0, L"1+P12"},
        {17, L"", 0, 12.5, 90, L"22+12.50+90.00"},
        {17, L"", 0, 12.5, -30, L"22+12.50-30.00"},
        {17, L"", 0, 12.5, 0, L"22+12.50+0.00"},
        {17, L"5", 0, 12.5, 90, L"22+12.50-5"},
        {40, L"", 20, 3, 75, L"61+20.00-3.00+75.00"},
        {40, L"8", 20, 3, 75, L"61T+8-3.00+75.00"},
        {48, L"", 7, 0.5, 60, L"71+7.00+0.50+60.00"}, // 路
        {52, L"", 7, 0.5, 60, L"75+7.00+0.50+60.00"}, // 一级公路: index 52 + 23
        {77, L"", 0, 0, 0, L"图根点"},
        {62, L"", 1, 1, 1, L""},
        {5, L"", 1, 1, 1, L"9"},
        {73, L"", 0, 2, 45, L"125+2.00+45.00"},
        {108, L"", 1, 1, 1, L""}, // past the list
    };
    for (const auto &c : cases) {
        const design::BaiheType type = design::BaiheTypeOf(c.index);
        // Index 108 is one past the last entry and must not subscript the list, so that case
        // passes an empty text.
        const CString text = c.index < 108 ? CString(design::BaiheTypes()[std::size_t(c.index)]) : CString();
        EXPECT_EQ(design::BaiheCode(type.code, L"P12", c.number, c.width, c.height, c.angle, text, none),
                  CString(c.code))
            << c.index;
    }
    // For this type the code string is the list's own text, 图根点, and the number 1077 does not
    // appear in it.
    EXPECT_EQ(design::BaiheTypeOf(77).code, 1077);
    EXPECT_EQ(design::BaiheTypeOf(35).code, 45);
    EXPECT_TRUE(design::BaiheTypeOf(35).depth);
    EXPECT_EQ(design::BaiheTypeOf(70).group, 4);
}

// One set of values is changed step by step, so each expectation depends on the lines before it.
// The last field is the typed direction, or the angle with two decimals once the direction is
// empty. A known point, either or both, goes right after the type number and leaves only width and
// height behind it; left, right and angle drop out.
TEST(KorvelDesignCodes, BaiheHouseCodes) {
    design::HouseValues h;
    h.width = 6;
    h.height = 3.5;
    h.left = 8;
    h.right = 9;
    h.direction = L"12";
    EXPECT_EQ(design::BaiheHouseCode(107, h), CString(L"107+6.00+3.50+8.00+9.00+12"));
    h.direction.Empty();
    h.height = -1.5;
    h.angle = 30;
    EXPECT_EQ(design::BaiheHouseCode(109, h), CString(L"109+6.00-1.50+8.00+9.00+30.00"));
    h.known1 = L"K1";
    EXPECT_EQ(design::BaiheHouseCode(109, h), CString(L"109+K1+6.00-1.50"));
    h.known2 = L"K2";
    EXPECT_EQ(design::BaiheHouseCode(109, h), CString(L"109+K1+K2+6.00-1.50"));
    h.known1.Empty();
    EXPECT_EQ(design::BaiheHouseCode(109, h), CString(L"109+K2+6.00-1.50"));
}

TEST(KorvelDesignCodes, TypedCommasAndLineBreaksCannotShiftAField) {
    // Each character is replaced by one other, so the carriage return and the line feed become two
    // spaces. Commas and quotes turn into their full-width forms and stay readable.
    EXPECT_EQ(design::FieldText(L"a,b\r\nc"), CString(L"a，b  c"));
    EXPECT_EQ(design::FieldText(L"电杆"), CString(L"电杆"));
    EXPECT_EQ(design::FieldText(L"\"P1\""), CString(L"＂P1＂"));
}

TEST(KorvelRecordLines, ASmoothedEpochsLineByteForByte) {
    platform::testing::TempDeviceRoot root;
    // The data folder is created before the store writes, as the record file goes into it.
    root.MakeFolder("SystemCF/Jobs/vemla/data");
    CJobStore store;
    store.SetProgramInfo(L"2009.01.06", L"\\SystemCF");
    store.SetProjectFiles(L"\\SystemCF\\Jobs\\vemla\\vemla.kva", L"\\SystemCF\\Jobs\\vemla\\vemla.kvs");
    // The data file is named with .xyh, but the record line is read back below from vemla.blh, the
    // file of the same base name beside it.
    store.SetDataFile(L"\\SystemCF\\Jobs\\vemla\\data\\", L"vemla.xyh");
    store.SetRecordOptions(2, 0, 5, CString(), 0, 0.0, CString());
    CReceiverState s;
    s.nValid = 1;
    s.dLat = 23.125; // 23°07′30″
    s.dLon = 113.5;
    s.dHgt = 35.1234;
    s.nSolution = 10;
    s.dLatSigma = 0.012;
    s.dHgtSigma = 0.02;
    s.nSatUsed = 9;
    s.dPdop = 1.5;
    s.nHour = 8;
    s.nMinute = 5;
    s.nSecond = 3;
    s.nYear = 2009;
    s.nMonth = 1;
    s.nDay = 6;
    CSurveyRecord r = CSurveyRecord::JobStoreStart();
    r.szPointName = L"P1";
    r.szCode = L"电杆";
    r.szText1 = L"备注";
    r.dAntennaHeight = 1.8;
    r.nPointType = 2;
    r.dMileage = 123.456;
    r.dAngle = 90;
    r.nSmoothWanted = 5;
    r.nSmoothTaken = 4;
    ASSERT_TRUE(store.WriteRecordLine(s, r, 3));
    // Converted to GBK because the file is compared as raw bytes. Angles are packed as degrees,
    // minutes and seconds, so 23.125 reads 23.0730 and 113.5 reads 113.3000; the height 35.1234 is
    // cut to three decimals and the mileage 123.456 becomes 123.46. The closing 5,4,3 are the
    // epochs wanted, the epochs taken and the last argument of WriteRecordLine.
    const std::string expected = platform::ToGbk(
        L"P1,23.0730000000,113.3000000000,35.123,电杆,1.800,10,0.012,0.020,09,1.50,08:05:03,2009-01-06,0,5,2,"
        L"123.46,1,30,90.000,184,0.000,,,0.000,,,0.000,0.000,,,备注,2,5,4,3,\r\n");
    const std::string file = root.ReadFile("SystemCF/Jobs/vemla/data/vemla.blh");
    // Must stop the test here: with a shorter file the unsigned subtraction below would wrap round
    // and substr would throw.
    ASSERT_GE(file.size(), expected.size());
    EXPECT_EQ(file.substr(file.size() - expected.size()), expected);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix:
    // the header line carries the version given to SetProgramInfo.
    EXPECT_EQ(file.rfind("Rem Version      Lumvex2.0 Ver: 2009.01.06\r\n", 0), 0u);
}

} // namespace
