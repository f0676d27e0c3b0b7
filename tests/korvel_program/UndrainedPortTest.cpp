// Korvel on a receiver line that does not drain (a wireless link gone out of reach, flow control held, an
// adapter whose device stopped reading): the far end of the pseudo-terminal never reads and its buffer is
// kept full. Every write to the receiver gives up in time: the start completes, the menus answer the keys,
// a position that arrives is shown, and the frame closes.
#include "KorvelMenuRoad.h"
#include "KorvelProgramTest.h"
#include "korvel/link/CKorvelConnectDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/StuckLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace undrained_port_test {

// A BESTPOSA log of the bundled capture: single solution at 51.15043874397 N, 114.03066788586 W.
const std::string Epoch =
    "#BESTPOSA,COM1,0,83.5,FINESTEERING,2163,329760.000,02400000,b1f6,65535;SOL_COMPUTED,SINGLE,"
    "51.15043874397,-114.03066788586,1097.6822,-17.0000,WGS84,1.3648,1.1806,3.1112,\"\",0.000,0.000,18,18,18,"
    "0,"
    "00,02,11,01*c3194e35";

class KorvelStuckLine : public korvel_test::KorvelProgram {
protected:
    // Korvel starts on the stuck line; how long its start took is kept for the test.
    void Start() override {
        if (!m_line)
            m_line = std::make_unique<stuck_line::StuckLine>(m_receiverPort);
        ASSERT_TRUE(m_line->Open());
        m_startInTime = m_line->Within(StartLimitMs, [this] { KorvelProgram::Start(); });
    }
    void TearDown() override {
        KorvelProgram::TearDown();
        m_line.reset();
    }

    // The start writes 17 commands of up to 40 bytes: each may wait its whole write time.
    static constexpr int StartLimitMs = 12000;
    std::unique_ptr<stuck_line::StuckLine> m_line;
    bool m_startInTime = false;
};

// What the surveyor does that writes to the receiver, through the menus' keys and the dialogs' taps: true
// when the command was taken.
struct WriteRoad {
    const char *what;
    int limitMs;
    std::function<bool()> take;
};

TEST_F(KorvelStuckLine, EveryWriteGivesUpInTimeAndTheProgramGoesOn) {
    EXPECT_TRUE(m_startInTime) << "the start-up commands held the start";
    ASSERT_NE(m_frame, nullptr);
    platform::testing::ModalDriver driver;
    const std::vector<WriteRoad> roads = {
        {"the switch-off command", 8000,
         [&] {
             m_boxes->Answer(IDYES);
             return korvel_test::ChooseFromMenu(*m_frame, ID_RECEIVER_POWER_OFF);
         }},
        // The connect dialog confirmed as it opens: the port opened again and the receiver set up again.
        {"the connect dialog's re-configuration", StartLimitMs,
         [&] {
             driver.When(IDD_KORVEL_CONNECT, [](CDialog &d) { platform::testing::Click(d, IDOK); });
             return platform::testing::Click(*m_view, IDC_MAIN_CONNECT);
         }},
    };
    for (const WriteRoad &road : roads) {
        SCOPED_TRACE(road.what);
        bool taken = false;
        EXPECT_TRUE(m_line->Within(road.limitMs, [&] { taken = road.take(); }));
        EXPECT_TRUE(taken);
    }
    // The reader goes on decoding what the receiver sends, and the main form shows it.
    const int before = m_view->EpochsShown();
    ASSERT_TRUE(m_receiverPort.Send(Epoch + "\r\n"));
    EXPECT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() > before; }, 5000));
    EXPECT_NEAR(m_view->GetState().dLat, 51.15043874397, 1e-11);
    // Closing the frame ends it.
    EXPECT_TRUE(m_line->Within(5000, [&] { Close(); }));
    EXPECT_EQ(m_frame, nullptr);
}

} // namespace undrained_port_test
} // namespace
