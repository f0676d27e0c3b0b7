// Korvel's small tools opened from the running program's menu: space distance, map conversion and antenna
// height, each checked as a surveyor would: the figure shown and the file on disk.
#include "KorvelMenuRoad.h"
#include "KorvelProgramBase.h"
#include "KorvelToolTesting.h"
#include "ProjReference.h"

#include "korvel/coordsys/KorvelCoordTools.h"
#include "korvel/res/KorvelResource.h"
#include "platform/CodePage.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "receiver/ui/CAntennaHeightDlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>

namespace {
namespace korvel_tools_program_test {

using platform::testing::Click;
using platform::testing::TypeText;

// Relative to the device root and ending in a slash, so file names are appended directly.
constexpr const char *kJob = "SystemCF/Jobs/vemla/";

class KorvelTools : public korvel_test::KorvelProgramBase {
protected:
    // Chooses the menu item; the script runs in the dialog, which must then be closed by it.
    void Run(UINT command, UINT dialog, const std::function<void(CDialog &)> &script) {
        // The handler is registered before the menu item is chosen, because the script has to run
        // while the dialog is open. The driver and the captured references live until this method
        // returns, so a script may fill its caller's locals, as the map conversion does with x and
        // y.
        platform::testing::ModalDriver driver;
        driver.When(dialog, [&](CDialog &d) {
            korvel_test::ExpectWholeOnScreen(d, dialog);
            script(d);
        });
        // Besides the script's own checks, each run requires that the menu item could be chosen,
        // that no other dialog came up and that the script closed its own.
        EXPECT_TRUE(korvel_test::ChooseFromMenu(*m_frame, command));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_TRUE(driver.LeftOpen().empty());
    }
    static CString Text(CWnd &dlg, int id) {
        CString text;
        dlg.GetDlgItemText(id, text);
        return text;
    }
    // Gives an empty string when no box has been shown, since back() on an empty list is
    // undefined.
    CString LastMessage() const {
        return m_boxes->Shown().empty() ? CString() : m_boxes->Shown().back().text;
    }
};

// Reads the number at the start of the text. An empty or non-numeric field gives 0, which then
// fails the comparison with the expected figure.
double Number(const CString &text) {
    return std::wcstod(text.GetString(), nullptr);
}

// Earth-centred coordinates on WGS84, worked in the test.
void Wgs84Xyz(double latDeg, double lonDeg, double h, double xyz[3]) {
    // e2 is the squared eccentricity from the flattening, and n below is the radius of curvature
    // in the prime vertical. At latitude, longitude and height 0, n equals a and the point is
    // (6378137, 0, 0).
    const double a = 6378137.0, f = 1 / 298.257223563, e2 = f * (2 - f);
    const double lat = latDeg * M_PI / 180, lon = lonDeg * M_PI / 180;
    const double n = a / std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat));
    xyz[0] = (n + h) * std::cos(lat) * std::cos(lon);
    xyz[1] = (n + h) * std::cos(lat) * std::sin(lon);
    xyz[2] = (n * (1 - e2) + h) * std::sin(lat);
}

TEST_F(KorvelTools, SpaceDistanceIsTheGeodeticChordAndItsReportIsAppended) {
    struct Case {
        const wchar_t *b1, *l1, *h1, *b2, *l2, *h2;
        double lat1, lon1, height1, lat2, lon2, height2;
    };
    // The typed texts are degrees, then two digits of minutes and two of seconds: "114.1530" is
    // 114°15′30″, or 114.258333°, and "30.3015" is 30°30′15″, or 30.504167°. The numbers behind
    // them are the same angles in decimal degrees, so a new row must give both forms.
    const Case cases[] = {
        {L"30.0000", L"114.0000", L"0", L"31.0000", L"114.0000", L"0", 30, 114, 0, 31, 114, 0},
        {L"30.3000", L"114.1530", L"25.5", L"30.3015", L"114.1545", L"80", 30.5, 114.258333333333333, 25.5,
         30.50416666666667, 114.2625, 80},
    };
    for (const Case &c : cases) {
        double p[3], q[3];
        Wgs84Xyz(c.lat1, c.lon1, c.height1, p);
        Wgs84Xyz(c.lat2, c.lon2, c.height2, q);
        // The straight line between the two points, not the length along the ellipsoid.
        const double chord = std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                                       (p[2] - q[2]) * (p[2] - q[2]));
        Run(ID_SPACE_DISTANCE, CSpaceDistDlg::IDD, [&](CDialog &d) {
            using D = CSpaceDistDlg;
            EXPECT_EQ(d.GetDlgItem(D::IDC_GEODETIC), nullptr); // Korvel offers no kind choice
            EXPECT_EQ(Text(d, D::IDC_START_FIRST_LABEL), CString(L"纬度:"));
            TypeText(d, D::IDC_START_NAME, L"A");
            TypeText(d, D::IDC_START_FIRST, c.b1);
            TypeText(d, D::IDC_START_SECOND, c.l1);
            TypeText(d, D::IDC_START_HEIGHT, c.h1);
            TypeText(d, D::IDC_END_NAME, L"B");
            TypeText(d, D::IDC_END_FIRST, c.b2);
            TypeText(d, D::IDC_END_SECOND, c.l2);
            TypeText(d, D::IDC_END_HEIGHT, c.h2);
            Click(d, D::IDC_COMPUTE);
            // The tolerance is just over half a unit of the fourth decimal, the most that rounding
            // to four decimals can take away.
            EXPECT_NEAR(Number(Text(d, D::IDC_DISTANCE)), chord, 0.00006);
            // The save comes while the computed figure is still in the dialog, and the cancel that
            // follows is what lets Run finish.
            Click(d, IDC_SD_SAVE);
            Click(d, IDCANCEL);
        });
        EXPECT_EQ(LastMessage(), CString(L"数据保存完毕！"));
    }
    const std::string report = m_root.ReadFile(std::string(kJob) + "result/skydis.txt");
    // Position 0 means the first case's record, with its two blank lines, still opens the file
    // after the second case has saved. If a save replaced the file, the 30.3000 record would stand
    // there instead.
    EXPECT_EQ(
        report.find("start: A,30.0000,114.0000,0\r\nEnd: B,31.0000,114.0000,0\r\nDistance: 110859.5185\r\n"
                    "\r\n\r\n"),
        0u)
        << report;
}

// The converted point is PROJ's: a Krassovsky Gauss-Krueger grid at 114°, the position 30°25′ plus 10 mm
// at 3″ per mm (30.425°) and 114°.
TEST_F(KorvelTools, MapConversionStoresThePointInCalcoordXyhAndTheJobLibrary) {
    // The grid is set on the frame before the dialog opens, and has to match the ellipsoid,
    // meridian, scale and false easting in the cs2cs command below.
    korvel_test::UseKrassovskyGridAt114(*m_frame);
    double east = 0, north = 0;
    ASSERT_TRUE(
        korvel_test::RunProj("echo '114 30.425' | cs2cs -f %.4f +proj=longlat +ellps=krass +to +proj=tmerc "
                             "+lon_0=114 +k=1 +x_0=500000 +ellps=krass",
                             &east, &north));

    CString x, y;
    Run(ID_MAP_CONVERT, IDD_MAP_CONVERT, [&](CDialog &d) {
        // The scales say that 1 mm on the map is 3″. "30.25" is degrees and minutes, 30°25′, not a
        // decimal degree; 10 mm add 30″, giving 30°25′30″, the 30.425 handed to cs2cs.
        const struct {
            int id;
            const wchar_t *text;
        } inputs[] = {{IDC_MAP_LAT_SCALE_MM, L"1"}, {IDC_MAP_LAT_SCALE_SECONDS, L"3"},
                      {IDC_MAP_LON_SCALE_MM, L"1"}, {IDC_MAP_LON_SCALE_SECONDS, L"3"},
                      {IDC_MAP_LAT_DM, L"30.25"},   {IDC_MAP_LAT_OFFSET_MM, L"10"},
                      {IDC_MAP_LON_DM, L"114.00"},  {IDC_MAP_LON_OFFSET_MM, L"0"},
                      {IDC_MAP_ATTRIBUTE, L"tree"}};
        for (const auto &i : inputs)
            TypeText(d, i.id, i.text);
        Click(d, IDC_MAP_CONVERT);
        x = Text(d, IDC_MAP_X);
        y = Text(d, IDC_MAP_Y);
        Click(d, IDC_MAP_STORE);
        Click(d, IDCANCEL);
    });
    // X is the northing and Y the easting, while cs2cs gives the easting first.
    EXPECT_NEAR(Number(x), north, 0.001);
    EXPECT_NEAR(Number(y), east, 0.001);
    EXPECT_EQ(LastMessage(), CString(L"保存成功"));
    // Built from the texts the dialog showed, so the file must carry the very same digits. The job
    // library holds the same line with "0," in front.
    const std::string line = "MAP," + platform::ToGbk(x) + "," + platform::ToGbk(y) + ",0.0,tree\r\n";
    EXPECT_EQ(m_root.ReadFile(std::string(kJob) + "result/calcoord.xyh"), line);
    const std::string library = m_root.ReadFile(std::string(kJob) + "vemla.lib");
    EXPECT_NE(library.find("0," + line), std::string::npos) << library;
}

TEST_F(KorvelTools, AntennaHeightUsesTheFramesAntennaConstants) {
    const ReceiverModelFigures &f = m_frame->GetModelFigures();
    // The pole reading just gains dAntenna2. The slant reading is the hypotenuse of a right
    // triangle with dRadius as its level side, so its height is the root of 1.5² less dRadius²,
    // plus dAntenna1. The 1.5 typed below must stay larger than the radius, or the root has no
    // real value.
    const struct {
        int radio;
        double expected;
    } cases[] = {{IDC_ANT_POLE, 1.5 + f.dAntenna2},
                 {IDC_ANT_SLANT, std::sqrt(1.5 * 1.5 - f.dRadius * f.dRadius) + f.dAntenna1}};
    for (const auto &c : cases)
        Run(ID_ANTENNA_HEIGHT, IDD_ANTENNA_HEIGHT, [&](CDialog &d) {
            TypeText(d, IDC_ANT_INPUT, L"1.5");
            Click(d, c.radio);
            Click(d, IDC_ANT_CALCULATE);
            EXPECT_NEAR(Number(Text(d, IDC_ANT_VERTICAL)), c.expected, 0.0005);
            Click(d, IDCANCEL);
        });
}

} // namespace korvel_tools_program_test
} // namespace
