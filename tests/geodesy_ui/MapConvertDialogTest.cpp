// The map conversion tool driven through the modal driver, on a temporary device root holding one job.
#include "geodesy/ui/CMapConvertDlg.h"
#include "geodesy/ui/ParamToolDialogs.h"
#include "platform/CodePage.h"
#include "platform/Numbers.h"
#include "tests/geodesy_ui/ToolDialogFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using platform::testing::Click;
using platform::testing::TypeText;

// A sheet reading as typed: scales (millimetres = seconds) and the reference lines with their offsets.
struct SheetReading {
    const wchar_t *latScaleMm, *latScaleSeconds, *lonScaleMm, *lonScaleSeconds;
    const wchar_t *latDm, *latOffsetMm, *lonDm, *lonOffsetMm;
};

class MapConvertDialogTest : public ToolDialogFixture<CMapConvertDlg> {
protected:
    void SetUp() override {
        ToolDialogFixture::SetUp();
        RegisterParamToolDialogs();
    }
    static void Type(CDialog &d, const SheetReading &r) {
        TypeText(d, IDC_MAP_LAT_SCALE_MM, r.latScaleMm);
        TypeText(d, IDC_MAP_LAT_SCALE_SECONDS, r.latScaleSeconds);
        TypeText(d, IDC_MAP_LON_SCALE_MM, r.lonScaleMm);
        TypeText(d, IDC_MAP_LON_SCALE_SECONDS, r.lonScaleSeconds);
        TypeText(d, IDC_MAP_LAT_DM, r.latDm);
        TypeText(d, IDC_MAP_LAT_OFFSET_MM, r.latOffsetMm);
        TypeText(d, IDC_MAP_LON_DM, r.lonDm);
        TypeText(d, IDC_MAP_LON_OFFSET_MM, r.lonOffsetMm);
    }
};

// References from PROJ, grid east and north of the reading's geodetic position (height 0):
//   echo "117.19166666666667 30.416666666666668" | cs2cs -f %.4f +proj=longlat +a=6378245 +rf=298.3
//       +to +proj=tmerc +lat_0=0 +lon_0=117 +k=1 +x_0=500000 +y_0=0 +a=6378245 +rf=298.3
//   echo "116.33333333333333 39.90833333333333" | (the same)
//   echo "111.5 22.5" | cs2cs -f %.4f +proj=longlat +datum=WGS84
//       +to +proj=tmerc +lat_0=0 +lon_0=111 +k=0.9996 +x_0=500000 +y_0=0 +datum=WGS84
// (one command line each)
TEST_F(MapConvertDialogTest, ProjectsSheetReadingsAsProjDoes) {
    CCoordSysParam beijing54; // Krassovsky, 500 km false easting, scale 1
    beijing54.szdCenter = 117.0;
    CCoordSysParam wgs84;
    wgs84.nCoord = 2;
    wgs84.szdDa = 6378137.0;
    wgs84.szdDf = 298.257223563;
    wgs84.szdCenter = 111.0;
    wgs84.szdTk = 0.9996;

    const struct {
        const CCoordSysParam *record;
        SheetReading reading;
        double north, east;
    } cases[] = {
        // 30°25' on the line; 117°10' plus 20 mm at 4.5" per mm (+90")
        {&beijing54, {L"1", L"3", L"1", L"4.5", L"30.25", L"0", L"117.10", L"20"}, 3366378.7962, 518415.7866},
        // 39°54' plus 10 mm at 3" per mm (+30"); 116°20' on the line
        {&beijing54, {L"1", L"3", L"1", L"3", L"39.54", L"10", L"116.20", L"0"}, 4419641.8769, 442993.5265},
        // 22°29' plus 12 mm at 5" per mm; 111°29' plus 30 mm at 4" per 2 mm: both one minute more
        {&wgs84, {L"1", L"5", L"2", L"4", L"22.29", L"12", L"111.29", L"30"}, 2488257.5188, 551428.0103},
    };
    for (const auto &c : cases) {
        host.record = *c.record;
        Run([&](CDialog &d) {
            Type(d, c.reading);
            Click(d, IDC_MAP_CONVERT);
            const CString x = ShownText(d, IDC_MAP_X), y = ShownText(d, IDC_MAP_Y);
            double north = 0.0, east = 0.0;
            ASSERT_TRUE(platform::ParseDouble(x.GetString(), north)) << platform::ToGbk(x);
            ASSERT_TRUE(platform::ParseDouble(y.GetString(), east)) << platform::ToGbk(y);
            EXPECT_NEAR(north, c.north, 0.0015) << platform::ToGbk(c.reading.latDm);
            EXPECT_NEAR(east, c.east, 0.0015) << platform::ToGbk(c.reading.lonDm);
            EXPECT_EQ(x.GetLength() - x.Find(L'.'), 4) << "three decimals: " << platform::ToGbk(x);
        });
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

// A reading a hair south of the equator and west of the central meridian, on a grid without false
// offsets: both values round to zero, and zero has no sign on the screen or in the libraries.
TEST_F(MapConvertDialogTest, AGridValueThatRoundsToZeroIsShownAndStoredWithoutASign) {
    host.record.szdCenter = 117.0;
    host.record.szlTy = 0;
    Run([&](CDialog &d) {
        Type(d, {L"1", L"1", L"1", L"1", L"0", L"-0.000003", L"117.00", L"-0.000003"});
        Click(d, IDC_MAP_CONVERT);
        EXPECT_EQ(ShownText(d, IDC_MAP_X), CString(L"0.000"));
        EXPECT_EQ(ShownText(d, IDC_MAP_Y), CString(L"0.000"));
        Click(d, IDC_MAP_STORE);
    });
    EXPECT_EQ(root.ReadFile("Project/job1/job1.lib"), "0,MAP,0.000,0.000,0.0,\r\n");
    EXPECT_EQ(root.ReadFile("Project/job1/result/calcoord.dat"), "MAP,0.000,0.000,0.0,\r\n");
}

TEST_F(MapConvertDialogTest, RefusesAScaleOfNoMillimetresWithItsMessage) {
    const struct {
        SheetReading r;
        const wchar_t *message;
    } cases[] = {
        {{L"0", L"3", L"1", L"3", L"30.25", L"0", L"117.10", L"0"}, L"设置错误！"},
        {{L"1", L"3", L"-2", L"3", L"30.25", L"0", L"117.10", L"0"}, L"设置错误！"},
        {{L"0.0000001", L"3", L"1", L"3", L"30.25", L"0", L"117.10", L"0"}, L"设置错误！"},
        // A scale that is no number is refused as every number field refuses one.
        {{L"1", L"3", L"mm", L"3", L"30.25", L"0", L"117.10", L"0"}, L"请输入一个数字。"},
    };
    for (const auto &[r, message] : cases) {
        boxes.Clear();
        Run([&](CDialog &d) {
            Type(d, r);
            Click(d, IDC_MAP_CONVERT);
            EXPECT_EQ(ShownText(d, IDC_MAP_X), CString());
            EXPECT_EQ(ShownText(d, IDC_MAP_Y), CString());
        });
        ASSERT_EQ(boxes.Shown().size(), 1u)
            << platform::ToGbk(r.latScaleMm) << " " << platform::ToGbk(r.lonScaleMm);
        EXPECT_EQ(boxes.Shown()[0].text, CString(message));
    }
    EXPECT_EQ(root.ReadFile("Project/job1/job1.lib"), "");
    EXPECT_EQ(root.ReadFile("Project/job1/result/calcoord.dat"), "");
}

TEST_F(MapConvertDialogTest, KeepsScalesAndDegreeMinuteInputsInTheJobsSettingsFile) {
    Run([&](CDialog &d) {
        EXPECT_EQ(ShownText(d, IDC_MAP_NAME), CString(L"MAP"));
        EXPECT_EQ(ShownText(d, IDC_MAP_LAT_SCALE_MM), CString());
        Type(d, {L"1", L"3", L"2", L"4.5", L"30.25", L"7", L"117.10", L"8"});
    });
    EXPECT_EQ(root.ReadFile("Project/job1/maptrans"),
              "[strBSetMM]1\r\n[strBSetS]3\r\n[strLSetMM]2\r\n[strLSetS]4.5\r\n"
              "[strInputBDM]30.25\r\n[strInputLDM]117.10\r\n");
    Run([&](CDialog &d) {
        EXPECT_EQ(ShownText(d, IDC_MAP_LAT_SCALE_MM), CString(L"1"));
        EXPECT_EQ(ShownText(d, IDC_MAP_LAT_SCALE_SECONDS), CString(L"3"));
        EXPECT_EQ(ShownText(d, IDC_MAP_LON_SCALE_MM), CString(L"2"));
        EXPECT_EQ(ShownText(d, IDC_MAP_LON_SCALE_SECONDS), CString(L"4.5"));
        EXPECT_EQ(ShownText(d, IDC_MAP_LAT_DM), CString(L"30.25"));
        EXPECT_EQ(ShownText(d, IDC_MAP_LON_DM), CString(L"117.10"));
        EXPECT_EQ(ShownText(d, IDC_MAP_LAT_OFFSET_MM), CString()); // offsets are not kept
        EXPECT_EQ(ShownText(d, IDC_MAP_LON_OFFSET_MM), CString());
    });
}

TEST_F(MapConvertDialogTest, AGarbledSettingsFileLeavesTheFieldsAsConstructed) {
    const char garbled[] = "\x00\xff[strBSetMM]\x01\x02[strLSetS";
    root.WriteFile("Project/job1/maptrans", std::string(garbled, sizeof garbled - 1));
    Run([&](CDialog &d) {
        EXPECT_EQ(ShownText(d, IDC_MAP_LAT_SCALE_MM), CString());
        EXPECT_EQ(ShownText(d, IDC_MAP_LON_SCALE_SECONDS), CString());
        EXPECT_EQ(ShownText(d, IDC_MAP_NAME), CString(L"MAP"));
        EXPECT_TRUE(boxes.Shown().empty());
    });
}

TEST_F(MapConvertDialogTest, StoringTwiceAppendsALineToEachLibrary) {
    root.WriteFile("Project/job1/result/calcoord.dat", "K1,10.000,20.000,30.000,old\r\n");
    host.record.szdCenter = 117.0; // the first reading of the projection test
    Run([&](CDialog &d) {
        Type(d, {L"1", L"3", L"1", L"4.5", L"30.25", L"0", L"117.10", L"20"});
        Click(d, IDC_MAP_CONVERT);
        TypeText(d, IDC_MAP_ATTRIBUTE, L"电杆");
        Click(d, IDC_MAP_STORE);
        TypeText(d, IDC_MAP_NAME, L"MAP2");
        Click(d, IDC_MAP_STORE);
        platform::testing::SaveSnapshot(d, L"map-convert.png");
    });
    const std::string attribute = platform::ToGbk(L"电杆");
    EXPECT_EQ(root.ReadFile("Project/job1/job1.lib"), "0,MAP,3366378.796,518415.787,0.0," + attribute +
                                                          "\r\n" + "0,MAP2,3366378.796,518415.787,0.0," +
                                                          attribute + "\r\n");
    EXPECT_EQ(root.ReadFile("Project/job1/result/calcoord.dat"),
              "K1,10.000,20.000,30.000,old\r\nMAP,3366378.796,518415.787,0.0," + attribute + "\r\n" +
                  "MAP2,3366378.796,518415.787,0.0," + attribute + "\r\n");
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"数据保存完毕！"));
    EXPECT_EQ(boxes.Shown()[1].text, CString(L"数据保存完毕！"));
}

TEST_F(MapConvertDialogTest, StoringBeforeConvertingWritesNothing) {
    Run([&](CDialog &d) { Click(d, IDC_MAP_STORE); });
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"请计算后再保存坐标"));
    EXPECT_EQ(root.ReadFile("Project/job1/job1.lib"), "");
    EXPECT_EQ(root.ReadFile("Project/job1/result/calcoord.dat"), "");
}

TEST_F(MapConvertDialogTest, ALibraryThatCannotBeReadIsReportedAndNothingIsWritten) {
    root.MakeFolder("Project/job1/result/calcoord.dat"); // a folder where the library file belongs
    Run([&](CDialog &d) {
        Type(d, {L"1", L"3", L"1", L"4.5", L"30.25", L"0", L"117.10", L"20"});
        Click(d, IDC_MAP_CONVERT);
        Click(d, IDC_MAP_STORE);
    });
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"打开文件失败!"));
    EXPECT_FALSE(std::filesystem::exists(root.HostPath("Project/job1/job1.lib")));
}

TEST_F(MapConvertDialogTest, ANameTheLibraryLineCannotHoldIsRefusedAndNothingIsWritten) {
    host.record.szdCenter = 117.0;
    Run([&](CDialog &d) {
        Type(d, {L"1", L"3", L"1", L"4.5", L"30.25", L"0", L"117.10", L"20"});
        Click(d, IDC_MAP_CONVERT);
        TypeText(d, IDC_MAP_NAME, CString(L'点', 150)); // 300 bytes in code page 936
        Click(d, IDC_MAP_STORE);
    });
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"点名或编码过长，测量数据文件的一行存不下，请缩短!"));
    EXPECT_EQ(root.ReadFile("Project/job1/result/calcoord.dat"), "");
    EXPECT_EQ(root.ReadFile("Project/job1/job1.lib"), "");
}

} // namespace
