/*
 * Runs windows on an offscreen application and checks how commands, posted and sent messages,
 * timers, painting and message boxes behave. The fixture gives each test a 240 × 320 frame with
 * one push button as its child. The handlers leave their traces in public counters and lists,
 * which a test reads after it has let the event loop run, since posted messages, timers and
 * waiting work arrive only from there. The message-box tests keep a QtUiRuntime alive and arrange
 * the answer first, because showing the box blocks until it is answered.
 */
#include "platform/MessageBox.h"
#include "platform/UiCallQueue.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/QtUiRuntime.h"
#include "platform/ui/WhenOnScreen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

constexpr UINT WM_RECEIVER_LINE = WM_USER + 10;
constexpr UINT IDC_GO = 200;
constexpr UINT IDC_OTHER = 201;
constexpr UINT IDC_RANGE_FIRST = 300;

// A button that sees its own clicks first: the plain reflection stops them, the _EX one passes them on.
class CCountingButton : public CButton {
public:
    int reflected = 0;
    BOOL passOn = TRUE;
    BOOL OnReflectedClick() {
        ++reflected;
        // The result says whether the click is used up, hence the inversion: with passOn set it
        // returns FALSE and the frame's OnGo runs as well, otherwise TRUE ends the click here.
        return passOn ? FALSE : TRUE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCountingButton, CButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnReflectedClick)
END_MESSAGE_MAP()

class CFrameWnd : public CWnd {
public:
    int clicks = 0;
    UINT rangeId = 0;
    std::vector<LPARAM> lines;
    int paints = 0;
    int timerTicks = 0;

    void OnGo() { ++clicks; }
    void OnRange(UINT id) { rangeId = id; }
    // Returns how many lines have arrived, this one included, so the sender of the first message
    // gets 1. The answer is never below 1, which lets the worker test use -1 for no answer yet.
    LRESULT OnReceiverLine(WPARAM, LPARAM line) {
        lines.push_back(line);
        return LRESULT(lines.size());
    }
    void OnPaint() {
        ++paints;
        CPaintDC dc(this);
        // Only the 10 × 10 corner is filled. Tests that draw on the frame themselves do so around
        // (100, 100), clear of it.
        dc.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
    }
    void OnTimer(UINT_PTR) { ++timerTicks; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_BN_CLICKED(IDC_GO, OnGo)
ON_COMMAND_RANGE(IDC_RANGE_FIRST, IDC_RANGE_FIRST + 9, OnRange)
ON_MESSAGE(WM_RECEIVER_LINE, OnReceiverLine)
ON_WM_PAINT()
ON_WM_TIMER()
END_MESSAGE_MAP()

class MessagingTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        frame.Create(nullptr, L"主窗口", WS_VISIBLE, CRect(0, 0, 240, 320), nullptr, 0);
        go.Create(L"开始", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 80, 30), &frame, IDC_GO);
    }
    // The button is declared after its parent, so it is destroyed first.
    CFrameWnd frame;
    CCountingButton go;
};

TEST_F(MessagingTest, CommandsReachTheChildFirstAndThenTheParent) {
    platform::testing::Click(frame, IDC_GO);
    EXPECT_EQ(go.reflected, 1);
    EXPECT_EQ(frame.clicks, 1);
    go.passOn = FALSE;
    platform::testing::Click(frame, IDC_GO);
    EXPECT_EQ(go.reflected, 2);
    EXPECT_EQ(frame.clicks, 1);
    // The low word carries the id and the high word the notification. 304 lies within the mapped
    // range 300 to 309, so OnRange receives it.
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RANGE_FIRST + 4, BN_CLICKED), 0);
    EXPECT_EQ(frame.rangeId, IDC_RANGE_FIRST + 4);
    // 201 has no entry of its own and lies outside the range, so the frame reports the command as
    // not handled.
    EXPECT_FALSE(frame.OnCmdMsg(IDC_OTHER, BN_CLICKED));
}

TEST_F(MessagingTest, PostedMessagesArriveLaterAndNotAfterTheWindowIsGone) {
    EXPECT_TRUE(frame.PostMessage(WM_RECEIVER_LINE, 0, 1));
    // Posting only queues the message; nothing may reach the handler before the loop runs.
    EXPECT_TRUE(frame.lines.empty());
    platform::testing::ProcessEvents();
    EXPECT_EQ(frame.lines, std::vector<LPARAM>{1});
    {
        CFrameWnd gone;
        gone.Create(nullptr, L"", 0, CRect(0, 0, 10, 10), nullptr, 0);
        // Copied while the window exists, so that the handle can still be tried after the window
        // is destroyed.
        HWND handle = gone.m_hWnd;
        // Accepted because the window is still there, but the message is still waiting when the
        // window is destroyed. The loop run after this block must cope with that, whereas the post
        // after the destruction is refused at once.
        EXPECT_TRUE(::PostMessage(handle, WM_RECEIVER_LINE, 0, 2));
        gone.DestroyWindow();
        EXPECT_FALSE(::IsWindow(handle));
        EXPECT_FALSE(::PostMessage(handle, WM_RECEIVER_LINE, 0, 3));
    }
    platform::testing::ProcessEvents();
    EXPECT_EQ(frame.lines, std::vector<LPARAM>{1});
}

// A chain of messages: the handler of each posts the next until none is left.
class CChainWnd : public CWnd {
public:
    int received = 0;
    // left counts the links still to come. A chain started with 199 handles 199, 198 and so on
    // down to 0, which makes 200 messages. Each link is posted, not sent, so it is queued only
    // while the previous one is being handled.
    LRESULT OnLink(WPARAM left, LPARAM) {
        ++received;
        if (left > 0)
            PostMessage(WM_RECEIVER_LINE, left - 1, 0);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CChainWnd, CWnd)
ON_MESSAGE(WM_RECEIVER_LINE, OnLink)
END_MESSAGE_MAP()

// Settling takes every message that the messages taken post in turn, and waits for no timer not yet due.
TEST_F(MessagingTest, SettlingTakesTheMessagesPostedInTurnAndWaitsForNoTimer) {
    CChainWnd chain;
    chain.Create(nullptr, L"", 0, CRect(0, 0, 10, 10), nullptr, 0);
    // Due in a minute, far beyond the test: settling must return without waiting for it, and its
    // tick count must stay 0.
    frame.SetTimer(4, 60000);
    ASSERT_TRUE(chain.PostMessage(WM_RECEIVER_LINE, 199, 0));
    EXPECT_TRUE(platform::testing::Settle());
    EXPECT_EQ(chain.received, 200);
    EXPECT_EQ(frame.timerTicks, 0);
}

// Work that waits for the screen runs from the event loop once the window system shows the window and the
// window has been painted there; for a window hidden or gone before that, never.
TEST_F(MessagingTest, WorkWaitingForTheScreenRunsAfterTheWindowIsPaintedThere) {
    CFrameWnd shown;
    shown.Create(nullptr, L"", 0, CRect(0, 0, 50, 50), nullptr, 0);
    shown.ShowWindow(SW_SHOW);
    // -1 means that the work has not run. A 0 would mean that it ran before the first paint, which
    // the check for at least 1 rules out.
    int paintsBefore = -1;
    platform::WhenOnScreen(shown, [&] { paintsBefore = shown.paints; });
    EXPECT_EQ(paintsBefore, -1);
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return paintsBefore >= 0; }, 5000));
    EXPECT_GE(paintsBefore, 1);
    // On the screen already: on the loop's next turn.
    bool again = false;
    platform::WhenOnScreen(shown, [&] { again = true; });
    EXPECT_FALSE(again);
    platform::testing::ProcessEvents();
    EXPECT_TRUE(again);

    int ran = 0;
    CFrameWnd hidden, gone;
    for (CFrameWnd *w : {&hidden, &gone}) {
        w->Create(nullptr, L"", 0, CRect(0, 0, 50, 50), nullptr, 0);
        w->ShowWindow(SW_SHOW);
        platform::WhenOnScreen(*w, [&] { ++ran; });
    }
    hidden.ShowWindow(SW_HIDE);
    gone.DestroyWindow();
    // The condition never holds, so this simply runs the loop for 300 ms, giving the work of both
    // windows the time to run if it wrongly would.
    platform::testing::WaitUntil([] { return false; }, 300);
    EXPECT_EQ(ran, 0);
}

TEST_F(MessagingTest, SendFromAWorkerRunsOnTheUiThreadAndShutdownReleasesIt) {
    // Held by pointer so that the test can end the runtime halfway through, while a worker is
    // waiting.
    auto runtime = std::make_unique<platform::QtUiRuntime>();
    std::atomic<LRESULT> answer{-1};
    std::thread::id handledOn;
    std::thread worker([&] { answer = ::SendMessage(frame.m_hWnd, WM_RECEIVER_LINE, 0, 7); });
    // The worker's send is handled only while this thread runs its events; joining the worker
    // first would leave both waiting for each other.
    while (answer == -1)
        platform::testing::ProcessEvents();
    worker.join();
    EXPECT_EQ(answer.load(), 1);
    EXPECT_EQ(frame.lines, std::vector<LPARAM>{7});

    // A worker blocked in a send is released by the shutdown, without the message being handled.
    std::atomic<bool> returned{false};
    std::thread blocked([&] {
        ::SendMessage(frame.m_hWnd, WM_RECEIVER_LINE, 0, 8);
        returned = true;
    });
    // Time for the worker to get into its send. This thread runs no events meanwhile, so the
    // message cannot be handled and the send has to stay blocked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(returned);
    // Must come before the join: the blocked send returns through the shutdown alone, as no events
    // are run any more.
    runtime.reset();
    blocked.join();
    EXPECT_TRUE(returned);
    EXPECT_EQ(frame.lines, std::vector<LPARAM>{7});
}

TEST_F(MessagingTest, PaintHandlersAndOtherDrawingLandOnTheRetainedSurface) {
    EXPECT_EQ(platform::testing::ShownPixel(frame, CPoint(5, 5)), RGB(255, 0, 0));
    EXPECT_GE(frame.paints, 1);
    {
        // Drawing outside painting, at any time: shown at the next repaint.
        CClientDC dc(&frame);
        dc.FillSolidRect(100, 100, 20, 20, RGB(0, 0, 255));
    }
    EXPECT_EQ(platform::testing::ShownPixel(frame, CPoint(105, 105)), RGB(0, 0, 255));
    // The red corner from the paint handler is still there beside the blue square, so neither
    // drawing wipes out the other.
    EXPECT_EQ(platform::testing::ShownPixel(frame, CPoint(5, 5)), RGB(255, 0, 0));
}

TEST_F(MessagingTest, TimersRunUntilKilled) {
    EXPECT_EQ(frame.SetTimer(3, 10), 3u);
    EXPECT_TRUE(frame.IsTimerSet(3));
    for (int i = 0; i < 200 && frame.timerTicks < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        platform::testing::ProcessEvents();
    }
    EXPECT_GE(frame.timerTicks, 2);
    EXPECT_TRUE(frame.KillTimer(3));
    // A second kill finds no such timer and says so, and firing it by hand below fails for the
    // same reason.
    EXPECT_FALSE(frame.KillTimer(3));
    EXPECT_FALSE(platform::testing::FireTimer(frame, 3));
}

// An owner-drawn button: DrawItem paints it on its surface with the state of the moment.
class COwnerButton : public CButton {
public:
    UINT lastState = 0xFFFF;
    void DrawItem(LPDRAWITEMSTRUCT item) override {
        lastState = item->itemState;
        item->hDC->FillSolidRect(&item->rcItem,
                                 (item->itemState & ODS_DISABLED) ? RGB(128, 128, 128) : RGB(0, 128, 0));
    }
};

TEST_F(MessagingTest, OwnerDrawnButtonsPaintThroughDrawItem) {
    COwnerButton button;
    button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(100, 10, 140, 30), &frame, 250);
    EXPECT_EQ(platform::testing::ShownPixel(button, CPoint(3, 3)), RGB(0, 128, 0));
    // Nothing is invalidated by hand: disabling the button must by itself bring DrawItem to paint
    // again, now with the disabled state and so in grey.
    button.EnableWindow(FALSE);
    EXPECT_EQ(platform::testing::ShownPixel(button, CPoint(3, 3)), RGB(128, 128, 128));
    EXPECT_TRUE(button.lastState & ODS_DISABLED);
}

TEST_F(MessagingTest, TheRealMessageBoxShowsChineseButtonsAndAnswersByThem) {
    platform::QtUiRuntime runtime;
    struct Case {
        UINT type;
        const wchar_t *button;
        int answer;
    };
    const Case cases[] = {{MB_YESNO | MB_ICONQUESTION, L"是", IDYES},
                          {MB_YESNO, L"否", IDNO},
                          {MB_OKCANCEL, L"取消", IDCANCEL},
                          {MB_OK | MB_ICONINFORMATION, L"确定", IDOK}};
    for (const Case &c : cases) {
        // Fresh for each box, so that what was seen of an earlier one cannot satisfy the checks.
        platform::testing::SeenMessageBox seen;
        // Arranged beforehand, as the next call does not return until a button has been pressed.
        platform::testing::PressInNextMessageBox(c.button, seen);
        EXPECT_EQ(platform::ShowMessageBox(L"文件已存在,是否覆盖?", L"提示", c.type), c.answer);
        EXPECT_TRUE(seen.pressed);
        EXPECT_EQ(seen.caption, L"提示");
        EXPECT_EQ(seen.text, L"文件已存在,是否覆盖?");
    }
}

TEST_F(MessagingTest, TheRealMessageBoxClosedFromItsTitleBarGivesItsDismissingAnswerInsideTheScreen) {
    platform::QtUiRuntime runtime;
    struct Case {
        UINT type;
        int answer;
    };
    // Closing gives Cancel where the box has that button, No for a plain yes/no box, and OK where
    // that is the only button.
    const Case cases[] = {{MB_YESNO | MB_ICONQUESTION, IDNO},
                          {MB_OKCANCEL, IDCANCEL},
                          {MB_YESNOCANCEL, IDCANCEL},
                          {MB_OK, IDOK}};
    for (const Case &c : cases) {
        platform::testing::SeenMessageBox seen;
        platform::testing::CloseNextMessageBoxFromTitleBar(seen);
        EXPECT_EQ(
            platform::ShowMessageBox(L"图形信息将全部清除,当前操作不可恢复，是否确认?", L"信息提示", c.type),
            c.answer);
        EXPECT_TRUE(seen.pressed);
        EXPECT_GE(seen.place.left, 0);
        EXPECT_GE(seen.place.top, 0);
        EXPECT_LE(seen.place.right, 240);
        EXPECT_LE(seen.place.bottom, 320);
    }
}

TEST_F(MessagingTest, TheRealMessageBoxWrapsALongTextInsideTheScreen) {
    platform::QtUiRuntime runtime;
    // A path without a blank is wider than the screen: it breaks where the line ends. Short words and
    // Chinese text wrap as they are.
    const wchar_t *const texts[] = {
        L"导出成功:\\SystemCF\\Quarno\\Data\\测量数据\\2026-12-14-第二测区-控制点加密-东侧.dat",
        L"Export finished: \\SystemCF\\Quarno\\Data\\A_very_long_exchange_file_name_for_the_second_area.txt",
        L"图形信息将全部清除,当前操作不可恢复，是否确认?图形信息将全部清除,当前操作不可恢复，是否确认?"};
    for (const wchar_t *text : texts) {
        platform::testing::SeenMessageBox seen;
        platform::testing::PressInNextMessageBox(L"确定", seen);
        EXPECT_EQ(platform::ShowMessageBox(text, L"提示", MB_OK), IDOK);
        EXPECT_TRUE(seen.pressed);
        // The text is reported exactly as passed in, so breaking a long path must not leave extra
        // characters in it.
        EXPECT_EQ(seen.text, text);
        EXPECT_TRUE(seen.textFits);
        EXPECT_GE(seen.place.left, 0);
        EXPECT_LE(seen.place.right, 240);
        EXPECT_LE(seen.place.bottom, 320);
    }
}

// A text taller than the screen (a settings file with many refused values) scrolls above the buttons: the box
// and its 确定 stay on the 240 × 320 screen, and the text is kept whole.
TEST_F(MessagingTest, TheRealMessageBoxKeepsATallTextAndItsButtonsInsideTheScreen) {
    platform::QtUiRuntime runtime;
    CString tall =
        L"设置文件\\Program Files\\Quarno\\Project\\ngraph\\ngraph.ini中的数值无效,已改用默认值:\n";
    // With the heading and the closing line, these 30 lines make at least 32, too many for a
    // height of 320.
    for (int i = 0; i < 30; ++i)
        tall += FormatString(L"nKey%d=123456789012345678901234… → 0\n", i);
    tall += L"请检查!";
    for (const UINT type : {UINT(MB_OK | MB_ICONWARNING), UINT(MB_YESNO | MB_ICONQUESTION)}) {
        SCOPED_TRACE(type);
        platform::testing::SeenMessageBox seen;
        // The type also carries the icon bits, so they are masked off before the button set is
        // compared.
        const bool yesNo = (type & MB_TYPEMASK) == MB_YESNO;
        platform::testing::PressInNextMessageBox(yesNo ? L"否" : L"确定", seen);
        EXPECT_EQ(platform::ShowMessageBox(tall, L"提示", type), yesNo ? IDNO : IDOK);
        EXPECT_TRUE(seen.pressed);
        EXPECT_EQ(seen.text, tall);
        EXPECT_GE(seen.place.left, 0);
        EXPECT_GE(seen.place.top, 0);
        EXPECT_LE(seen.place.right, 240);
        EXPECT_LE(seen.place.bottom, 320);
        EXPECT_TRUE(seen.buttonsInside);
    }
}

TEST_F(MessagingTest, DrawingOutsidePaintingStaysUntilTheWindowIsInvalidated) {
    frame.Invalidate();
    platform::testing::ProcessEvents();
    // Taken after the loop has run, so that paints still due from creation and from the
    // invalidation above are already counted and cannot pass for new ones.
    const int painted = frame.paints;
    {
        CClientDC dc(&frame);
        dc.FillSolidRect(100, 100, 5, 5, RGB(0, 0, 255));
    }
    platform::testing::ProcessEvents();
    EXPECT_EQ(platform::testing::ShownPixel(frame, CPoint(102, 102)), RGB(0, 0, 255));
    EXPECT_EQ(frame.paints, painted); // showing the drawing asked for no paint
    frame.Invalidate();
    platform::testing::ProcessEvents();
    EXPECT_GT(frame.paints, painted);
}

} // namespace
