// A handler that throws must not take the program down: the platform's entry points from the event loop
// report the failure through the message-box service and the program goes on.
#include "platform/CException.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/RunLater.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

constexpr UINT WM_FAIL_LATER = WM_USER + 20;

// Each handler throws a different type: a standard runtime error for taps, a file exception for
// paints, a standard logic error for timers and an archive exception for the posted message. The
// reporting therefore has to cope with the platform's exceptions as well as the standard ones.
class CFailingWnd : public CWnd {
public:
    bool failTaps = true;
    bool failPaint = false;
    int taps = 0;
    int timerTicks = 0;

    void OnLButtonDown(UINT, CPoint) {
        // The throw comes before the count, so taps holds completed taps only: it is still 0 after
        // the failing tap and 1 after the next.
        if (failTaps)
            throw std::runtime_error("tap handler failed");
        ++taps;
    }
    void OnPaint() {
        CPaintDC dc(this);
        if (failPaint)
            throw CFileException(CFileException::fileNotFound, 2, L"\\Program Files\\Quarno\\missing.map");
        dc.FillSolidRect(0, 0, 10, 10, RGB(0, 0, 255));
    }
    void OnTimer(UINT_PTR) {
        // Counted before the throw, so a second tick proves that the timer outlived the first
        // failure.
        ++timerTicks;
        throw std::logic_error("timer handler failed");
    }
    LRESULT OnFailLater(WPARAM, LPARAM) { throw CArchiveException(CArchiveException::endOfFile, L"a.map"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFailingWnd, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
ON_WM_TIMER()
ON_MESSAGE(WM_FAIL_LATER, OnFailLater)
END_MESSAGE_MAP()

class EventGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        wnd.Create(nullptr, L"窗口", WS_VISIBLE, CRect(0, 0, 240, 320), nullptr, 0);
    }
    bool ShownContains(const wchar_t *part) const {
        // Find gives the position of the match, so 0, a match at the very start, counts as found.
        for (const auto &box : boxes.Shown())
            if (box.text.Find(part) >= 0)
                return true;
        return false;
    }
    // Declared before the window and so destroyed after it: the scripted service is still there
    // while the window is torn down.
    platform::testing::ScriptedMessageBox boxes;
    CFailingWnd wnd;
};

TEST_F(EventGuardTest, AThrowingTapHandlerIsReportedAndTheWindowKeepsWorking) {
    platform::testing::Tap(wnd, CPoint(20, 20));
    // An assertion that ends the test, because the icon check below reads the first box.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(ShownContains(L"tap handler failed"));
    EXPECT_EQ(boxes.Shown()[0].Icon(), UINT(MB_ICONSTOP));
    wnd.failTaps = false;
    platform::testing::Tap(wnd, CPoint(20, 20));
    EXPECT_EQ(wnd.taps, 1);
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(EventGuardTest, AThrowingPaintHandlerNamesTheFileAndLaterPaintsStillShow) {
    wnd.failPaint = true;
    wnd.Invalidate();
    platform::testing::ProcessEvents();
    platform::testing::ShownPixel(wnd, CPoint(5, 5));
    platform::testing::ProcessEvents();
    EXPECT_TRUE(ShownContains(L"missing.map"));
    wnd.failPaint = false;
    wnd.Invalidate();
    EXPECT_EQ(platform::testing::ShownPixel(wnd, CPoint(5, 5)), RGB(0, 0, 255));
}

TEST_F(EventGuardTest, TimersPostedMessagesAndLaterWorkAreGuardedToo) {
    wnd.SetTimer(4, 5);
    // Ends at the second tick, or gives up after 200 rounds of at least 5 ms each, about a second.
    for (int i = 0; i < 200 && wnd.timerTicks < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        platform::testing::ProcessEvents();
    }
    // Stopped before the boxes are cleared, so the timer's failures do not mix with those checked
    // next.
    wnd.KillTimer(4);
    EXPECT_GE(wnd.timerTicks, 2);
    EXPECT_TRUE(ShownContains(L"timer handler failed"));

    boxes.Clear();
    wnd.PostMessage(WM_FAIL_LATER, 0, 0);
    platform::RunLater([] { throw std::runtime_error("later work failed"); });
    // One turn takes both the message and the later work, so a failure in one must not swallow the
    // other.
    platform::testing::ProcessEvents();
    EXPECT_TRUE(ShownContains(L"a.map"));
    EXPECT_TRUE(ShownContains(L"later work failed"));
}

} // namespace
