// The coordinate conversion tool driven through its own controls: conversions in both directions against
// PROJ, the files it appends to, refused input, and the point library pick.
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/CCoordConvertDlg.h"
#include "platform/Numbers.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/geodesy_ui/ToolDialogFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using Dlg = CCoordConvertDlg;
using platform::testing::Click;
using platform::testing::TypeText;

// Ways back from the grid, in degrees: PROJ's 0.1 mm (about 1e-9 degrees), and the first-order inverse of
// the seven parameters (about 3 mm here).
constexpr double kProjectionBack = 3e-9;
constexpr double kSevenParametersBack = 4e-8;

// One point in both coordinate systems. The grid values come from PROJ 9.1.1 (commands with each row).
struct ConversionCase {
    const char *name;
    void (*setRecord)(CCoordSysParam &);
    const wchar_t *B, *L; // packed dd.mmss as typed
    double H;
    double x, y, h;      // x north, y east
    double degB, degL;   // the same latitude and longitude in decimal degrees
    double degTolerance; // of the way back from the grid
};

const ConversionCase kCases[] = {
    // echo "114.31541666666667 30.591145277777778" | proj -f %.4f +proj=tmerc +lat_0=0 +lon_0=114 +k=1
    //      +x_0=500000 +y_0=0 +a=6378245 +rf=298.3
    {"projection only", [](CCoordSysParam &r) { r.szdCenter = 114.0; }, L"30.3528123", L"114.18555", 12.5,
     3385748.7867, 530251.9739, 12.5, 30.591145277777778, 114.31541666666667, kProjectionBack},
    // echo "117.74201388888889 36.202083333333334" | proj -f %.4f +proj=tmerc +lat_0=20 +lon_0=117 +k=0.9999
    //      +x_0=500000 +y_0=-1000000 +a=6378140 +rf=298.257
    {"false northing, scale and origin latitude",
     [](CCoordSysParam &r) {
         r.nCoord = 1;
         r.szdDa = 6378140.0;
         r.szdDf = 298.257;
         r.szdCenter = 117.0;
         r.szlTx = -1000000;
         r.szdTk = 0.9999;
         r.szdTlon = 20.0;
     },
     L"36.120750", L"117.443125", -3.25, 795676.2407, 566725.5320, -3.25, 36.202083333333334,
     117.74201388888889, kProjectionBack},
    // echo "113.93568083333334 22.537719166666666 45.678" | cct -d 4 +proj=pipeline +step +proj=cart
    //      +ellps=WGS84 +step +proj=helmert +x=-12.5 +y=135.8 +z=70.25 +rx=0.8 +ry=-1.6 +rz=2.4 +s=4.5
    //      +convention=coordinate_frame +step +inv +proj=cart +a=6378245 +rf=298.3 +step +proj=tmerc
    //      +lat_0=0 +lon_0=114 +k=1 +x_0=500000 +y_0=0 +a=6378245 +rf=298.3
    {"seven parameters",
     [](CCoordSysParam &r) {
         r.szdCenter = 114.0;
         r.nSevenPar = 1;
         r.szddx = -12.5;
         r.szddy = 135.8;
         r.szddz = 70.25;
         r.szdWx = 0.8 * geodesy::kRadPerArcSec;
         r.szdWy = -1.6 * geodesy::kRadPerArcSec;
         r.szdWz = 2.4 * geodesy::kRadPerArcSec;
         r.szddK = 4.5 * geodesy::kPerPpm;
     },
     L"22.3215789", L"113.5608451", 45.678, 2493401.0095, 493250.1907, 112.2172, 22.537719166666666,
     113.93568083333334, kSevenParametersBack},
    // The four parameters as an affine step on (east, north): s11 = s22 = k cos a, s12 = -s21 = k sin a.
    // echo "114.31541666666667 30.591145277777778 0" | cct -d 4 +proj=pipeline +step +proj=tmerc +lat_0=0
    //      +lon_0=114 +k=1 +x_0=500000 +y_0=0 +a=6378245 +rf=298.3 +step +proj=affine +xoff=-80.25
    //      +yoff=120.5 +s11=1.0000119998875 +s12=1.50001799994375e-05 +s21=-1.50001799994375e-05
    //      +s22=1.0000119998875
    {"four parameters",
     [](CCoordSysParam &r) {
         r.szdCenter = 114.0;
         r.nDifang = 1;
         r.szdCx1 = 120.5;
         r.szdCy1 = -80.25;
         r.szdCa1 = 1.5e-5;
         r.szdCk1 = 1.000012;
     },
     L"30.3528123", L"114.18555", 12.5, 3385901.9615, 530228.8737, 12.5, 30.591145277777778,
     114.31541666666667, kProjectionBack},
};

// Millimetre rounding of the shown grid values, PROJ's 0.1 mm, and the linearised seven parameters
// (about 0.6 mm against the exact Helmert transformation).
constexpr double kGridTolerance = 0.0015;

// Packed degrees dd.mmss to decimal degrees (non-negative values).
double PackedToDegrees(double packed) {
    const double d = std::floor(packed);
    const double minutesAndSeconds = (packed - d) * 100.0;
    const double m = std::floor(minutesAndSeconds + 1e-9);
    const double s = (minutesAndSeconds - m) * 100.0;
    return d + m / 60.0 + s / 3600.0;
}

double ShownNumber(CDialog &dlg, int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    double value = 0.0;
    EXPECT_TRUE(platform::ParseDouble(text.str(), value)) << text.str().size();
    return value;
}

// Geodetic in: converts the first case's point.
void ConvertGeodetic(CDialog &dlg) {
    Click(dlg, Dlg::IDC_GEODETIC_INPUT);
    TypeText(dlg, Dlg::IDC_INPUT_FIRST, kCases[0].B);
    TypeText(dlg, Dlg::IDC_INPUT_SECOND, kCases[0].L);
    TypeText(dlg, Dlg::IDC_INPUT_HEIGHT, L"12.5");
    Click(dlg, Dlg::IDC_CONVERT);
}

using CoordConvertDlgTest = ToolDialogFixture<Dlg>;

TEST_F(CoordConvertDlgTest, GeodeticInputGivesPROJsGridToTheMillimetre) {
    for (const ConversionCase &c : kCases) {
        SCOPED_TRACE(c.name);
        host.record = CCoordSysParam();
        c.setRecord(host.record);
        Run([&](CDialog &dlg) {
            Click(dlg, Dlg::IDC_GEODETIC_INPUT);
            TypeText(dlg, Dlg::IDC_INPUT_FIRST, c.B);
            TypeText(dlg, Dlg::IDC_INPUT_SECOND, c.L);
            TypeText(dlg, Dlg::IDC_INPUT_HEIGHT, FormatString(L"%.3f", c.H));
            Click(dlg, Dlg::IDC_CONVERT);
            EXPECT_NEAR(ShownNumber(dlg, Dlg::IDC_RESULT_FIRST), c.x, kGridTolerance);
            EXPECT_NEAR(ShownNumber(dlg, Dlg::IDC_RESULT_SECOND), c.y, kGridTolerance);
            EXPECT_NEAR(ShownNumber(dlg, Dlg::IDC_RESULT_HEIGHT), c.h, kGridTolerance);
            // Shown to the millimetre.
            const double x = ShownNumber(dlg, Dlg::IDC_RESULT_FIRST);
            EXPECT_EQ(x, std::round(x * 1000.0) / 1000.0);
        });
    }
}

TEST_F(CoordConvertDlgTest, GridInputGivesPROJsLatitudeAndLongitudeAsPackedDegrees) {
    for (const ConversionCase &c : kCases) {
        SCOPED_TRACE(c.name);
        host.record = CCoordSysParam();
        c.setRecord(host.record);
        Run([&](CDialog &dlg) {
            TypeText(dlg, Dlg::IDC_INPUT_FIRST, FormatString(L"%.4f", c.x));
            TypeText(dlg, Dlg::IDC_INPUT_SECOND, FormatString(L"%.4f", c.y));
            TypeText(dlg, Dlg::IDC_INPUT_HEIGHT, FormatString(L"%.4f", c.h));
            Click(dlg, Dlg::IDC_CONVERT);
            EXPECT_NEAR(PackedToDegrees(ShownNumber(dlg, Dlg::IDC_RESULT_FIRST)), c.degB, c.degTolerance);
            EXPECT_NEAR(PackedToDegrees(ShownNumber(dlg, Dlg::IDC_RESULT_SECOND)), c.degL, c.degTolerance);
            EXPECT_NEAR(ShownNumber(dlg, Dlg::IDC_RESULT_HEIGHT), c.H, kGridTolerance);
        });
    }
}

TEST_F(CoordConvertDlgTest, LabelsFollowTheInputSystem) {
    Run([](CDialog &dlg) {
        const int labels[] = {Dlg::IDC_INPUT_FIRST_LABEL, Dlg::IDC_INPUT_SECOND_LABEL,
                              Dlg::IDC_RESULT_FIRST_LABEL, Dlg::IDC_RESULT_SECOND_LABEL};
        const auto shown = [&] {
            CString all;
            for (int id : labels)
                all += ShownText(dlg, id);
            return all;
        };
        EXPECT_EQ(shown(), L"XYBL");
        Click(dlg, Dlg::IDC_GEODETIC_INPUT);
        EXPECT_EQ(shown(), L"BLXY");
        Click(dlg, Dlg::IDC_PLANE_INPUT);
        EXPECT_EQ(shown(), L"XYBL");
        platform::testing::SaveSnapshot(dlg, L"coord-convert-dialog.png");
    });
}

TEST_F(CoordConvertDlgTest, GridResultsAreAppendedToTheResultFileAndTheJobsLibraryWithHeightZero) {
    host.record.szdCenter = 114.0;
    Run([](CDialog &dlg) {
        ConvertGeodetic(dlg);
        TypeText(dlg, Dlg::IDC_NAME, L"控制点1");
        Click(dlg, Dlg::IDC_SAVE_RESULT);
        Click(dlg, Dlg::IDC_SAVE_RESULT);
    });
    const std::string name = "\xbf\xd8\xd6\xc6\xb5\xe3"
                             "1"; // "控制点1" in code page 936
    const std::string line = name + ",3385748.787,530251.974,0.0,00000000\r\n";
    EXPECT_EQ(root.ReadFile("Project/job1/result/calcoord.dat"), line + line);
    EXPECT_EQ(root.ReadFile("Project/job1/job1.lib"), "0," + line + "0," + line);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, L"数据保存完毕！");
}

TEST_F(CoordConvertDlgTest, GeodeticResultsAreAppendedAsPackedDegreesToTheRtkFileAndTheWgsLibrary) {
    host.record.szdCenter = 114.0;
    Run([](CDialog &dlg) {
        // The grid the geodetic case above gives, back to latitude and longitude.
        TypeText(dlg, Dlg::IDC_INPUT_FIRST, L"3385748.787");
        TypeText(dlg, Dlg::IDC_INPUT_SECOND, L"530251.974");
        TypeText(dlg, Dlg::IDC_INPUT_HEIGHT, L"99.5");
        Click(dlg, Dlg::IDC_CONVERT);
        TypeText(dlg, Dlg::IDC_CODE, L"JD");
        Click(dlg, Dlg::IDC_SAVE_RESULT);
    });
    const std::string line = root.ReadFile("Project/job1/result/calcoord.RTK");
    EXPECT_EQ(root.ReadFile("Project/job1/job1.WGS"), line);
    ASSERT_EQ(line.rfind("EndP,30.35281", 0), 0u) << line;
    EXPECT_NE(line.find(",114.185"), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - 9), ",0.0,JD\r\n") << line;
    // Ten decimals of packed degrees, within a millimetre of the point (1e-8 degree).
    const std::size_t comma = line.find(',', 5);
    EXPECT_NEAR(PackedToDegrees(std::atof(line.c_str() + 5)), PackedToDegrees(30.3528123), 1e-8);
    EXPECT_NEAR(PackedToDegrees(std::atof(line.c_str() + comma + 1)), PackedToDegrees(114.18555), 1e-8);
}

// The results are saved only as the conversion of the input shown: saved with nothing converted, after an
// input, the input system or a result was changed, nothing is written and the tool says to compute first
// (the surveyor who typed a new X and pressed 保存结果 got the old X's result under a new name); the name
// and the code are no input and may change.
TEST_F(CoordConvertDlgTest, NothingIsSavedForAnInputTheResultsWereNotConvertedFrom) {
    host.record.szdCenter = 114.0;
    const struct {
        const char *what;
        int field;
        const wchar_t *text; // null: the radio tapped
    } changes[] = {
        {"the latitude", Dlg::IDC_INPUT_FIRST, L"30.3528124"},
        {"the height", Dlg::IDC_INPUT_HEIGHT, L"13"},
        {"a result", Dlg::IDC_RESULT_FIRST, L"30.3"},
        {"the input system", Dlg::IDC_GEODETIC_INPUT, nullptr},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        Run([&](CDialog &dlg) {
            TypeText(dlg, Dlg::IDC_INPUT_FIRST, L"30.3528123");
            TypeText(dlg, Dlg::IDC_INPUT_SECOND, L"114.18555");
            Click(dlg, Dlg::IDC_SAVE_RESULT); // nothing converted yet
            ConvertGeodetic(dlg);
            if (c.text)
                TypeText(dlg, c.field, c.text);
            else
                Click(dlg, Dlg::IDC_PLANE_INPUT);
            Click(dlg, Dlg::IDC_SAVE_RESULT);
        });
        EXPECT_EQ(root.ReadFile("Project/job1/result/calcoord.dat"), "");
        EXPECT_EQ(root.ReadFile("Project/job1/job1.lib"), "");
        std::vector<CString> shown;
        for (const auto &box : boxes.Shown())
            shown.push_back(box.text);
        EXPECT_EQ(shown, (std::vector<CString>{L"请计算后再保存坐标", L"请计算后再保存坐标"}));
    }
    Run([&](CDialog &dlg) {
        ConvertGeodetic(dlg);
        TypeText(dlg, Dlg::IDC_NAME, L"K9");
        TypeText(dlg, Dlg::IDC_CODE, L"JD");
        Click(dlg, Dlg::IDC_SAVE_RESULT);
    });
    EXPECT_EQ(root.ReadFile("Project/job1/result/calcoord.dat"), "K9,3385748.787,530251.974,0.0,JD\r\n");
}

// An input no point can have is refused where it is typed, with the class library's message and the focus:
// a latitude beyond 90 or a longitude beyond 180 degrees, minutes or seconds of 60 or more, a grid
// coordinate or height beyond any map (its conversion would show and save "inf" or a place no map holds).
TEST_F(CoordConvertDlgTest, AnInputNoPointCanHaveIsRefusedAndNothingIsConverted) {
    host.record.szdCenter = 114.0;
    const struct {
        int system, field;
        const wchar_t *text, *refusal;
    } cases[] = {
        {Dlg::IDC_GEODETIC_INPUT, Dlg::IDC_INPUT_FIRST, L"95", L"请输入一个介于 -90 和 90 之间的数。"},
        {Dlg::IDC_GEODETIC_INPUT, Dlg::IDC_INPUT_SECOND, L"400", L"请输入一个介于 -180 和 180 之间的数。"},
        {Dlg::IDC_GEODETIC_INPUT, Dlg::IDC_INPUT_FIRST, L"30.75", L"输入格式:dd.mmssssss"},
        {Dlg::IDC_GEODETIC_INPUT, Dlg::IDC_INPUT_HEIGHT, L"1e39",
         L"请输入一个介于 -1000000000 和 1000000000 之间的数。"},
        {Dlg::IDC_PLANE_INPUT, Dlg::IDC_INPUT_FIRST, L"4.4e12",
         L"请输入一个介于 -1000000000 和 1000000000 之间的数。"},
        {Dlg::IDC_PLANE_INPUT, Dlg::IDC_INPUT_SECOND, L"", L"请输入一个数字。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.text));
        boxes.Clear();
        Run([&](CDialog &dlg) {
            Click(dlg, c.system);
            TypeText(dlg, Dlg::IDC_INPUT_FIRST,
                     c.system == Dlg::IDC_PLANE_INPUT ? L"3385748.787" : L"30.3528123");
            TypeText(dlg, Dlg::IDC_INPUT_SECOND,
                     c.system == Dlg::IDC_PLANE_INPUT ? L"530251.974" : L"114.18555");
            TypeText(dlg, c.field, c.text);
            Click(dlg, Dlg::IDC_CONVERT);
            EXPECT_EQ(ShownText(dlg, Dlg::IDC_RESULT_FIRST), L"");
            EXPECT_EQ(dlg.GetFocus(), dlg.GetDlgItem(c.field));
        });
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, c.refusal);
    }
}

TEST_F(CoordConvertDlgTest, ATextThatIsNotANumberIsRefusedAndLeavesNoResultToSave) {
    host.record.szdCenter = 114.0;
    Run([&](CDialog &dlg) {
        ConvertGeodetic(dlg);
        boxes.Clear();
        TypeText(dlg, Dlg::IDC_INPUT_FIRST, L"30.35x");
        Click(dlg, Dlg::IDC_CONVERT);
        EXPECT_EQ(ShownText(dlg, Dlg::IDC_RESULT_FIRST), L"");
        TypeText(dlg, Dlg::IDC_INPUT_FIRST, L"30.3528123");
        TypeText(dlg, Dlg::IDC_RESULT_HEIGHT, L"");
        Click(dlg, Dlg::IDC_SAVE_RESULT);
    });
    const auto shown = boxes.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, L"请输入一个数字。");
    EXPECT_EQ(shown[1].text, L"请计算后再保存坐标");
    EXPECT_EQ(root.ReadFile("Project/job1/result/calcoord.dat"), "");
    EXPECT_EQ(root.ReadFile("Project/job1/job1.lib"), "");
}

TEST_F(CoordConvertDlgTest, AnUnusableCoordinateSystemIsReportedAndLeavesNoResult) {
    host.record.szdDf = 0.0; // a broken ".par": no ellipsoid
    Run([](CDialog &dlg) {
        for (int input : {Dlg::IDC_GEODETIC_INPUT, Dlg::IDC_PLANE_INPUT}) {
            Click(dlg, input);
            TypeText(dlg, Dlg::IDC_INPUT_FIRST, L"30.3");
            TypeText(dlg, Dlg::IDC_RESULT_FIRST, L"7");
            Click(dlg, Dlg::IDC_CONVERT);
            EXPECT_EQ(ShownText(dlg, Dlg::IDC_RESULT_FIRST), L"");
        }
    });
    const auto shown = boxes.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, L"转换失败！");
    EXPECT_EQ(shown[1].text, L"转换失败！");
}

TEST_F(CoordConvertDlgTest, AResultFolderThatCannotBeWrittenIsReportedNotConfirmed) {
    host.resultFolder = L"\\Project\\missing\\result\\";
    host.record.szdCenter = 114.0;
    Run([](CDialog &dlg) {
        ConvertGeodetic(dlg);
        Click(dlg, Dlg::IDC_SAVE_RESULT);
    });
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, L"打开文件失败!");
}

TEST_F(CoordConvertDlgTest, PickTakesLatitudeAndLongitudeFromTheGeodeticLibraryOnly) {
    host.libraries = true;
    host.picks.push_back({L"K7", L"30.1234567", L"114.5", L"88.8", L"XX"});
    Run([](CDialog &dlg) {
        Click(dlg, Dlg::IDC_GEODETIC_INPUT);
        TypeText(dlg, Dlg::IDC_INPUT_HEIGHT, L"3");
        Click(dlg, Dlg::IDC_PICK);
        EXPECT_EQ(ShownText(dlg, Dlg::IDC_INPUT_FIRST), L"30.1234567");
        EXPECT_EQ(ShownText(dlg, Dlg::IDC_INPUT_SECOND), L"114.5");
        EXPECT_EQ(ShownText(dlg, Dlg::IDC_INPUT_HEIGHT), L"3");
        EXPECT_EQ(ShownText(dlg, Dlg::IDC_NAME), L"EndP");
        EXPECT_EQ(ShownText(dlg, Dlg::IDC_CODE), L"00000000");
        // Grid input picks from the coordinate library; a cancelled library changes nothing.
        Click(dlg, Dlg::IDC_PLANE_INPUT);
        Click(dlg, Dlg::IDC_PICK);
        EXPECT_EQ(ShownText(dlg, Dlg::IDC_INPUT_FIRST), L"30.1234567");
    });
    EXPECT_EQ(host.librariesOpened, (std::vector<PointLibrary>{PointLibrary::Geodetic, PointLibrary::Grid}));
}

TEST_F(CoordConvertDlgTest, PickButtonIsDisabledWithoutPointLibraries) {
    Run([](CDialog &dlg) {
        ASSERT_NE(dlg.GetDlgItem(Dlg::IDC_PICK), nullptr);
        EXPECT_FALSE(dlg.GetDlgItem(Dlg::IDC_PICK)->IsWindowEnabled());
    });
    EXPECT_TRUE(host.librariesOpened.empty());
}

} // namespace
