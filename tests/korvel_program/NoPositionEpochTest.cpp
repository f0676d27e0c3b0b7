// Korvel's guidance screens when the receiver reports an epoch without a position: the receiver's lines go
// into the program's port (the BESTPOSA logs of tests/data/korvel_e2e/bestpos.log: two single solutions and
// one INSUFFICIENT_OBS log with latitude and longitude 0). The power-line survey, the line and the point
// stake-out screen, opened from the menu with a line or a point beside the captured position, leave their
// guidance figures empty and their view where it was while there is no position, and show the figures of the
// next position, worked here by hand from that epoch's grid position, as soon as it comes.
#include "FakeHandheldDevice.h"
#include "KorvelProgramTest.h"
#include "StakeScreenEpochs.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/res/KorvelStakeoutResource.h"
#include "korvel/res/KorvelSurveyResource.h"
#include "korvel/stakeout/CLineStakeoutDlg.h"
#include "korvel/stakeout/CPointStakeoutDlg.h"
#include "korvel/stakeout/CStakeScreenDlg.h"
#include "korvel/survey/CLineSurveyDlg.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "points/SolutionState.h"
#include "tests/MenuRoad.h"

#include "CReceiverSim.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::WaitUntil;

// The line S1-E1 and the point T1 beside the captured position (grid about 5668935 north, 497850 east
// on the meridian 114 degrees west).
constexpr double kS1x = 5668900.0, kS1y = 497840.0, kE1x = 5669000.0, kE1y = 497860.0;
constexpr double kT1x = 5668935.0, kT1y = 497850.0, kT1h = 1080.0;

CString Text(const char *format, double value) {
    CString text;
    text.Format(CString(format).GetString(), value);
    return text;
}

// The way from the position to T1, by hand: north when T1 lies north, the distance, the height to go.
std::vector<CString> PointFigures(const CReceiverState &at) {
    const double dx = at.dX - kT1x, dy = at.dY - kT1y;
    return {CString(dx <= 0 ? L"北" : L"南") + Text("%.3f", std::fabs(dx)),
            CString(dy <= 0 ? L"东" : L"西") + Text("%.3f", std::fabs(dy)), Text("%.3f", std::hypot(dx, dy)),
            Text("%.3f", kT1h - at.dH)};
}

// The position against S1-E1, by hand (x north, y east, start mileage 0): the offset to the right or the
// left of S1 -> E1, the mileage of the foot, the straight distances to the ends.
std::vector<CString> LineFigures(const CReceiverState &at) {
    const double ux = kE1x - kS1x, uy = kE1y - kS1y, length = std::hypot(ux, uy);
    const double along = ((at.dX - kS1x) * ux + (at.dY - kS1y) * uy) / length;
    const double right = (ux * (at.dY - kS1y) - uy * (at.dX - kS1x)) / length;
    EXPECT_GT(along, 0.0); // the foot on the line: the distances unsigned
    EXPECT_LT(along, length);
    return {CString(right > 0 ? L"右" : L"左") + Text("%.3f", std::fabs(right)), Text("%.3f", along),
            Text("%.3f", std::hypot(at.dX - kS1x, at.dY - kS1y)),
            Text("%.3f", std::hypot(at.dX - kE1x, at.dY - kE1y))};
}

// Texts as one line, to compare and to show in a failure.
std::string Joined(const std::vector<CString> &texts) {
    std::string line;
    for (const CString &text : texts)
        line += QString::fromWCharArray(text.GetString()).toStdString() + "|";
    return line;
}

// The figures a line screen shows: offset, mileage, distances to the start and the end.
template <typename Screen> std::vector<CString> LineScreenFigures(CDialog &dialog) {
    auto &s = dynamic_cast<Screen &>(dialog);
    return {s.ValueText(Screen::kOffset), s.ValueText(Screen::kMileage), s.ValueText(Screen::kStartDistance),
            s.ValueText(Screen::kEndDistance)};
}

// Chooses the first row of the library dialog that opens next and confirms.
void ChooseFirstRow(ModalDriver &driver, UINT dialog, int listId) {
    driver.When(dialog, [listId](CDialog &lib) {
        ASSERT_TRUE(platform::testing::ChooseItem(lib, listId, 0));
        Click(lib, IDOK);
    });
}

class NoPositionEpoch : public korvel_test::KorvelProgram {
protected:
    void SetUp() override {
        // The capture was made at 114 degrees west: the job's central meridian is there.
        ASSERT_TRUE(korvel_test::WriteJobAtMeridian(m_root, -114.0));
        m_root.WriteFile("SystemCF/Jobs/vemla/vemla.rnb",
                         "S1,5668900.0000,497840.0000,1080.0000,J1,E1,5669000.0000,497860.0000,1081.0000,J2,"
                         "0.0000\r\n");
        m_root.WriteFile("SystemCF/Jobs/vemla/vemla.lnb",
                         "S1,5668900.0000,497840.0000,1080.0000,J1,E1,5669000.0000,497860.0000,1081.0000,J2,"
                         "0.0000\r\n");
        m_root.WriteFile("SystemCF/Jobs/vemla/vemla.ptb", "0,T1,5668935.0000,497850.0000,1080.0000,t,\r\n");
        KorvelProgram::SetUp();
        m_frame->m_systemParam.nUseAntHgt = 0;
        ASSERT_TRUE(receiversim::LoadCapture(SUITE_TEST_DATA "/korvel_e2e/bestpos.log", m_capture));
        ASSERT_EQ(m_capture.size(), 16u);
        ASSERT_NE(NoSolution().find(";INSUFFICIENT_OBS,NONE,0.00000000000,0.00000000000,"),
                  std::string::npos);
    }

    const std::string &FirstGood() const { return m_capture[0]; }
    const std::string &NoSolution() const { return m_capture[10]; }
    const std::string &NextGood() const { return m_capture[14]; }

    // A position epoch into the port, handed on to the screen.
    void Feed(const std::string &line, const CStakeScreenDlg &screen) {
        const int shown = screen.EpochsShown();
        ASSERT_TRUE(m_receiverPort.Send(line + "\r\n"));
        ASSERT_TRUE(WaitUntil([&] { return screen.EpochsShown() > shown; }, 5000)) << line;
    }

    std::vector<std::string> m_capture;
    korvel_test::ScopedFakeDevice m_device;
};

TEST_F(NoPositionEpoch, TheGuidanceScreensShowNoFiguresWithoutAPositionAndTheNextPositionsOwnAfter) {
    struct Screen {
        const char *what;
        UINT menu, dialog, library, libraryDialog;
        int libraryList;
        // The guidance figures shown, the status shown, and the figures worked by hand at a position.
        std::function<std::vector<CString>(CDialog &)> figures;
        std::function<CString(CDialog &)> status;
        std::function<std::vector<CString>(const CReceiverState &)> worked;
    };
    using L = CLineSurveyDlg;
    using N = CLineStakeoutDlg;
    using P = CPointStakeoutDlg;
    const Screen screens[] = {
        {"电力线勘测", ID_LINE_SURVEY, LineSurveyDlgIds::IDD, LineSurveyDlgIds::IDC_LIBRARY,
         SurveyLineLibDlgIds::IDD, SurveyLineLibDlgIds::IDC_LIST, LineScreenFigures<L>,
         [](CDialog &d) {
             auto &s = dynamic_cast<L &>(d);
             return CString(L"(") + s.ValueText(L::kSatellites) + L")" + s.ValueText(L::kStatus);
         },
         LineFigures},
        {"线放样", ID_LINE_STAKEOUT, LineStakeoutDlgIds::IDD, LineStakeoutDlgIds::IDC_LIBRARY,
         StakeLineLibDlgIds::IDD, StakeLineLibDlgIds::IDC_LIST, LineScreenFigures<N>,
         [](CDialog &d) { return dynamic_cast<N &>(d).ValueText(N::kStatus); }, LineFigures},
        {"点放样", ID_POINT_STAKEOUT, PointStakeoutDlgIds::IDD, PointStakeoutDlgIds::IDC_LIBRARY,
         StakePointLibDlgIds::IDD, StakePointLibDlgIds::IDC_LIST,
         [](CDialog &d) {
             auto &s = dynamic_cast<P &>(d);
             return std::vector<CString>{s.ValueText(P::kDx), s.ValueText(P::kDy), s.ValueText(P::kDistance),
                                         s.ValueText(P::kDh)};
         },
         [](CDialog &d) { return dynamic_cast<P &>(d).ValueText(P::kStatus); }, PointFigures},
    };
    for (const Screen &c : screens) {
        SCOPED_TRACE(c.what);
        ModalDriver driver;
        bool ran = false;
        driver.When(c.dialog, [&](CDialog &dlg) {
            auto &screen = dynamic_cast<CStakeScreenDlg &>(dlg);
            ChooseFirstRow(driver, c.libraryDialog, c.libraryList);
            ASSERT_TRUE(Click(dlg, c.library));
            // A position, twice (the line screens show an epoch's figures with the next one).
            for (int i = 0; i < 2; ++i)
                ASSERT_NO_FATAL_FAILURE(Feed(FirstGood(), screen));
            const CReceiverState first = screen.GetState();
            ASSERT_NEAR(first.dLat, 51.15043874397, 1e-9);
            EXPECT_EQ(Joined(c.figures(dlg)), Joined(c.worked(first)));
            const double scale = screen.Canvas().m_dScale, originX = screen.Canvas().m_dOriginX,
                         originY = screen.Canvas().m_dOriginY;

            // No position: the status says so, no figures, the view stays.
            ASSERT_TRUE(m_receiverPort.Send(NoSolution() + "\r\n"));
            ASSERT_TRUE(WaitUntil([&] { return screen.GetState().nSolution == kStateNone; }, 5000));
            EXPECT_EQ(c.status(dlg), CString(L"(0)无效解"));
            EXPECT_EQ(Joined(c.figures(dlg)), "||||");
            EXPECT_EQ(screen.Canvas().m_dScale, scale);
            EXPECT_EQ(screen.Canvas().m_dOriginX, originX);
            EXPECT_EQ(screen.Canvas().m_dOriginY, originY);

            // The next position: its own figures at once.
            ASSERT_NO_FATAL_FAILURE(Feed(NextGood(), screen));
            const CReceiverState next = screen.GetState();
            ASSERT_NEAR(next.dLat, 51.15044969214, 1e-9);
            EXPECT_GT(std::hypot(next.dX - first.dX, next.dY - first.dY), 0.5);
            EXPECT_EQ(Joined(c.figures(dlg)), Joined(c.worked(next)));
            EXPECT_NE(c.status(dlg).Find(L"单点解"), -1);
            ran = true;
            Click(dlg, StakeScreenIds::IDC_CLOSE);
        });
        ASSERT_TRUE(menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, c.menu));
        EXPECT_TRUE(ran);
        EXPECT_TRUE(driver.Unexpected().empty());
    }
}

} // namespace
