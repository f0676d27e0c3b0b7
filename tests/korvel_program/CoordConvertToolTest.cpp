// The coordinate conversion tool from Korvel's menu: all nine combinations of geodetic, earth-centred and
// plane coordinates against PROJ, on a job with seven and four parameters switched on; the result lines
// saved to the job's coordinate libraries, and empty input refused.
#include "KorvelProgramTest.h"
#include "KorvelTestJobs.h"
#include "korvel/coordsys/CCoordConvertToolDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

namespace {
namespace coord_convert_tool_test {

using korvel_test::KorvelProgram;
using Tool = CCoordConvertToolDlg;

// The job: korvel_test::SevenAndFourParameterJob.

double PackedToDegrees(double packed) {
    const double d = std::floor(packed);
    const double ms = (packed - d) * 100.0;
    const double m = std::floor(ms + 1e-9);
    return d + m / 60.0 + (ms - m) * 100.0 / 3600.0;
}

struct Case {
    int from, to;
    const wchar_t *in[3];
    double out[3]; // geodetic: longitude and latitude swapped back to B, L in degrees
};

// Expected values by PROJ 9 cct (pipelines in the comments; K = +a=6378245 +rf=298.3, T = the job's
// +proj=tmerc +lon_0=114 +x_0=500000 on K, H and A the steps above). Plane values are printed east, north
// by PROJ and listed here north, east.
const Case kCases[] = {
    // cart WGS84 | H | inv cart K
    {Tool::Geodetic,
     Tool::Geodetic,
     {L"22.3215789", L"113.5608451", L"45.678"},
     {22.5378171540, 113.9343850603, 112.217}},
    // cart K
    {Tool::Geodetic,
     Tool::Space,
     {L"22.3215789", L"113.5608451", L"45.678"},
     {-2391285.2348, 5387182.0114, 2429576.2428}},
    // cart WGS84 | H | inv cart K | T | A
    {Tool::Geodetic,
     Tool::Plane,
     {L"22.3215789", L"113.5608451", L"45.678"},
     {2493544.0312, 493213.2611, 112.217}},
    // inv cart K
    {Tool::Space,
     Tool::Geodetic,
     {L"-2391244.913", L"5387091.173", L"2429532.931"},
     {22.5377019158, 113.9356808327, -62.718}},
    // H
    {Tool::Space,
     Tool::Space,
     {L"-2391244.913", L"5387091.173", L"2429532.931"},
     {-2391186.6457, 5387288.4614, 2429611.7689}},
    // inv cart K | cart WGS84 | H | inv cart K | T | A
    {Tool::Space,
     Tool::Plane,
     {L"-2391244.913", L"5387091.173", L"2429532.931"},
     {2493542.1211, 493213.2594, 3.821}},
    // inv A | inv T | cart K | inv H | inv cart WGS84
    {Tool::Plane,
     Tool::Geodetic,
     {L"2493544.031", L"493213.261", L"112.217"},
     {22.5377191678, 113.9356808325, 45.679}},
    // inv A | inv T | cart K | inv H | inv cart WGS84 | cart K
    {Tool::Plane,
     Tool::Space,
     {L"2493544.031", L"493213.261", L"112.217"},
     {-2391285.2351, 5387182.0123, 2429576.2433}},
    // A
    {Tool::Plane,
     Tool::Plane,
     {L"2493544.031", L"493213.261", L"112.217"},
     {2493687.0550, 493176.3331, 112.217}},
};

// Millimetre rounding of the shown values and the linearised inverse of the seven parameters (about a
// millimetre); the packed seconds are shown to 1e-4" (3 mm).
constexpr double kMetres = 0.003;
constexpr double kDegrees = 5e-8;

const UINT kInputRadio[] = {IDC_CONV_IN_GEODETIC, IDC_CONV_IN_SPACE, IDC_CONV_IN_PLANE};
const UINT kOutputRadio[] = {IDC_CONV_OUT_GEODETIC, IDC_CONV_OUT_SPACE, IDC_CONV_OUT_PLANE};
const UINT kInputs[] = {IDC_CONV_IN_1, IDC_CONV_IN_2, IDC_CONV_IN_3};
const UINT kOutputs[] = {IDC_CONV_OUT_1, IDC_CONV_OUT_2, IDC_CONV_OUT_3};

CString Text(CWnd &dlg, UINT id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
}

// One point converted in the open tool: the kinds chosen, the values typed, 转换 pressed; the three values
// it shows.
std::array<double, 3> Convert(CDialog &dlg, int from, int to, const wchar_t *const in[3]) {
    platform::testing::Click(dlg, kInputRadio[from]);
    platform::testing::Click(dlg, kOutputRadio[to]);
    for (int i = 0; i < 3; ++i)
        platform::testing::TypeText(dlg, kInputs[i], in[i]);
    platform::testing::Click(dlg, IDC_CONV_CONVERT);
    std::array<double, 3> shown{};
    for (int i = 0; i < 3; ++i)
        shown[std::size_t(i)] = std::wcstod(Text(dlg, kOutputs[i]).GetString(), nullptr);
    return shown;
}

TEST_F(KorvelProgram, TheCoordinateConversionToolConvertsAllNineWaysAndSavesItsResults) {
    korvel_test::SevenAndFourParameterJob(m_frame->m_coordParam);
    m_frame->ApplyCoordSysParams();
    platform::testing::ModalDriver driver;
    CString labels;
    CString planeLines; // what the plane results showed, as the library should hold them
    driver.When(IDD_COORD_CONVERT_TOOL, [&](CDialog &dlg) {
        EXPECT_EQ(Text(dlg, IDC_CONV_NAME), CString(L"ConvPt"));
        // Nothing typed: refused.
        platform::testing::Click(dlg, IDC_CONV_CONVERT);
        EXPECT_EQ(Text(dlg, IDC_CONV_OUT_1), CString());
        for (const Case &c : kCases) {
            const std::string what = "from " + std::to_string(c.from) + " to " + std::to_string(c.to);
            const std::array<double, 3> shown = Convert(dlg, c.from, c.to, c.in);
            if (c.to == Tool::Geodetic) {
                EXPECT_NEAR(PackedToDegrees(shown[0]), c.out[0], kDegrees) << what;
                EXPECT_NEAR(PackedToDegrees(shown[1]), c.out[1], kDegrees) << what;
                EXPECT_NEAR(shown[2], c.out[2], kMetres) << what;
            } else {
                for (int i = 0; i < 3; ++i)
                    EXPECT_NEAR(shown[std::size_t(i)], c.out[i], kMetres) << what << " value " << i;
            }
            if (c.from == Tool::Plane && c.to == Tool::Geodetic)
                labels = Text(dlg, IDC_CONV_IN_LABEL_1) + Text(dlg, IDC_CONV_OUT_LABEL_3);
            // Saving: plane and geodetic results go to the job's libraries, earth-centred ones nowhere.
            if (c.to == Tool::Plane)
                planeLines += L"ConvPt," + Text(dlg, kOutputs[0]) + L"," + Text(dlg, kOutputs[1]) + L"," +
                              Text(dlg, kOutputs[2]) + L",00000000\r\n";
            m_boxes->Clear();
            platform::testing::Click(dlg, IDC_CONV_SAVE);
            EXPECT_EQ(m_boxes->Shown().size(), c.to == Tool::Space ? 0u : 1u) << what;
        }
        dlg.EndDialog(IDOK);
    });
    EXPECT_TRUE(Choose(ID_COORD_CONVERT));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(labels, CString(L"x:H:"));
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/result/calcoord.xyh"), platform::ToGbk(planeLines));
    EXPECT_EQ(planeLines.Left(47), CString(L"ConvPt,2493544.031,493213.261,112.217,00000000\r"));
    const std::string geodetic = m_root.ReadFile("SystemCF/Jobs/vemla/result/calcoord.blh");
    EXPECT_EQ(std::count(geodetic.begin(), geodetic.end(), '\n'), 3) << geodetic;
    EXPECT_EQ(geodetic.rfind("ConvPt,22.32", 0), 0u) << geodetic;
}

// With a calibration shift and a height surface the tool's plane coordinates are the job's own grid, the
// one a position is shown and stored in: the PROJ values above plus the shift, less the surface at the
// shifted position (by hand); typed back, that grid gives the receiver's position again.
TEST_F(KorvelProgram, TheConversionToolsPlaneIsTheGridPositionsAreShownAndStoredIn) {
    korvel::CCoordSysParam &p = m_frame->m_coordParam;
    korvel_test::SevenAndFourParameterJob(p);
    p.szdAdjustX = 30.0;
    p.szdAdjustY = -20.0;
    p.szdAdjustH = 5.0;
    p.nNiheMode = 1;
    p.szdNiheA0 = 0.25;
    p.szdNiheA1 = 2e-3;
    p.szdNiheA2 = -1e-3;
    p.szdNiheX0 = 2493500.0;
    p.szdNiheY0 = 493200.0;
    m_frame->ApplyCoordSysParams();
    auto grid = [](const double plane[3]) {
        const double x = plane[0] + 30.0, y = plane[1] - 20.0;
        return std::array<double, 3>{
            x, y, plane[2] + 5.0 - (0.25 + 2e-3 * (x - 2493500.0) - 1e-3 * (y - 493200.0))};
    };
    const Case &geodeticToPlane = kCases[2], &spaceToPlane = kCases[5], &planeToSpace = kCases[7];
    const std::array<double, 3> forward = grid(geodeticToPlane.out);
    wchar_t typed[3][32];
    for (int i = 0; i < 3; ++i)
        std::swprintf(typed[i], 32, L"%.3f", forward[std::size_t(i)]);
    const wchar_t *const typedGrid[3] = {typed[0], typed[1], typed[2]};
    const double latitude = PackedToDegrees(22.3215789), longitude = PackedToDegrees(113.5608451);
    const struct {
        int from, to;
        const wchar_t *const *in;
        std::array<double, 3> out; // geodetic: degrees
    } cases[] = {
        {Tool::Geodetic, Tool::Plane, geodeticToPlane.in, forward},
        {Tool::Space, Tool::Plane, spaceToPlane.in, grid(spaceToPlane.out)},
        {Tool::Plane, Tool::Geodetic, typedGrid, {latitude, longitude, 45.678}},
        {Tool::Plane,
         Tool::Space,
         typedGrid,
         {planeToSpace.out[0], planeToSpace.out[1], planeToSpace.out[2]}},
    };
    // The receiver at the typed position: the grid it shows and stores.
    CReceiverState &live = m_frame->GetReceiverState();
    live.dLat = latitude;
    live.dLon = longitude;
    live.dHgt = 45.678;
    m_frame->ComputeGridPosition(live);
    platform::testing::ModalDriver driver;
    driver.When(IDD_COORD_CONVERT_TOOL, [&](CDialog &dlg) {
        for (const auto &c : cases) {
            const std::string what = "from " + std::to_string(c.from) + " to " + std::to_string(c.to);
            std::array<double, 3> shown = Convert(dlg, c.from, c.to, c.in);
            if (c.to == Tool::Geodetic) {
                EXPECT_NEAR(PackedToDegrees(shown[0]), c.out[0], kDegrees) << what;
                EXPECT_NEAR(PackedToDegrees(shown[1]), c.out[1], kDegrees) << what;
                EXPECT_NEAR(shown[2], c.out[2], kMetres) << what;
            } else {
                for (std::size_t i = 0; i < 3; ++i)
                    EXPECT_NEAR(shown[i], c.out[i], kMetres) << what << " value " << i;
            }
            if (c.from == Tool::Geodetic) {
                EXPECT_NEAR(shown[0], live.dX, kMetres);
                EXPECT_NEAR(shown[1], live.dY, kMetres);
                EXPECT_NEAR(shown[2], live.dH, kMetres);
            }
        }
        dlg.EndDialog(IDOK);
    });
    EXPECT_TRUE(Choose(ID_COORD_CONVERT));
    EXPECT_TRUE(driver.Unexpected().empty());
}

TEST_F(KorvelProgram, TheConversionToolRefusesEmptyInput) {
    platform::testing::ModalDriver driver;
    driver.When(IDD_COORD_CONVERT_TOOL, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_CONV_IN_1, L"22.3");
        platform::testing::Click(dlg, IDC_CONV_CONVERT);
        dlg.EndDialog(IDOK);
    });
    EXPECT_TRUE(Choose(ID_COORD_CONVERT));
    ASSERT_EQ(m_boxes->Shown().size(), 1u);
    EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"请输入数据"));
}

// An input no coordinate of any kind can be ("inf", "nan", a number beyond the double range, or one
// beyond any grid: an exponent typed wrong) is refused with the message for a number that is not one: the
// outputs stay empty, and 保存 writes no row of "inf" or "nan" into the result file.
TEST_F(KorvelProgram, TheConversionToolRefusesANumberNoCoordinateCanBe) {
    const std::string file = "SystemCF/Jobs/vemla/result/calcoord.xyh";
    const wchar_t *const typed[] = {L"inf", L"nan", L"-1e999", L"1e308", L"-2e9"};
    for (int field = 0; field < 3; ++field)
        for (const wchar_t *far : typed) {
            SCOPED_TRACE(platform::ToUtf8(far));
            m_root.WriteFile(file, "");
            m_boxes->Clear();
            const wchar_t *in[3] = {L"2500000", L"500000", L"10"};
            in[field] = far;
            CString shown;
            platform::testing::ModalDriver driver;
            driver.When(IDD_COORD_CONVERT_TOOL, [&](CDialog &dlg) {
                Convert(dlg, Tool::Plane, Tool::Plane, in);
                shown = Text(dlg, kOutputs[0]);
                platform::testing::TypeText(dlg, IDC_CONV_NAME, L"P7");
                platform::testing::Click(dlg, IDC_CONV_SAVE);
                dlg.EndDialog(IDOK);
            });
            EXPECT_TRUE(Choose(ID_COORD_CONVERT));
            ASSERT_GE(m_boxes->Shown().size(), 1u);
            EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"请输入一个数字。"));
            EXPECT_EQ(shown, CString());
            EXPECT_EQ(m_root.ReadFile(file).find_first_of("inaINA"), std::string::npos)
                << m_root.ReadFile(file);
        }
}

// The outputs are saved only as the conversion of the inputs shown: saved with nothing converted, after an
// input or a kind was changed, nothing is written and the tool says to compute first, as Korvel's
// calculators say it; converted again, the new result is saved. An input that is not wholly a number
// ("12abc") or a latitude no point can have is refused.
TEST_F(KorvelProgram, TheConversionToolSavesOnlyTheResultOfTheInputShown) {
    const std::string file = "SystemCF/Jobs/vemla/result/calcoord.xyh";
    m_root.WriteFile(file, "");
    const wchar_t *const plane[3] = {L"2500000", L"500000", L"10"};
    platform::testing::ModalDriver driver;
    CString refusedLatitude, converted;
    driver.When(IDD_COORD_CONVERT_TOOL, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_CONV_NAME, L"P7");
        platform::testing::Click(dlg, IDC_CONV_SAVE); // nothing converted
        Convert(dlg, Tool::Plane, Tool::Plane, plane);
        platform::testing::TypeText(dlg, IDC_CONV_IN_1, L"2500100");
        platform::testing::Click(dlg, IDC_CONV_SAVE); // an input changed
        platform::testing::Click(dlg, IDC_CONV_CONVERT);
        platform::testing::Click(dlg, kOutputRadio[Tool::Geodetic]);
        platform::testing::Click(dlg, IDC_CONV_SAVE); // the output kind changed
        platform::testing::Click(dlg, kOutputRadio[Tool::Plane]);
        platform::testing::Click(dlg, IDC_CONV_CONVERT);
        converted = Text(dlg, kOutputs[0]);
        platform::testing::Click(dlg, IDC_CONV_SAVE); // saved
        platform::testing::TypeText(dlg, IDC_CONV_IN_1, L"12abc");
        platform::testing::Click(dlg, IDC_CONV_CONVERT);
        const wchar_t *const latitude[3] = {L"95", L"113", L"10"};
        Convert(dlg, Tool::Geodetic, Tool::Plane, latitude);
        refusedLatitude = Text(dlg, kOutputs[0]);
        dlg.EndDialog(IDOK);
    });
    EXPECT_TRUE(Choose(ID_COORD_CONVERT));
    std::vector<CString> shown;
    for (const auto &box : m_boxes->Shown())
        shown.push_back(box.text);
    EXPECT_EQ(shown, (std::vector<CString>{L"请计算后再保存坐标!", L"请计算后再保存坐标!",
                                           L"请计算后再保存坐标!", L"保存成功", L"请输入一个数字。",
                                           L"请输入一个介于 -90 和 90 之间的数。"}));
    EXPECT_EQ(refusedLatitude, CString());
    const std::string saved = m_root.ReadFile(file);
    EXPECT_EQ(saved.rfind("P7," + platform::ToUtf8(converted.GetString()) + ",", 0), 0u) << saved;
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 1) << saved;
}

// The name of a saved result follows the storage dialogs' rule: a name with a comma, a quote or a blank
// (inside or around it), no name, or a row longer than the 200 bytes its readers take, is refused with a
// message and nothing is written.
TEST_F(KorvelProgram, TheConversionToolSavesANameAsTheStorageDialogsTakeItOrRefusesIt) {
    const std::string file = "SystemCF/Jobs/vemla/result/calcoord.xyh";
    const wchar_t *const plane[3] = {L"2500000", L"500000", L"10"};
    const std::wstring longName(190, L'N');
    const struct {
        std::wstring typed;
        const char *saved;    // the row's name; nullptr: refused
        const wchar_t *shown; // the message (the start of it)
    } cases[] = {
        {L"P7", "P7", L"保存成功"},
        {L"A,1", nullptr, L"点名不可含有逗号、引号或空格"},
        {L"A\"1", nullptr, L"点名不可含有逗号、引号或空格"},
        {L"P 7", nullptr, L"点名不可含有逗号、引号或空格"},
        {L"  P7 ", nullptr, L"点名不可含有逗号、引号或空格"},
        {L"", nullptr, L"点名不可为空"},
        {L"   ", nullptr, L"点名不可为空"},
        {longName, nullptr, L"请输入不超过 "},
    };
    for (const auto &c : cases) {
        m_root.WriteFile(file, "");
        m_boxes->Clear();
        platform::testing::ModalDriver driver;
        driver.When(IDD_COORD_CONVERT_TOOL, [&](CDialog &dlg) {
            Convert(dlg, Tool::Plane, Tool::Plane, plane);
            platform::testing::TypeText(dlg, IDC_CONV_NAME, c.typed.c_str());
            platform::testing::Click(dlg, IDC_CONV_SAVE);
            dlg.EndDialog(IDOK);
        });
        EXPECT_TRUE(Choose(ID_COORD_CONVERT));
        const std::string row = m_root.ReadFile(file);
        ASSERT_EQ(m_boxes->Shown().size(), 1u);
        EXPECT_EQ(m_boxes->Shown()[0].text.Find(c.shown), 0)
            << platform::ToUtf8(m_boxes->Shown()[0].text.GetString());
        if (c.saved)
            EXPECT_EQ(row.substr(0, row.find(',')), c.saved);
        else
            EXPECT_EQ(row, "");
        EXPECT_LE(row.size(), 200u);
    }
}

// A value that rounds to zero is shown and saved without a sign: the equator and the prime meridian from
// earth-centred coordinates (the angle conversion gives -0 there), and a point on the antimeridian whose Y
// comes out a hair below zero.
TEST_F(KorvelProgram, TheConversionToolShowsAndSavesZeroWithoutASign) {
    const std::string file = "SystemCF/Jobs/vemla/result/calcoord.blh";
    const CString a = FormatString(L"%.3f", m_frame->m_coordParam.szdDa);
    const struct {
        int from, to;
        const wchar_t *in[3];
        const wchar_t *shown[3];
    } cases[] = {
        {Tool::Space, Tool::Geodetic, {a.GetString(), L"0", L"0"}, {L"0.00000000", L"0.00000000", L"0.000"}},
        {Tool::Geodetic, Tool::Space, {L"0", L"-180", L"0"}, {nullptr, L"0.000", L"0.000"}},
    };
    m_root.WriteFile(file, "");
    platform::testing::ModalDriver driver;
    driver.When(IDD_COORD_CONVERT_TOOL, [&](CDialog &dlg) {
        for (const auto &c : cases) {
            Convert(dlg, c.from, c.to, c.in);
            for (int i = 0; i < 3; ++i) {
                if (c.shown[i]) {
                    EXPECT_EQ(Text(dlg, kOutputs[i]), CString(c.shown[i])) << c.from << " to " << c.to;
                }
            }
        }
        // The geodetic zero as the library file gets it.
        Convert(dlg, cases[0].from, cases[0].to, cases[0].in);
        platform::testing::TypeText(dlg, IDC_CONV_NAME, L"Z0");
        platform::testing::Click(dlg, IDC_CONV_SAVE);
        dlg.EndDialog(IDOK);
    });
    EXPECT_TRUE(Choose(ID_COORD_CONVERT));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(m_root.ReadFile(file), "Z0,0.00000000,0.00000000,0.000,00000000\r\n");
}

} // namespace coord_convert_tool_test
} // namespace
