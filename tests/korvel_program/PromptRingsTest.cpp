// The prompt rings of the point and the tower stake-out screens at prompt distances far past the view:
// Korvel reads the simulated receiver's live positions, a target lies half a metre from them, and the
// screen's 设 dialog takes 最小值 1 and 最大值 100000 as they are typed. The window keeps answering while
// the epochs come (no stretch of the window thread's own work of 100 ms or more, a tap on 设 answered
// within 100 ms) and the rings drawn stay within the drawing area's pixels. The tower screen's 设 refuses
// negative distances as the point screen's does, the field kept.
#include "FakeHandheldDevice.h"
#include "KorvelMenuRoad.h"
#include "KorvelSimTest.h"
#include "PrecisionLimits.h"
#include "korvel/res/KorvelStakeoutResource.h"
#include "korvel/res/KorvelTowerResource.h"
#include "korvel/stakeout/CPointStakeoutDlg.h"
#include "korvel/stakeout/CTowerStakeoutDlg.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "points/SolutionState.h"
#include "tests/HandInput.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace {

using platform::testing::ModalDriver;
using platform::testing::WaitUntil;

// The window thread's own working time in milliseconds (what a busy machine adds in waiting is not in it).
double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The longest stretch of the window thread's own work between two turns of its event loop while it lives:
// a tap waits at most that long for its answer.
class AnswerProbe {
public:
    AnswerProbe() : m_last(ThreadMilliseconds()) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const double now = ThreadMilliseconds();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_timer.start(5);
    }
    double Longest() const { return m_longest; }

private:
    QTimer m_timer;
    double m_last;
    double m_longest = 0.0;
};

// Ends the run with a failure when what it watches has not finished within the time: a frozen window
// would otherwise hold the test for good.
class FreezeWatch {
public:
    FreezeWatch(int seconds, std::string what)
        : m_thread([this, seconds, what = std::move(what)] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_changed.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_done; })) {
                  std::fprintf(stderr, "FAILED: %s did not answer within %d s\n", what.c_str(), seconds);
                  std::fflush(stderr);
                  std::_Exit(1);
              }
          }) {}
    ~FreezeWatch() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
    std::thread m_thread;
};

std::string Number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

class PromptRings : public korvel_test::KorvelOnCapture {
protected:
    PromptRings() : KorvelOnCapture("/korvel_e2e/bestpos.log", 115200) {}

    static bool Positioned(const CStakeScreenDlg &screen) {
        const CReceiverState &s = screen.GetState();
        return HasPositionFix(s.nSolution, s.dLat, s.dLon);
    }

    // The screen's 设 tapped, the two distances typed and OK tapped; the message boxes shown meanwhile.
    std::vector<CString> TypeDistances(ModalDriver &driver, CDialog &screen, int settingsButton, UINT dialog,
                                       int minEdit, int maxEdit, const CString &min, const CString &max,
                                       bool *closed, CString *minShown = nullptr) {
        m_boxes->Clear();
        driver.When(dialog, [&, minEdit, maxEdit](CDialog &dlg) {
            EXPECT_TRUE(hand::TypeIntoControl(dlg, minEdit, min));
            EXPECT_TRUE(hand::TypeIntoControl(dlg, maxEdit, max));
            EXPECT_TRUE(hand::TapControl(dlg, IDOK));
            *closed = !dlg.IsWindowVisible();
            if (minShown)
                dlg.GetDlgItemText(minEdit, *minShown);
            if (!*closed)
                EXPECT_TRUE(hand::TapControl(dlg, IDCANCEL));
        });
        EXPECT_TRUE(hand::TapControl(screen, settingsButton));
        std::vector<CString> texts;
        for (const auto &box : m_boxes->Shown())
            texts.push_back(box.text);
        return texts;
    }

    // While the live epochs come with the target half a metre off: the longest stretch of the window's own
    // work, the time a tap on 设 takes to show its dialog, and the rings of the last epoch.
    void WatchRings(ModalDriver &driver, CStakeScreenDlg &screen, int settingsButton, UINT dialog,
                    const std::function<std::vector<int>()> &rings, const char *what) {
        const FreezeWatch watch(60, what);
        AnswerProbe probe;
        const int start = screen.EpochsShown();
        ASSERT_TRUE(WaitUntil([&] { return screen.EpochsShown() >= start + 3 && Positioned(screen); }, 30000))
            << what;
        EXPECT_LT(probe.Longest(), 100.0) << what;
        const std::vector<int> radii = rings();
        // At least the 1 m ring shows; none of them is past the drawing area's farthest corner.
        CRect area;
        screen.GetDlgItem(CStakeScreenDlg::IDC_DRAWING)->GetClientRect(&area);
        const double diagonal = std::hypot(area.Width(), area.Height());
        EXPECT_FALSE(radii.empty()) << what;
        EXPECT_LE(double(radii.size()), diagonal) << what;
        for (int r : radii)
            EXPECT_LE(double(r), diagonal + 1) << what;

        double opened = -1.0;
        const double tapped = ThreadMilliseconds();
        driver.When(dialog, [&](CDialog &dlg) {
            opened = ThreadMilliseconds() - tapped;
            EXPECT_TRUE(hand::TapControl(dlg, IDCANCEL));
        });
        EXPECT_TRUE(hand::TapControl(screen, settingsButton));
        EXPECT_GE(opened, 0.0) << what;
        EXPECT_LT(opened, 100.0) << what;
        EXPECT_FALSE(platform::testing::SaveSnapshot(screen, CString(what) + L"-rings.png").IsEmpty());
    }

    korvel_test::ScopedFakeDevice m_device;
};

TEST_F(PromptRings, FarPromptDistancesKeepBothStakeoutScreensAnswering) {
    ASSERT_TRUE(
        WaitUntil([&] { return m_view->EpochsShown() >= 2 && m_view->GetState().nSolution == 5; }, 30000));
    const CReceiverState here = m_view->GetState();
    const double tx = here.dX + 0.3, ty = here.dY + 0.4;
    const std::string job = "SystemCF/Jobs/vemla/";
    m_root.WriteFile(job + "vemla.ptb",
                     "0,T1," + Number(tx) + "," + Number(ty) + "," + Number(here.dH) + ",near,\r\n");
    m_root.WriteFile(job + "near.cnb", "Z1," + Number(tx) + "," + Number(ty) + ",0.0000,ZX,0.0000\r\n");
    m_root.WriteFile(job + "near.tgd", "Z1, " + Number(tx) + ", " + Number(ty) +
                                           ", 0.0000, ZX, 0.0000, 20.00000000, 3.14159265\r\n");
    m_root.WriteFile(job + "kvconauto", "[CurLayoutFileName]\\SystemCF\\Jobs\\vemla\\near.cnb\r\n"
                                        "[ShowAllTGs]1\r\n[MinLayoutPrompt]0.3\r\n[MaxLayoutPrompt]1.5\r\n");
    ASSERT_NO_FATAL_FAILURE(korvel_test::LiftPrecisionLimits(*m_frame));
    ModalDriver driver;

    // 点放样: the library's point as the target.
    driver.When(PointStakeoutDlgIds::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CPointStakeoutDlg &>(dlg);
        driver.When(StakePointLibDlgIds::IDD, [](CDialog &lib) {
            ASSERT_TRUE(platform::testing::ChooseItem(lib, StakePointLibDlgIds::IDC_LIST, 0));
            EXPECT_TRUE(hand::TapControl(lib, IDOK));
        });
        ASSERT_TRUE(hand::TapControl(dlg, PointStakeoutDlgIds::IDC_LIBRARY));
        ASSERT_TRUE(screen.HasTarget());
        bool closed = false;
        EXPECT_TRUE(TypeDistances(driver, dlg, PointStakeoutDlgIds::IDC_SETTINGS,
                                  PointStakeoutSettingsDlgIds::IDD, PointStakeoutSettingsDlgIds::IDC_MIN,
                                  PointStakeoutSettingsDlgIds::IDC_MAX, L"1", L"100000", &closed)
                        .empty());
        EXPECT_TRUE(closed);
        WatchRings(
            driver, screen, PointStakeoutDlgIds::IDC_SETTINGS, PointStakeoutSettingsDlgIds::IDD,
            [&] { return screen.RingRadii(); }, "point-stakeout");
        EXPECT_TRUE(hand::TapControl(dlg, PointStakeoutDlgIds::IDC_CLOSE));
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_POINT_STAKEOUT));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());

    // 塔基放样: the tower's centre as the target; negative distances are refused first, the field kept.
    driver.When(TowerStakeoutDlgIds::IDD, [&](CDialog &dlg) {
        auto &screen = dynamic_cast<CTowerStakeoutDlg &>(dlg);
        driver.When(TowerViewDlgIds::IDD, [](CDialog &view) {
            ASSERT_TRUE(platform::testing::ChooseItem(view, TowerViewDlgIds::IDC_TOWERS, 0));
            EXPECT_TRUE(hand::TapControl(view, TowerViewDlgIds::IDC_POINT_STAKE));
        });
        ASSERT_TRUE(hand::TapControl(dlg, TowerStakeoutDlgIds::IDC_TOWER_VIEW));
        ASSERT_TRUE(screen.PointTarget().bActive);
        const struct {
            const wchar_t *min, *max;
        } refused[] = {{L"-5", L"1.5"}, {L"0.3", L"-1e39"}, {L"-1e39", L"-5"}};
        for (const auto &r : refused) {
            bool closed = true;
            CString minShown;
            const std::vector<CString> texts = TypeDistances(
                driver, dlg, TowerStakeoutDlgIds::IDC_SETTINGS, TowerSettingsDlgIds::IDD,
                TowerSettingsDlgIds::IDC_MIN, TowerSettingsDlgIds::IDC_MAX, r.min, r.max, &closed, &minShown);
            EXPECT_FALSE(closed);
            EXPECT_EQ(texts, std::vector<CString>{L"最大值和最小值不能小于0!"});
            EXPECT_EQ(minShown, CString(r.min));
        }
        bool closed = false;
        EXPECT_TRUE(TypeDistances(driver, dlg, TowerStakeoutDlgIds::IDC_SETTINGS, TowerSettingsDlgIds::IDD,
                                  TowerSettingsDlgIds::IDC_MIN, TowerSettingsDlgIds::IDC_MAX, L"1", L"100000",
                                  &closed)
                        .empty());
        EXPECT_TRUE(closed);
        WatchRings(
            driver, screen, TowerStakeoutDlgIds::IDC_SETTINGS, TowerSettingsDlgIds::IDD,
            [&] { return screen.RingRadii(); }, "tower-stakeout");
        EXPECT_TRUE(hand::TapControl(dlg, TowerStakeoutDlgIds::IDC_CLOSE));
    });
    ASSERT_TRUE(korvel_test::ChooseFromMenu(*m_frame, ID_TOWER_STAKEOUT));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());
    // The distances typed are kept for the next opening.
    EXPECT_NE(m_root.ReadFile(job + "ptlayauto").find("[MaxLayoutPrompt]100000.00000000"), std::string::npos);
}

} // namespace
