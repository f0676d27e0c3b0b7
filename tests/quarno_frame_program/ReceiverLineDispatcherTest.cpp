/*
 * Feeds receiver lines one at a time to the dispatcher and checks the three places where their
 * effects appear: the calls it makes on its outlet, the settings and latest solution in the
 * document, and its own solution and counters. The outlet is a recorder standing in for the frame
 * window, so no window is needed. The dispatcher keeps state between lines, such as counters and
 * acknowledged warnings, so many tests depend on how many lines went before and in what order.
 */
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/CReceiverLineDispatcher.h"

#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "points/SolutionState.h"
#include "receiver/ReceiverFields.h"
#include "tests/ReceiverLineFramings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A real fix of the Hemisphere capture: 42.36 N, 71.03 W, autonomous.
const CString kGga = L"$GPGGA,194050.00,4221.8237733,N,07101.9411707,W,1,00,3.3,10.835,M,-33.320,M,,*62";
// A real BESTPOSA log without differential (age field 0).
const CString kBestpos =
    L"#BESTPOSA,COM1,0,83.5,FINESTEERING,2163,329760.000,02400000,b1f6,65535;SOL_COMPUTED,SINGLE,"
    L"51.15043874397,-114.03066788586,1097.6822,-17.0000,WGS84,1.3648,1.1806,3.1112,\"\",0.000,0.000,18,18,"
    L"18,"
    L"0,00,02,11,01*c3194e35";

// Records each call instead of acting on it. Posted, sent and broadcast statuses go to separate
// lists, so a test can tell which way a status was handed on. Each entry holds its own copy of the
// solution, unaffected by later lines.
struct Outlet : IReceiverLineOutlet {
    void SendReceiverCommand(const CString &text) override { commands.push_back(text); }
    void KeepAwake() override { ++keepAwake; }
    void ShowMeridianWarning() override { ++meridianWarnings; }
    void ShowScaleWarning() override { ++scaleWarnings; }
    bool HasStatusWindow() const override { return statusWindow; }
    void RecolourInfoBar() override { ++recolours; }
    void PostStatus(const CGnssSolution &copy, LPARAM kind) override { posted.push_back({copy, kind}); }
    void SendStatus(const CGnssSolution &copy, LPARAM kind) override { sent.push_back({copy, kind}); }
    void SendStatusToAll(const CGnssSolution &copy, LPARAM kind) override { toAll.push_back({copy, kind}); }

    struct Status {
        CGnssSolution copy;
        LPARAM kind;
    };
    std::vector<CString> commands;
    int keepAwake = 0, meridianWarnings = 0, scaleWarnings = 0, recolours = 0;
    bool statusWindow = true;
    std::vector<Status> posted, sent, toAll;
};

// Members are destroyed in reverse order: the dispatcher goes first, then the document and the
// outlet it was built with, and the temporary device root last. Keep the declarations in this
// order.
class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.MakeFolder("Program Files/Quarno");
        doc = std::make_unique<CQuarnoDoc>(L"\\Program Files\\Quarno\\");
        // About two degrees from the longitude of kGga, so a test that leaves this value alone
        // gets no meridian warning.
        doc->m_coordParam.szdCenter = -69.0; // west negative, as the grid takes the longitude
        dispatcher = std::make_unique<CReceiverLineDispatcher>(*doc, outlet);
    }

    platform::testing::TempDeviceRoot root;
    platform::testing::ScriptedMessageBox boxes;
    Outlet outlet;
    std::unique_ptr<CQuarnoDoc> doc;
    std::unique_ptr<CReceiverLineDispatcher> dispatcher;
};

} // namespace

TEST(SolutionStateText, ReplacesTheFirstWordFoundByItsChineseText) {
    // The second value matters for the L1 words: L1_INT becomes a float text at 0, a fixed text at
    // 1, and stays as it is at 0.5. A word without a translation, or one already in Chinese, comes
    // back unchanged, so translating twice does no harm.
    struct Case {
        const wchar_t *word;
        double singleFrequency;
        const wchar_t *text;
    } cases[] = {
        {L"NONE", 0.0, L"无效解"},           {L"NFIX", 0.0, L"无效解"},      {L"DGPS", 0.0, L"差分解"},
        {L"SINGLE", 0.0, L"单点解"},         {L"FLOAT", 0.0, L"浮点解"},     {L"FIXEDHEIGHT", 0.0, L"固定解"},
        {L"FIXEDPOS", 0.0, L"基站状态"},     {L"L1_FLOAT", 0.0, L"浮点解"},  {L"L1_FT", 1.0, L"L1 浮点解"},
        {L"L1_INT", 0.0, L"浮点解"},         {L"L1_INT", 1.0, L"L1 固定解"}, {L"L1_INT", 0.5, L"L1_INT"},
        {L"NARROW_INT", 0.0, L"NARROW_INT"}, {L"固定解", 0.0, L"固定解"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SolutionStateText(c.word, c.singleFrequency), CString(c.text)) << c.word;
}

TEST(RadioFormatFromWord, ReadsTheFormatInAnyLetterCase) {
    // RTCMV3 also begins with RTCM but must give 3, not 1, so a prefix match on the shorter word
    // would be wrong. Words without a format of their own here give 0.
    EXPECT_EQ(RadioFormatFromWord(L"RTCMV3"), 3);
    EXPECT_EQ(RadioFormatFromWord(L"Rtcm"), 1);
    EXPECT_EQ(RadioFormatFromWord(L"cmr"), 2);
    EXPECT_EQ(RadioFormatFromWord(L"rtca"), 0);
    EXPECT_EQ(RadioFormatFromWord(L"novatel"), 0);
}

TEST_F(DispatcherTest, AFixIsDecodedTranslatedAndHandedOnAsACopy) {
    dispatcher->OnReceiverLine(kGga);
    ASSERT_EQ(outlet.posted.size(), 1u);
    ASSERT_EQ(outlet.sent.size(), 1u);
    EXPECT_EQ(outlet.posted[0].kind, kStatusAfterGga);
    EXPECT_EQ(outlet.recolours, 1);
    const CGnssSolution &copy = outlet.posted[0].copy;
    // GGA writes latitude as degrees and minutes run together: 4221.8237733 is 42 degrees and
    // 21.8237733 minutes, about 42.36373 degrees.
    EXPECT_NEAR(copy.dLat, 42.0 + 21.8237733 / 60.0, 1e-9);
    EXPECT_EQ(copy.strStatus, CString(L"单点解"));
    EXPECT_NE(copy.dX, 0.0);
    // Later lines change the frame's solution, not the copy already handed on.
    dispatcher->OnReceiverLine(L"FINDRADIO");
    // Read through the list again, not through the reference above, which would dangle if the
    // second line had made the vector grow.
    EXPECT_EQ(outlet.posted[0].copy.strStatus, CString(L"单点解"));
    EXPECT_EQ(dispatcher->Solution().strStatus, CString(L"FINDRADIO"));
}

TEST_F(DispatcherTest, NoStatusIsHandedOnWithoutAStatusWindow) {
    // The fix itself is the same as in the test before; only the outlet's answer about the window
    // differs, and it also stops the recolouring.
    outlet.statusWindow = false;
    dispatcher->OnReceiverLine(kGga);
    EXPECT_TRUE(outlet.posted.empty());
    EXPECT_TRUE(outlet.sent.empty());
    EXPECT_EQ(outlet.recolours, 0);
}

TEST_F(DispatcherTest, SearchLinesClearThePositionAndAreSentAtOnce) {
    // A fix comes first, so that there is a position for the search line to clear.
    dispatcher->OnReceiverLine(kGga);
    dispatcher->OnReceiverLine(L"FIND");
    ASSERT_EQ(outlet.toAll.size(), 1u);
    const CGnssSolution &copy = outlet.toAll[0].copy;
    EXPECT_EQ(outlet.toAll[0].kind, kStatusAfterBestpos);
    EXPECT_EQ(copy.strStatus, CString(L"FIND"));
    EXPECT_EQ(copy.dLat, 0.0);
    // The fix before was at 19:40 UTC. The cleared solution shows hour 8, so not every field goes
    // to zero.
    EXPECT_EQ(copy.nHour, 8);
    // Without a position the frame's grid goes to zero too, after the search line was handed on.
    EXPECT_EQ(dispatcher->Solution().dX, 0.0);
}

TEST_F(DispatcherTest, TheSixtySecondLineKeepsTheProgramAwake) {
    // Lines of no known kind count too. After 61 of them nothing has happened; the 62nd makes the
    // call and sets the counter back to 0.
    for (int i = 0; i < 61; ++i)
        dispatcher->OnReceiverLine(L"noise");
    EXPECT_EQ(outlet.keepAwake, 0);
    dispatcher->OnReceiverLine(L"noise");
    EXPECT_EQ(outlet.keepAwake, 1);
    EXPECT_EQ(dispatcher->LineCounter(), 0);
}

TEST_F(DispatcherTest, ComConfigSetsTheDifferentialFormatOnly) {
    std::string body = "COMCONFIGA,COM1,0;COM1";
    // The loop variable is the index of the field it adds. Only commas separate fields here, so
    // "0;COM1" is field 2, the fillers take 3 to 28 and RTCMV3 lands at 29, which the ASSERT below
    // confirms before the line is dispatched.
    for (int i = 3; i < 29; ++i)
        body += ",x";
    const CString line(receiver_framings::Log(body + ",RTCMV3,end").c_str());
    ASSERT_EQ(CReceiverFields(line.str(), 31)[29], std::wstring_view(L"RTCMV3"));
    dispatcher->OnReceiverLine(line);
    EXPECT_EQ(doc->m_systemParam.nRadioFormat, 3);
    EXPECT_TRUE(outlet.posted.empty());
}

TEST_F(DispatcherTest, ARoverWithoutDifferentialAsksForThePortSettingsOnTheThirtyFirstLog) {
    doc->m_systemRecord.nGPSOEMType = 1;
    doc->m_bGsmModule = 1;
    // Every one of these logs has a differential age of 0, so each raises the counter by one. At
    // 30 nothing is sent yet; the next log sends both commands and starts the count again from 0.
    for (int i = 0; i < 30; ++i)
        dispatcher->OnReceiverLine(kBestpos);
    EXPECT_TRUE(outlet.commands.empty());
    EXPECT_EQ(dispatcher->NoDifferentialCounter(), 30);
    dispatcher->OnReceiverLine(kBestpos);
    ASSERT_EQ(outlet.commands.size(), 2u);
    EXPECT_EQ(outlet.commands[0], CString(L"log,comconfiga,ontime,10\r\n"));
    EXPECT_EQ(outlet.commands[1], CString(L"log,com2,gpgga,ontime,10\r\n"));
    EXPECT_EQ(dispatcher->NoDifferentialCounter(), 0);
    EXPECT_EQ(doc->m_bDifferential, 0);
    // Type 1 shows BESTPOSA positions.
    EXPECT_EQ(outlet.posted.back().kind, kStatusAfterBestpos);
    EXPECT_EQ(outlet.posted.back().copy.strStatus, CString(L"单点解"));
}

TEST_F(DispatcherTest, ABaseStationNeverAsksAndKeepsCountingAtThirty) {
    doc->m_nWorkMode = 1;
    // Ten logs more than a rover needs before its counter reaches 30: here the counter stops at 30
    // and is not reset, because nothing is asked.
    for (int i = 0; i < 40; ++i)
        dispatcher->OnReceiverLine(kBestpos);
    EXPECT_TRUE(outlet.commands.empty());
    EXPECT_EQ(dispatcher->NoDifferentialCounter(), 30);
}

TEST_F(DispatcherTest, EachParameterWarningIsShownOncePerRun) {
    // 120 is far from the fix's longitude of about -71, and the scale of 1.2 is checked with
    // nDifang set to 1. Both conditions hold for all three lines, yet each warning is counted
    // once.
    doc->m_coordParam.szdCenter = 120.0;
    doc->m_coordParam.nDifang = 1;
    doc->m_coordParam.szdCk1 = 1.2;
    for (int i = 0; i < 3; ++i)
        dispatcher->OnReceiverLine(kGga);
    EXPECT_EQ(outlet.meridianWarnings, 1);
    EXPECT_EQ(outlet.scaleWarnings, 1);
}

TEST_F(DispatcherTest, AnAcknowledgedScaleWarningIsNotRaised) {
    doc->m_coordParam.nDifang = 1;
    doc->m_coordParam.szdCk1 = 0.9;
    // Acknowledged before the first line arrives, so no earlier warning can account for the count
    // of 0.
    dispatcher->AcknowledgeScaleWarning();
    dispatcher->OnReceiverLine(kGga);
    EXPECT_EQ(outlet.scaleWarnings, 0);
    EXPECT_EQ(outlet.meridianWarnings, 0); // -71.03 - (-69) is within 5 degrees
}

// A warning closed by the surveyor is not raised again for the same parameters; once the command that
// stores them has asked for the check again, an implausible value is warned of at the next line.
TEST_F(DispatcherTest, AClosedWarningComesAgainAfterItsParametersAreStoredAnew) {
    doc->m_coordParam.szdCenter = 120.0;
    doc->m_coordParam.nDifang = 1;
    doc->m_coordParam.szdCk1 = 1.2;
    dispatcher->OnReceiverLine(kGga);
    ASSERT_EQ(outlet.meridianWarnings, 1);
    ASSERT_EQ(outlet.scaleWarnings, 1);
    dispatcher->AcknowledgeMeridianWarning();
    dispatcher->AcknowledgeScaleWarning();
    dispatcher->OnReceiverLine(kGga);
    EXPECT_EQ(outlet.meridianWarnings, 1);
    EXPECT_EQ(outlet.scaleWarnings, 1);
    dispatcher->ClearMeridianAcknowledged();
    dispatcher->ClearScaleAcknowledged();
    // Two lines follow the clearing but the counts rise only from 1 to 2: clearing allows one more
    // warning, not one for each line.
    dispatcher->OnReceiverLine(kGga);
    dispatcher->OnReceiverLine(kGga);
    EXPECT_EQ(outlet.meridianWarnings, 2);
    EXPECT_EQ(outlet.scaleWarnings, 2);
}

// The log receiver's position and precision stay with it: once a receiver of another family identifies
// itself, or another job starts, the document's latest solution (what the store keys take) holds no
// position until one is reported again.
TEST_F(DispatcherTest, TheDocumentKeepsNoPositionOfAReceiverOrAJobBefore) {
    const struct {
        const char *what;
        std::function<void(CReceiverLineDispatcher &)> change;
    } changes[] = {
        {"a GGA receiver identified",
         [](CReceiverLineDispatcher &d) {
             d.OnReceiverLine(
                 L"$GPXXX,R500H0820T4800,1.0,2026,R500-2,ECLIPSE,1,1,1,EXT_ROVER,RADIO,3,120,250,"
                 L"880*00");
         }},
        {"another job", [](CReceiverLineDispatcher &d) { d.StartJob(); }},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.what);
        // Set in each pass, so the second case does not depend on the receiver type the first one
        // left behind.
        doc->m_systemRecord.nGPSOEMType = 1;
        dispatcher->OnReceiverLine(kBestpos);
        // Without a position and precision in the document at this point, the zeros checked after
        // the change would prove nothing.
        ASSERT_NEAR(doc->GetLatestSolution().dLat, 51.15043874397, 1e-9);
        ASSERT_EQ(doc->GetLatestSolution().dHrms, 1.3648);
        c.change(*dispatcher);
        const CGnssSolution &latest = doc->GetLatestSolution();
        EXPECT_EQ(latest.nState, kStateNone);
        EXPECT_EQ(latest.dLat, 0.0);
        EXPECT_EQ(latest.dLon, 0.0);
        EXPECT_EQ(latest.dX, 0.0);
        EXPECT_EQ(latest.dHrms, 0.0);
        EXPECT_EQ(latest.dVrms, 0.0);
        EXPECT_FALSE(doc->HasCurrentPosition());
    }
}
