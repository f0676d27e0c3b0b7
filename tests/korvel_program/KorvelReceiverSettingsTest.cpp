// Korvel's receiver settings: the GGA sentence of the network upload (time in any zone, checksum,
// candidate rules), the upload cadence on the program's epochs, the settings dialogs from the menu with
// what they send and store, the instrument settings that start a base station on typed coordinates and
// static logging, and the stored-point record file.
#include "KorvelSimTest.h"
#include "ProjReference.h"
#include "common/ui/FileDialogFlavour.h"
#include "korvel/job/GgaUpload.h"
#include "korvel/link/KorvelReceiverSettingDlgs.h"
#include "korvel/res/KorvelResource.h"
#include "platform/Utf8.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/QtUiRuntime.h"
#include "receiver/CReceiverParser.h"
#include "receiver/ui/ReceiverSetupIds.h"
#include "tests/DialogInput.h"
#include "tests/FieldWalk.h"
#include "tests/ReceiverLineFramings.h"

#include <gtest/gtest.h>

#include <Qt>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <utility>
#include <vector>

namespace {
namespace korvel_receiver_settings_test {

using korvel_test::Bytes;

// A binary frame written out by hand: '$', command, its complement, length low and high, payload, XOR.
std::string Frame(int command, const std::string &payload) {
    std::string f =
        Bytes({0x24, command, 0xFF ^ command, int(payload.size() & 0xFF), int(payload.size() >> 8)});
    f += payload;
    int x = 0;
    for (char c : f)
        x ^= (unsigned char)c;
    f.push_back(char(x));
    return f;
}

TEST(KorvelGga, UtcTimeIsTakenBackFromAnyZoneIncludingHalfHours) {
    const struct {
        int h, m, s;
        double zone;
        int uh, um, us;
    } cases[] = {
        {8, 0, 0, 8.0, 0, 0, 0},       {7, 59, 59, 8.0, 23, 59, 59}, {0, 0, 0, 8.0, 16, 0, 0},
        {5, 0, 0, 5.5, 23, 30, 0},     {12, 15, 0, 5.75, 6, 30, 0},  {20, 0, 0, -3.5, 23, 30, 0},
        {22, 0, 0, -6.0, 4, 0, 0},     {9, 45, 30, 9.5, 0, 15, 30},  {1, 0, 0, 14.0, 11, 0, 0},
        {23, 59, 59, 0.0, 23, 59, 59},
    };
    for (const auto &c : cases) {
        int h = -1, m = -1, s = -1;
        korvel::UtcTimeOfDay(c.h, c.m, c.s, c.zone, &h, &m, &s);
        EXPECT_EQ(h * 3600 + m * 60 + s, c.uh * 3600 + c.um * 60 + c.us)
            << c.h << ":" << c.m << " in " << c.zone;
    }
}

TEST(KorvelGga, TheSentenceFromTheStateCarriesUtcAndItsChecksum) {
    CReceiverState s;
    s.nValid = 1;
    s.nSatUsed = 8;
    s.dPdop = 1.6;
    s.nHour = 5;
    s.nMinute = 0;
    s.nSecond = 0;
    s.dLat = 31.2;
    s.dLon = 121.5;
    s.dHgt = 25.4;
    s.strSolution = L"固定解";
    // Written by hand, the checksum from an independent XOR.
    EXPECT_EQ(korvel::GgaFromState(s, 5.5),
              CString(L"$GPGGA,233000.00,3112.0000,N,12130.0000,E,4,08,1.6,25.40,M,0.00,M,,*67"));
    s = CReceiverState();
    s.nValid = 1;
    s.nSatUsed = 4;
    s.dPdop = 2.0;
    s.nHour = 0;
    s.nMinute = 5;
    s.nSecond = 10;
    s.strSolution = L"浮点解";
    // Zero latitude and longitude are written south and west.
    EXPECT_EQ(korvel::GgaFromState(s, 8.0),
              CString(L"$GPGGA,160510.00,0000.0000,S,00000.0000,W,5,04,2.0,0.00,M,0.00,M,,*52"));
    s.nSatUsed = 3;
    EXPECT_EQ(korvel::GgaFromState(s, 8.0), CString());
    s.nSatUsed = 9;
    s.nValid = 0;
    EXPECT_EQ(korvel::GgaFromState(s, 8.0), CString());
    // Minutes that round to 60 carry into the degrees.
    s.nValid = 1;
    s.dLat = 30.9999999999;
    EXPECT_EQ(korvel::GgaFromState(s, 8.0).Mid(17, 9), CString(L"3100.0000"));
}

// A rover a few centimetres off the equator or the prime meridian: the hemisphere follows the sign, so the
// caster's network places it where it is, not mirrored across the line.
TEST(KorvelGga, APositionJustOffTheEquatorOrThePrimeMeridianKeepsItsHemisphere) {
    const struct {
        double lat, lon; // degrees; 0.0000005 degree is 5.5 cm
        const wchar_t *position;
    } cases[] = {
        {0.0000005, 109.33, L"0000.0000,N,10919.8000,E"}, // Pontianak, on the equator
        {-0.0000005, 109.33, L"0000.0000,S,10919.8000,E"},
        {51.4778, 0.0000005, L"5128.6680,N,00000.0000,E"}, // Greenwich, on the prime meridian
        {51.4778, -0.0000005, L"5128.6680,N,00000.0000,W"},
    };
    for (const auto &c : cases) {
        CReceiverState s;
        s.nValid = 1;
        s.nSatUsed = 8;
        s.dLat = c.lat;
        s.dLon = c.lon;
        s.strSolution = L"固定解";
        EXPECT_EQ(korvel::GgaFromState(s, 0.0).Mid(17, 24), CString(c.position)) << c.lat << " " << c.lon;
    }
}

TEST(KorvelGga, TheReceiverLineIsTakenOnlyWithAPositionAndNothingThatBreaksTheCommand) {
    const struct {
        const wchar_t *line;
        const wchar_t *sentence;
    } cases[] = {
        {L"$GPGGA,010203.00,3112.0000,N,12130.0000,E,1,08,1.0,10.0,M,0.0,M,,*4A",
         L"$GPGGA,010203.00,3112.0000,N,12130.0000,E,1,08,1.0,10.0,M,0.0,M,,*4A"},
        {L"xx$GPGGA,1,2,N,3,E\r\nmore", L"$GPGGA,1,2,N,3,E"},
        {L"$GPGGA,010203.00,,N,12130.0000,E,0,00,,,M,,M,,*4A", L""},
        {L"$GPGGA,010203.00,3112.0000,N,,E,0,00,,,M,,M,,*4A", L""},
        {L"$GPGGA,1,2,N,3,E\",\"inject", L""},
        {L"$GPGLL,1,2,N,3,E", L""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(korvel::GgaFromReceiverLine(c.line), CString(c.sentence)) << CString(c.line).str();
}

// 仪器设置 → 设置静态参数: the fields given are typed into the static dialog, then OK.
void ScriptStaticLogging(platform::testing::ModalDriver &driver,
                         std::vector<std::pair<UINT, const wchar_t *>> typed) {
    driver.When(IDD_KORVEL_INSTRUMENT, [](CDialog &dlg) {
        platform::testing::Click(dlg, IDC_SETUP_STATIC);
        platform::testing::Click(dlg, IDOK);
    });
    driver.When(IDD_KORVEL_STATIC_MODE, [typed](CDialog &dlg) {
        for (const auto &[id, text] : typed)
            platform::testing::TypeText(dlg, id, text);
        platform::testing::Click(dlg, IDOK);
    });
}

const std::string Epoch =
    "#BESTPOSA,COM1,0,83.5,FINESTEERING,2163,329760.000,02400000,b1f6,65535;SOL_COMPUTED,SINGLE,"
    "51.15043874397,-114.03066788586,1097.6822,-17.0000,WGS84,1.3648,1.1806,3.1112,\"\",0.000,0.000,18,18,18,"
    "0,00,02,11,01*c3194e35";
const std::string Gga =
    receiver_framings::Sentence("GPGGA,172000.00,5109.0263,N,11401.8401,W,1,18,0.9,1080.682,M,-17.000,M,,");

class KorvelReceiverSettings : public korvel_test::KorvelTicked {
protected:
    // The times the program writes the upload while the receiver sends epochs, each the GGA sentence and
    // a position; what it wrote is kept in sent.
    std::size_t UploadsOverEpochs(int epochs, const std::string &upload, std::string &sent) {
        sent.clear();
        for (int epoch = 0; epoch < epochs; ++epoch) {
            EXPECT_TRUE(m_receiverPort.Send(Gga + "\r\n" + Epoch + "\r\n"));
            sent += Written(400);
        }
        std::size_t uploads = 0;
        for (std::size_t at = sent.find(upload); at != std::string::npos; at = sent.find(upload, at + 1))
            ++uploads;
        return uploads;
    }
};

TEST_F(KorvelReceiverSettings, TheNetworkUploadSendsTheReceiversGgaOnEverySecondEpoch) {
    m_frame->m_systemParam.nModuleType = 1;
    m_frame->m_systemParam.nGSMSendTimeInterval = 1;
    const std::string upload = "send com2 \"" + Gga + "\r\n\"\r\n\r\n" + "send com2 \"" + Gga + "\"\r\n\r\n" +
                               "sendhex com2 2 0D0A\r\n\r\n";
    std::string sent;
    // Epochs 2 and 4 upload (the identification request that follows each epoch while the receiver is
    // unknown goes out between).
    EXPECT_EQ(UploadsOverEpochs(4, upload, sent), 2u);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), '"'), 8);

    // Without the network module nothing goes out.
    m_frame->m_systemParam.nModuleType = 0;
    for (int epoch = 0; epoch < 3; ++epoch)
        ASSERT_TRUE(m_receiverPort.Send(Gga + "\r\n" + Epoch + "\r\n"));
    EXPECT_EQ(Written(600).find("send com2"), std::string::npos);
}

// The project file's upload interval is taken as it stands, in epochs between two uploads: a negative one
// means that no epoch uploads, a long one waits that many epochs. The job opens without a word and keeps it.
TEST_F(KorvelReceiverSettings, TheUploadIntervalOfTheProjectFileIsTakenAsItStands) {
    const std::string upload = "send com2 \"" + Gga + "\"\r\n";
    const struct {
        const char *interval;
        std::size_t uploads; // in twelve epochs
    } rows[] = {{"-1", 0}, {"100000", 0}, {"2", 4}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.interval);
        Close();
        std::string kvs = Project();
        const auto set = [&](const std::string &key, const std::string &value) {
            const std::size_t at = kvs.find("\n" + key + "=");
            ASSERT_NE(at, std::string::npos) << key;
            kvs.replace(at + key.size() + 2, kvs.find('\r', at) - at - key.size() - 2, value);
        };
        set("nModuleType", "1");
        set("nGSMSendTimeInterval", row.interval);
        m_root.WriteFile("SystemCF/Jobs/vemla/vemla.kvs", kvs);
        m_boxes->Clear();
        Start();
        EXPECT_TRUE(m_boxes->Shown().empty()) << platform::ToUtf8(m_boxes->Shown()[0].text.GetString());
        m_frame->SetTimer(TIMER_RECEIVER_WATCH, 100000000);
        m_receiverPort.Receive(4096, 500); // the start-up set-up
        std::string sent;
        EXPECT_EQ(UploadsOverEpochs(12, upload, sent), row.uploads);
        Close();
        EXPECT_NE(Project().find("\nnGSMSendTimeInterval=" + std::string(row.interval) + "\r\n"),
                  std::string::npos);
        Start();
    }
}

// What goes to the caster is a sentence the receiver sent whole: a GGA line that fails its check is
// dropped, noise before the sentence and what is glued after its check are left out, and with no whole
// sentence since the last upload nothing of the receiver's text goes out (the epochs here report no
// satellites, so no sentence of the state's own).
TEST_F(KorvelReceiverSettings, TheNetworkUploadSendsOnlyAGgaSentenceThatChecks) {
    using receiver_framings::WithDigitBeforeCheck;
    using receiver_framings::WithWrongCheck;
    m_frame->m_systemParam.nModuleType = 1;
    m_frame->m_systemParam.nGSMSendTimeInterval = 0; // an upload after every epoch
    const std::string later = receiver_framings::Sentence(
        "GPGGA,172001.00,5109.0264,N,11401.8402,W,1,18,0.9,1080.690,M,-17.000,M,,");
    const std::string noCheck = Gga.substr(0, Gga.rfind('*'));
    const struct {
        const char *what;
        std::string line;
        std::string uploaded; // empty: nothing of the receiver's text
    } cases[] = {
        {"a whole sentence", Gga, Gga},
        {"its check wrong", WithWrongCheck(Gga), ""},
        {"a digit in front of its check", WithDigitBeforeCheck(Gga), ""},
        {"no check", noCheck, ""},
        {"'*' and no digits", noCheck + "*", ""},
        {"one digit of its check", Gga.substr(0, Gga.size() - 1), ""},
        {"cut short", Gga.substr(0, Gga.size() / 2), ""},
        {"cut short with a whole one glued on", Gga.substr(0, Gga.size() / 2) + later, later},
        {"noise glued in front", "zz#q$w" + Gga, Gga},
        {"the start of the next glued after it", Gga + later.substr(0, 24), Gga},
        {"NUL bytes glued in front", std::string("\0\0", 2) + Gga, Gga},
        {"a field changed after the check was made", Gga.substr(0, 7) + "9" + Gga.substr(8), ""},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(m_receiverPort.Send(c.line + "\r\n" + Epoch + "\r\n"));
        const std::string sent = Written(400);
        if (c.uploaded.empty()) {
            EXPECT_EQ(sent.find("send com2"), std::string::npos) << c.what << "\n" << sent;
            continue;
        }
        const std::string upload = "send com2 \"" + c.uploaded + "\r\n\"\r\n\r\n" + "send com2 \"" +
                                   c.uploaded + "\"\r\n\r\n" + "sendhex com2 2 0D0A\r\n\r\n";
        EXPECT_NE(sent.find(upload), std::string::npos) << c.what << "\n" << sent;
        EXPECT_EQ(std::count(sent.begin(), sent.end(), '"'), 4) << c.what << "\n" << sent;
    }
}

TEST_F(KorvelReceiverSettings, RoverSettingsStoreTheValuesAndSendTheInputMode) {
    platform::testing::ModalDriver driver;
    driver.When(IDD_ROVER_SETTINGS, [&](CDialog &dlg) {
        platform::testing::ChooseItem(dlg, IDC_ROVER_DIFF_FORMAT, 1);
        platform::testing::ChooseItem(dlg, IDC_ROVER_SOLUTION, 1);
        platform::testing::TypeText(dlg, IDC_ROVER_RMSH_LIMIT, L"abc");
        m_boxes->Answer(IDOK);
        platform::testing::Click(dlg, IDOK); // refused: not a number
        platform::testing::TypeText(dlg, IDC_ROVER_RMSH_LIMIT, L"0.05");
        platform::testing::TypeText(dlg, IDC_ROVER_RMSV_LIMIT, L"0.08");
        platform::testing::TypeText(dlg, IDC_ROVER_PDOP_LIMIT, L"4.5");
        platform::testing::Click(dlg, IDC_ROVER_PDOP_CHECK);
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_ROVER_SETTINGS));
    ASSERT_EQ(m_boxes->Shown().size(), 1u);
    EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"请输入一个数字。"));
    EXPECT_EQ(Written(), "interfacemode,com2,rtcm,novatel\r\n\r\n");
    const std::string kvs = Project();
    for (const char *line : {"nRadioFormat=1\r\n", "nFixLevel=1\r\n", "dRmshLimit=0.05", "dRmsvLimit=0.08",
                             "nPDOPLimit=1\r\n", "dPDOPLimit=4.5"})
        EXPECT_NE(kvs.find(line), std::string::npos) << line;
}

// A precision limit the job's file would refuse at the next start (0 to 1000) is refused where it is typed,
// and nothing is sent or written.
TEST_F(KorvelReceiverSettings, RoverLimitsTheJobFileCannotHoldAreRefused) {
    platform::testing::ModalDriver driver;
    const std::string before = Project();
    for (const auto &[field, text] :
         {std::pair{IDC_ROVER_RMSH_LIMIT, L"1e12"}, std::pair{IDC_ROVER_RMSV_LIMIT, L"-0.5"},
          std::pair{IDC_ROVER_PDOP_LIMIT, L"1e300"}, std::pair{IDC_ROVER_PDOP_LIMIT, L"1000.1"}}) {
        SCOPED_TRACE(text);
        m_boxes->Clear();
        m_boxes->Answer(IDOK);
        driver.When(IDD_ROVER_SETTINGS, [&](CDialog &dlg) {
            platform::testing::TypeText(dlg, field, text);
            platform::testing::Click(dlg, IDOK); // refused: the dialog stays
            platform::testing::Click(dlg, IDCANCEL);
        });
        ASSERT_TRUE(Choose(ID_ROVER_SETTINGS));
        EXPECT_EQ(m_boxes->Shown().size(), 1u);
    }
    EXPECT_EQ(Written(), "");
    EXPECT_EQ(Project(), before);
}

TEST_F(KorvelReceiverSettings, TheCutOffAngleOutsideItsRangeIsRefusedAndTheTimeZoneReachesTheFile) {
    platform::testing::ModalDriver driver;
    driver.When(IDD_CUTOFF_ANGLE, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_CUTOFF_ANGLE, L"90");
        m_boxes->Answer(IDOK);
        platform::testing::Click(dlg, IDOK);
        platform::testing::TypeText(dlg, IDC_CUTOFF_ANGLE, L"-1");
        m_boxes->Answer(IDOK);
        platform::testing::Click(dlg, IDOK);
        platform::testing::TypeText(dlg, IDC_CUTOFF_ANGLE, L"89");
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_CUTOFF_ANGLE));
    ASSERT_EQ(m_boxes->Shown().size(), 2u);
    EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"卫星截止角必须在0~89度之间"));
    EXPECT_EQ(Written(), "ecutoff,89\r\n\r\n");
    EXPECT_NE(Project().find("nGAngle=89\r\n"), std::string::npos);

    driver.When(IDD_KORVEL_TIME_ZONE, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_KORVEL_TIME_ZONE, L"-6");
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_TIME_ZONE));
    EXPECT_NE(Project().find("nTimeZone=-6\r\n"), std::string::npos);
    EXPECT_EQ(m_frame->m_systemParam.nTimeZone, -6);
    EXPECT_EQ(Written(), "");
}

TEST_F(KorvelReceiverSettings, AfterTheRangeMessageTheAngleIsTypedAgainAndTheBoxLeavesTheTitleBarFree) {
    platform::QtUiRuntime runtime; // the program's own message boxes, on the screen
    platform::testing::ModalDriver driver;
    platform::testing::SeenMessageBox seen;
    CRect dialogBar;
    bool focusOnAngle = false;
    int selStart = -1, selEnd = -1;
    CString typedAgain;
    driver.When(IDD_CUTOFF_ANGLE, [&](CDialog &dlg) {
        dialogBar = platform::testing::TitleBarRect(dlg);
        EXPECT_TRUE(platform::testing::TypeText(dlg, IDC_CUTOFF_ANGLE, L"95"));
        platform::testing::PressInNextMessageBox(L"确定", seen);
        EXPECT_TRUE(platform::testing::Click(dlg, IDOK));
        // The keys go where the focus is: back in the angle, its text selected, so typing replaces it.
        auto *angle = dynamic_cast<CEdit *>(dlg.GetDlgItem(IDC_CUTOFF_ANGLE));
        ASSERT_NE(angle, nullptr);
        focusOnAngle = CWnd::GetFocus() == angle;
        angle->GetSel(selStart, selEnd);
        EXPECT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_1));
        EXPECT_TRUE(platform::testing::PressHostKey(dlg, Qt::Key_2));
        dlg.GetDlgItemText(IDC_CUTOFF_ANGLE, typedAgain);
        EXPECT_TRUE(platform::testing::Click(dlg, IDOK));
    });
    ASSERT_TRUE(Choose(ID_CUTOFF_ANGLE));
    EXPECT_TRUE(seen.pressed);
    EXPECT_EQ(seen.text, CString(L"卫星截止角必须在0~89度之间"));
    // One close box in sight: the box, with its title bar, does not lie over the dialog's title bar.
    CRect overlap;
    EXPECT_FALSE(overlap.IntersectRect(seen.place, dialogBar))
        << seen.place.top << "," << seen.place.bottom << " over " << dialogBar.top << "," << dialogBar.bottom;
    EXPECT_TRUE(focusOnAngle);
    EXPECT_EQ(selStart, 0);
    EXPECT_EQ(selEnd, 2);
    EXPECT_EQ(typedAgain, CString(L"12"));
    EXPECT_EQ(Written(), "ecutoff,12\r\n\r\n");
    // The receiver link hands its calls to this runtime's queue: end the program while it still lives.
    Close();
}

// 仪器设置 > 工作模式 > 基准站 > typed coordinates: 31°12' N, 121°30' E, height 10.0 m, antenna 1.5 m;
// more sets the rest of the dialog before OK.
// 仪器设置 > 工作模式 > 基准站 > typed coordinates, the base dialog handled by base.
void ToTheTypedBase(platform::testing::ModalDriver &driver, std::function<void(CDialog &)> base) {
    driver.When(IDD_KORVEL_INSTRUMENT, [](CDialog &dlg) {
        platform::testing::Click(dlg, IDC_SETUP_WORK_MODE);
        platform::testing::Click(dlg, IDOK);
    });
    driver.When(IDD_KORVEL_WORK_MODE, [](CDialog &dlg) {
        platform::testing::Click(dlg, IDC_MODE_BASE);
        platform::testing::Click(dlg, IDOK);
    });
    driver.When(IDD_KORVEL_BASE_CHOICE, [](CDialog &dlg) { platform::testing::Click(dlg, IDC_BASE_TYPED); });
    driver.When(IDD_KORVEL_BASE_SETUP, std::move(base));
}

void TypedBaseOnAMark(platform::testing::ModalDriver &driver, const std::function<void(CDialog &)> &more) {
    ToTheTypedBase(driver, [more](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_KB_B, L"31.12");
        platform::testing::TypeText(dlg, IDC_KB_L, L"121.30");
        platform::testing::TypeText(dlg, IDC_KB_H, L"10.0");
        platform::testing::TypeText(dlg, IDC_KB_ANTENNA, L"1.5");
        more(dlg);
        platform::testing::Click(dlg, IDOK);
    });
}

TEST_F(KorvelReceiverSettings, ABaseStationOnTypedCoordinatesGetsItsCommandsByteForByte) {
    platform::testing::FakeClock clock;
    m_frame->GetReceiverState().strReceiverId[0] = L"T4800H0820";
    platform::testing::ModalDriver driver;
    TypedBaseOnAMark(driver, [](CDialog &dlg) {
        platform::testing::ChooseItem(dlg, IDC_KB_FORMAT, 3);
        platform::testing::TypeText(dlg, IDC_KB_INTERVAL, L"2");
        platform::testing::Click(dlg, IDC_KB_REPEAT);
    });
    m_boxes->Answer(IDOK); // the repeat box's question
    m_boxes->Answer(IDOK);
    ASSERT_TRUE(Choose(ID_INSTRUMENT_SETTINGS));
    EXPECT_TRUE(driver.Unexpected().empty());
    ASSERT_EQ(m_boxes->Shown().size(), 2u);
    EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"是否使用最后基站参数?"));
    EXPECT_EQ(m_boxes->Shown()[1].text, CString(L"基准站设置成功!"));
    const std::string position = "fix,position,31.2000000000,121.5000000000,11.5000000000\r\n";
    std::string expected = Frame(0x3D, "\x02") + "fix,none\r\n\r\nfix,none\r\n\r\n" +
                           Frame(57, Bytes({4, 2, 30, 10})) + "interfacemode,com2,none,rtcmv3\r\n\r\n" +
                           position + "\r\n" + "dgpstxid,rtcmv3,100\r\n" +
                           "log,com2,rtcm1002,ontime,10\r\n\r\n" + "log,com2,rtcm1006,ontime,10\r\n\r\n" +
                           "log,com2,rtcm1003,ontime,2\r\n\r\n" + Frame(58, position);
    EXPECT_EQ(Written(), expected);
    EXPECT_EQ(m_frame->m_systemParam.nRadioFormat, 3);
    EXPECT_EQ(clock.SleptMilliseconds(), 1000);
}

// The base's fixed position goes to the receiver above the geoid, as the receiver reports its heights:
// the antenna's ellipsoidal height (mark 10.0 m, antenna 1.5 m) less the geoid separation of the last
// epoch (-17.0 m), 28.5 m. The receiver's report of that position, read back by the program, is the
// antenna's ellipsoidal height again.
TEST_F(KorvelReceiverSettings, ABaseOnAMarkReportsTheMarksEllipsoidalHeightBack) {
    platform::testing::FakeClock clock;
    ASSERT_TRUE(m_receiverPort.Send(Epoch + "\r\n"));
    ASSERT_TRUE(
        platform::testing::WaitUntil([&] { return m_frame->GetReceiverState().dUndulation == -17.0; }));
    m_frame->GetReceiverState().strReceiverId[0] = L"T4800H0820";
    platform::testing::ModalDriver driver;
    TypedBaseOnAMark(driver, [](CDialog &) {});
    m_boxes->Answer(IDOK);
    Written();
    ASSERT_TRUE(Choose(ID_INSTRUMENT_SETTINGS));
    EXPECT_TRUE(driver.Unexpected().empty());
    const std::string written = Written();
    const std::size_t at = written.find("fix,position,");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(written.substr(at, written.find('\r', at) - at),
              "fix,position,31.2000000000,121.5000000000,28.5000000000");

    char body[320];
    std::snprintf(
        body, sizeof body,
        "BESTPOSA,COM1,0,83.5,FINESTEERING,2163,329761.000,02400000,b1f6,65535;SOL_COMPUTED,FIXEDPOS,"
        "31.20000000000,121.50000000000,28.5000,-17.0000,WGS84,0.0010,0.0010,0.0010,\"0000\",0.000,"
        "0.000,18,18,18,0,00,02,11,01");
    const std::string text(body);
    const unsigned crc =
        CReceiverParser::Crc32(text.size(), reinterpret_cast<const unsigned char *>(text.data()));
    char crcText[16];
    std::snprintf(crcText, sizeof crcText, "*%08x\r\n", crc);
    ASSERT_TRUE(m_receiverPort.Send("#" + text + crcText));
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_frame->GetReceiverState().dLat == 31.2; }));
    EXPECT_NEAR(m_frame->GetReceiverState().dHgt, 10.0 + 1.5, 1e-9);
}

// Decimal degrees as packed d.mmss, by hand: whole degrees, whole minutes, then seconds / 10000 (west
// negative).
double PackedByHand(double degrees) {
    const double a = std::fabs(degrees), d = std::floor(a), minutes = (a - d) * 60.0, m = std::floor(minutes);
    const double packed = d + m / 100.0 + (minutes - m) * 60.0 / 10000.0;
    return degrees < 0 ? -packed : packed;
}

// The base dialog on typed coordinates (使用手工输入坐标设置基准站): 单点 puts the receiver's position of the
// epoch just in (51.15043874397 N, 114.03066788586 W, 1097.6822 m above the geoid, -17 m separation: 1080.682
// m ellipsoidal) into B, L and H, and so does choosing 大地坐标 after plane coordinates that stand for no
// position of the job's zone (meridian 0: the receiver, 114° away, has no grid there); 单点 while the fields
// hold plane coordinates changes nothing (the opening 0, 0 in the grid of meridian 0), and a position 10 s
// old is not taken (the stores' message). The repeat box stays on only after OK to its question.
TEST_F(KorvelReceiverSettings, TheBaseDialogsSinglePointTakesTheReceiversCurrentPosition) {
    platform::testing::FakeClock clock;
    m_frame->GetReceiverState().strReceiverId[0] = L"T4800H0820";
    const struct {
        const char *what;
        std::vector<UINT> clicks;
        int age; // ms since the epoch
        bool taken;
        const wchar_t *b, *l, *h; // the fields when the position is not taken
    } cases[] = {
        {"单点", {IDC_KB_SINGLE}, 0, true, nullptr, nullptr, nullptr},
        {"大地坐标 after 单点 and 平面坐标",
         {IDC_KB_SINGLE, IDC_KB_PLANE, IDC_KB_GEODETIC},
         0,
         true,
         nullptr,
         nullptr,
         nullptr},
        {"单点 on plane coordinates",
         {IDC_KB_PLANE, IDC_KB_SINGLE},
         0,
         false,
         L"0.000",
         L"500000.000",
         L"0.000"},
        {"大地坐标 again", {IDC_KB_GEODETIC}, 0, false, L"00.0000000000", L"00.0000000000", L"0.00"},
        {"单点 10 s after the last epoch",
         {IDC_KB_SINGLE},
         10000,
         false,
         L"00.0000000000",
         L"00.0000000000",
         L"0.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int shown = m_view->EpochsShown();
        ASSERT_TRUE(m_receiverPort.Send(Epoch + "\r\n"));
        ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() > shown; }));
        clock.Advance(c.age);
        m_boxes->Clear();
        CString b, l, h;
        platform::testing::ModalDriver driver;
        ToTheTypedBase(driver, [&](CDialog &dlg) {
            for (UINT id : c.clicks)
                platform::testing::Click(dlg, int(id));
            dlg.GetDlgItemText(IDC_KB_B, b);
            dlg.GetDlgItemText(IDC_KB_L, l);
            dlg.GetDlgItemText(IDC_KB_H, h);
            platform::testing::Click(dlg, IDCANCEL);
        });
        ASSERT_TRUE(Choose(ID_INSTRUMENT_SETTINGS));
        EXPECT_TRUE(driver.Unexpected().empty());
        if (c.taken) {
            EXPECT_NEAR(std::wcstod(b.GetString(), nullptr), PackedByHand(51.15043874397), 2e-10)
                << b.GetString();
            EXPECT_NEAR(std::wcstod(l.GetString(), nullptr), PackedByHand(-114.03066788586), 2e-10)
                << l.GetString();
            EXPECT_EQ(b.GetLength() - b.Find(L'.') - 1, 10) << "ten decimals";
            EXPECT_EQ(h, CString(L"1080.682"));
            EXPECT_TRUE(m_boxes->Shown().empty());
        } else {
            EXPECT_EQ(b, CString(c.b));
            EXPECT_EQ(l, CString(c.l));
            EXPECT_EQ(h, CString(c.h));
            EXPECT_EQ(m_boxes->Shown().size(), c.age ? 1u : 0u);
            if (c.age) {
                EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"当前没有接收到数据,不能存储数据"));
            }
        }
    }

    // The repeat box asks; Cancel leaves it off, OK on.
    for (const int answer : {IDCANCEL, IDOK}) {
        m_boxes->Clear();
        m_boxes->Answer(answer);
        int checked = -1;
        platform::testing::ModalDriver driver;
        ToTheTypedBase(driver, [&](CDialog &dlg) {
            platform::testing::Click(dlg, IDC_KB_REPEAT);
            checked = dlg.IsDlgButtonChecked(IDC_KB_REPEAT);
            platform::testing::Click(dlg, IDCANCEL);
        });
        ASSERT_TRUE(Choose(ID_INSTRUMENT_SETTINGS));
        ASSERT_EQ(m_boxes->Shown().size(), 1u);
        EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"是否使用最后基站参数?"));
        EXPECT_EQ(m_boxes->Shown()[0].Buttons(), UINT(MB_OKCANCEL));
        EXPECT_EQ(checked, answer == IDOK ? BST_CHECKED : BST_UNCHECKED);
    }
}

// The job about Calgary (double stereographic, PROJ's sterea the reference), the receiver on the port.
class KorvelTypedBase : public KorvelReceiverSettings {
protected:
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteCalgaryJob(m_root));
        KorvelReceiverSettings::SetUp();
    }

    // The epoch Epoch, shown on the main screen.
    void ReceiverReports() {
        const int shown = m_view->EpochsShown();
        ASSERT_TRUE(m_receiverPort.Send(Epoch + "\r\n"));
        ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() > shown; }));
    }

    // The base dialog worked by base through 仪器设置; the position sent to the receiver (decimal degrees
    // and metres above the geoid), false when none was sent.
    bool SetUpBase(const std::function<void(CDialog &)> &base, double sent[3]) {
        m_frame->GetReceiverState().strReceiverId[0] = L"T4800H0820";
        Written();
        platform::testing::ModalDriver driver;
        ToTheTypedBase(driver, base);
        EXPECT_TRUE(Choose(ID_INSTRUMENT_SETTINGS));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_TRUE(driver.LeftOpen().empty());
        const std::string written = Written();
        const std::size_t at = written.find("fix,position,");
        return at != std::string::npos && std::sscanf(written.c_str() + at, "fix,position,%lf,%lf,%lf",
                                                      &sent[0], &sent[1], &sent[2]) == 3;
    }
};

CString Field(CDialog &dlg, UINT id) {
    CString text;
    dlg.GetDlgItemText(int(id), text);
    return text;
}

double Number(const CString &text) {
    return std::wcstod(text.GetString(), nullptr);
}

// 单点 takes the receiver's position (51.15043874397 N, 114.03066788586 W, 1080.6822 m above the ellipsoid,
// separation -17 m); 平面坐标 then shows it as the job's grid, where PROJ puts it, under the labels X:, Y:,
// h:; OK sets the base there: the receiver is told that very position (its height above the geoid, 1097.6822
// m), not the latitude and longitude read as plane coordinates.
TEST_F(KorvelTypedBase, TheReceiversPositionShownAsPlaneCoordinatesSetsTheBaseWhereItIs) {
    using dialog_input::TapControl;
    platform::testing::FakeClock clock;
    ASSERT_NO_FATAL_FAILURE(ReceiverReports());
    double north = 0, east = 0;
    ASSERT_TRUE(korvel_test::CalgaryGridOf(51.15043874397, -114.03066788586, north, east));
    CString labels[3], fields[3];
    double sent[3] = {};
    m_boxes->Answer(IDOK);
    ASSERT_TRUE(SetUpBase(
        [&](CDialog &dlg) {
            TapControl(dlg, IDC_KB_SINGLE);
            TapControl(dlg, IDC_KB_PLANE);
            const UINT labelIds[] = {IDC_KB_LABEL_B, IDC_KB_LABEL_L, IDC_KB_LABEL_H};
            const UINT fieldIds[] = {IDC_KB_B, IDC_KB_L, IDC_KB_H};
            for (int i = 0; i < 3; ++i) {
                labels[i] = Field(dlg, labelIds[i]);
                fields[i] = Field(dlg, fieldIds[i]);
            }
            TapControl(dlg, IDOK);
        },
        sent));
    EXPECT_EQ(labels[0], CString(L"X:"));
    EXPECT_EQ(labels[1], CString(L"Y:"));
    EXPECT_EQ(labels[2], CString(L"h:"));
    EXPECT_NEAR(Number(fields[0]), north, 0.001) << fields[0].GetString();
    EXPECT_NEAR(Number(fields[1]), east, 0.001) << fields[1].GetString();
    EXPECT_EQ(fields[2], CString(L"1080.682"));
    EXPECT_NEAR(sent[0], 51.15043874397, 1e-9);
    EXPECT_NEAR(sent[1], -114.03066788586, 1e-9);
    EXPECT_NEAR(sent[2], 1080.6822 + 17.0, 1e-6);
    ASSERT_FALSE(m_boxes->Shown().empty());
    EXPECT_EQ(m_boxes->Shown().back().text, CString(L"基准站设置成功!"));
}

// Coordinates typed on the keypad in either kind: a mark at 51.21° N, 113.87° W, 1050 m above the ellipsoid
// and its grid by PROJ. Typed as plane coordinates (to 0.1 mm) the base goes to that mark; typed as B, L, H
// and switched to 平面坐标 they show PROJ's grid, and switched back the figures typed.
TEST_F(KorvelTypedBase, TypedCoordinatesOfEitherKindStandForTheSameMark) {
    using dialog_input::KeyIn;
    using dialog_input::TapControl;
    platform::testing::FakeClock clock;
    ASSERT_NO_FATAL_FAILURE(ReceiverReports());
    constexpr double lat = 51.21, lon = -113.87;
    double north = 0, east = 0;
    ASSERT_TRUE(korvel_test::CalgaryGridOf(lat, lon, north, east));

    double sent[3] = {};
    m_boxes->Answer(IDOK);
    ASSERT_TRUE(SetUpBase(
        [&](CDialog &dlg) {
            TapControl(dlg, IDC_KB_PLANE);
            EXPECT_TRUE(KeyIn(dlg, int(IDC_KB_B), FormatString(L"%.4f", north)));
            EXPECT_TRUE(KeyIn(dlg, int(IDC_KB_L), FormatString(L"%.4f", east)));
            EXPECT_TRUE(KeyIn(dlg, int(IDC_KB_H), L"1050.000"));
            TapControl(dlg, IDOK);
        },
        sent));
    EXPECT_NEAR(sent[0], lat, 2e-9); // 0.2 mm
    EXPECT_NEAR(sent[1], lon, 2e-9);
    EXPECT_NEAR(sent[2], 1050.0 + 17.0, 1e-6);

    // 51°12'36" N, 113°52'12" W packed.
    CString grid[3], back[3];
    SetUpBase(
        [&](CDialog &dlg) {
            EXPECT_TRUE(KeyIn(dlg, int(IDC_KB_B), L"51.1236"));
            EXPECT_TRUE(KeyIn(dlg, int(IDC_KB_L), L"-113.5212"));
            EXPECT_TRUE(KeyIn(dlg, int(IDC_KB_H), L"1050.000"));
            TapControl(dlg, IDC_KB_PLANE);
            grid[0] = Field(dlg, IDC_KB_B);
            grid[1] = Field(dlg, IDC_KB_L);
            grid[2] = Field(dlg, IDC_KB_H);
            TapControl(dlg, IDC_KB_GEODETIC);
            back[0] = Field(dlg, IDC_KB_B);
            back[1] = Field(dlg, IDC_KB_L);
            back[2] = Field(dlg, IDC_KB_H);
            TapControl(dlg, IDCANCEL);
        },
        sent);
    EXPECT_NEAR(Number(grid[0]), north, 0.001) << grid[0].GetString();
    EXPECT_NEAR(Number(grid[1]), east, 0.001) << grid[1].GetString();
    EXPECT_EQ(grid[2], CString(L"1050.000"));
    EXPECT_NEAR(Number(back[0]), 51.1236, 1e-10) << back[0].GetString();
    EXPECT_NEAR(Number(back[1]), -113.5212, 1e-10) << back[1].GetString();
    EXPECT_EQ(back[2], CString(L"1050.000"));
}

// Plane coordinates that lie beyond the job's zone (PROJ's grid of 51° N, 121.5° W, 7.5° from the central
// meridian) are refused at OK with the central-meridian message, and nothing goes to the receiver. The
// dialog's opening 0° 0' (no position of this job's zone) is emptied, not converted, when the kind changes.
TEST_F(KorvelTypedBase, PlaneCoordinatesBeyondTheJobsZoneAreRefused) {
    using dialog_input::KeyIn;
    using dialog_input::TapControl;
    platform::testing::FakeClock clock;
    double north = 0, east = 0;
    ASSERT_TRUE(korvel_test::CalgaryGridOf(51.0, -121.5, north, east));
    CString switched[3];
    bool openAfterOk = false;
    double sent[3] = {};
    m_boxes->Answer(IDOK);
    EXPECT_FALSE(SetUpBase(
        [&](CDialog &dlg) {
            TapControl(dlg, IDC_KB_PLANE);
            switched[0] = Field(dlg, IDC_KB_B);
            switched[1] = Field(dlg, IDC_KB_L);
            switched[2] = Field(dlg, IDC_KB_H);
            EXPECT_TRUE(KeyIn(dlg, int(IDC_KB_B), FormatString(L"%.3f", north)));
            EXPECT_TRUE(KeyIn(dlg, int(IDC_KB_L), FormatString(L"%.3f", east)));
            EXPECT_TRUE(KeyIn(dlg, int(IDC_KB_H), L"1050"));
            TapControl(dlg, IDOK);
            openAfterOk = dlg.GetSafeHwnd() && dlg.IsWindowVisible();
            TapControl(dlg, IDCANCEL);
        },
        sent));
    for (const CString &field : switched)
        EXPECT_EQ(field, CString(L""));
    EXPECT_TRUE(openAfterOk);
    ASSERT_EQ(m_boxes->Shown().size(), 1u);
    EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"中央子午线设置错误\r\n请重新设置!"));
}

// Each job keeps its own cut-off angle and differential format; the receiver follows the job that is
// opened or made, as it does at the start, and does not go on with the previous job's until a restart.
TEST_F(KorvelReceiverSettings, TheReceiverTakesTheCutOffAngleAndFormatOfTheJobOpenedOrMade) {
    platform::testing::ModalDriver driver;
    driver.When(IDD_CUTOFF_ANGLE, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_CUTOFF_ANGLE, L"15");
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_CUTOFF_ANGLE));
    driver.When(IDD_ROVER_SETTINGS, [&](CDialog &dlg) {
        platform::testing::ChooseItem(dlg, IDC_ROVER_DIFF_FORMAT, 2); // CMR
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_ROVER_SETTINGS));
    EXPECT_EQ(Written(), "ecutoff,15\r\n\r\ninterfacemode,com2,cmr,novatel\r\n\r\n");

    // A new job: the new-job cut-off, the format kept with the receiver connection.
    driver.When(IDD_KORVEL_WIZARD, [](CDialog &d) { platform::testing::Click(d, IDOK); });
    driver.When(IDD_NEW_JOB, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, IDC_NEW_JOB_NAME, L"line2");
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_NEW_PROJECT));
    EXPECT_NE(Project().find("nGAngle=15\r\n"), std::string::npos); // vemla keeps its own
    EXPECT_EQ(Written(), "ecutoff,0\r\n\r\ninterfacemode,com2,cmr,novatel\r\n\r\n");

    // The first job opened again.
    driver.When(common::IDD_FILE_OPEN, [&](CDialog &dlg) {
        platform::testing::TypeText(dlg, common::KorvelFileDialogs().openPathEdit,
                                    L"\\SystemCF\\Jobs\\vemla\\vemla.kvs");
        platform::testing::Click(dlg, IDOK);
    });
    ASSERT_TRUE(Choose(ID_OPEN_PROJECT));
    EXPECT_EQ(m_frame->m_systemParam.nGAngle, 15);
    EXPECT_EQ(Written(), "ecutoff,15\r\n\r\ninterfacemode,com2,cmr,novatel\r\n\r\n");
}

TEST_F(KorvelReceiverSettings, ModuleCommandsNeedAModuleReceiverAndTheVrsSwitchAVrsRover) {
    m_boxes->Answer(IDOK);
    ASSERT_TRUE(Choose(ID_RADIO_SETTINGS));
    m_boxes->Answer(IDOK);
    ASSERT_TRUE(Choose(ID_INSTRUMENT_SETTINGS));
    ASSERT_EQ(m_boxes->Shown().size(), 2u);
    EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"GPS主机类型不匹配!"));
    EXPECT_EQ(m_boxes->Shown()[0].caption, CString(L"错误"));
    EXPECT_EQ(m_boxes->Shown()[1].caption, CString(L"信息提示"));
    EXPECT_EQ(Written(), "");
    // VRS模式设置 stays disabled for a receiver that is no VRS rover.
    EXPECT_FALSE(Choose(ID_VRS_MODE));
}

TEST_F(KorvelReceiverSettings, StaticLoggingSendsThePointNameAsTypedAndClosesTheProgram) {
    m_frame->GetReceiverState().strReceiverId[0] = L"T4860H0001";
    platform::testing::ModalDriver driver;
    ScriptStaticLogging(driver,
                        {{IDC_KS_NAME, L"ab c"}, {IDC_KS_ANTENNA, L"1.234"}, {IDC_KS_INTERVAL, L"5"}});
    ASSERT_TRUE(Choose(ID_INSTRUMENT_SETTINGS));
    // 1.234 m is 1234 mm = 0x04D2, low byte first; 5 s, 10 degrees, PDOP 3.0 as 30.
    EXPECT_EQ(Written(), Frame(41, "ab c" + Bytes({0xD2, 0x04, 5, 10, 30})) + Frame(30, "\x04"));
    EXPECT_TRUE(platform::testing::WaitUntil([&] { return !m_frame->GetSafeHwnd(); }, 3000));
    m_frame = nullptr;
}

TEST_F(KorvelReceiverSettings, StaticAntennaHeightReachesTheReceiverInTheMillimetresTyped) {
    // 2.010 m is 2009.99... mm as a double: the receiver must still get 2010 mm (0x07DA), low byte first.
    m_frame->GetReceiverState().strReceiverId[0] = L"T4860H0001";
    platform::testing::ModalDriver driver;
    ScriptStaticLogging(driver, {{IDC_KS_ANTENNA, L"2.010"}, {IDC_KB_PDOP, L"2.3"}});
    ASSERT_TRUE(Choose(ID_INSTRUMENT_SETTINGS));
    EXPECT_EQ(Written(), Frame(41, "abcd" + Bytes({0xDA, 0x07, 15, 10, 23})) + Frame(30, "\x04"));
    EXPECT_TRUE(platform::testing::WaitUntil([&] { return !m_frame->GetSafeHwnd(); }, 3000));
    m_frame = nullptr;
}

TEST_F(KorvelReceiverSettings, TheStaticDialogSaysOkEndsTheProgramAndShowsWhollyOnTheScreen) {
    m_frame->GetReceiverState().strReceiverId[0] = L"T4860H0001";
    const platform::DialogTemplate *form = platform::DialogResources::Find(IDD_KORVEL_STATIC_MODE);
    ASSERT_NE(form, nullptr);
    std::vector<CString> texts;
    int nameRow = -1, intervalRow = -1;
    for (const auto &control : form->controls) {
        texts.emplace_back(control.text);
        if (control.id == IDC_KS_NAME)
            nameRow = control.y;
        if (control.id == IDC_KS_INTERVAL)
            intervalRow = control.y;
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), CString(korvel::kStaticModeNotice)), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), CString(L"点    名:")), texts.end());
    EXPECT_LE(nameRow, intervalRow) << "the point name stands above the interval";

    // Opened by 仪器设置 → 设置静态参数, the dialog lies within the 320 x 240 screen, its buttons included.
    platform::testing::ModalDriver driver;
    CRect shown, ok;
    driver.When(IDD_KORVEL_INSTRUMENT, [](CDialog &dlg) {
        platform::testing::Click(dlg, IDC_SETUP_STATIC);
        platform::testing::Click(dlg, IDOK);
    });
    driver.When(IDD_KORVEL_STATIC_MODE, [&](CDialog &dlg) {
        dlg.GetWindowRect(&shown);
        dlg.GetDlgItem(IDOK)->GetWindowRect(&ok);
        platform::testing::Click(dlg, IDCANCEL);
    });
    ASSERT_TRUE(Choose(ID_INSTRUMENT_SETTINGS));
    CRect screen;
    m_frame->GetWindowRect(&screen);
    EXPECT_GE(shown.left, screen.left);
    EXPECT_GE(shown.top, screen.top);
    EXPECT_LE(shown.right, screen.right);
    EXPECT_LE(shown.bottom, screen.bottom);
    EXPECT_LE(ok.bottom, shown.bottom);
}

TEST_F(KorvelReceiverSettings, TheRecordFileKeepsStoredPointsAndDropsALastLineWithoutItsEnd) {
    const CString path = m_frame->GetRecordFilePath();
    EXPECT_EQ(path, CString(L"\\SystemCF\\Jobs\\vemla\\data\\vemla.rec"));
    m_frame->AppendRecord(L"P1", 1.23456, 2.0, -3.5, L"tree");
    m_frame->AppendRecord(L"点2", 10.0, 20.0, 30.0, L"");
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.rec"),
              "P1,1.2346,2.0000,-3.5000,tree\r\n\xB5\xE3"
              "2,10.0000,20.0000,30.0000,\r\n");
    m_root.WriteFile("SystemCF/Jobs/vemla/data/vemla.rec",
                     " A , 1.5, 2.5 ,3.5, c1 \r\nB,4,5,6,\r\nC,7,8,9,no line end");
    m_frame->LoadRecordFile();
    const auto &points = m_frame->GetRecordedPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].strName, CString(L"A"));
    EXPECT_DOUBLE_EQ(points[0].dY, 2.5);
    EXPECT_EQ(points[0].strCode, CString(L"c1"));
    EXPECT_EQ(points[1].strName, CString(L"B"));
    EXPECT_DOUBLE_EQ(points[1].dH, 6.0);
}

// What one number of a set-up frame carries, written from the frame's layout: whole units of 1/scale from
// low to high (a byte 0..255, two bytes 0..65535), an integer field taking no decimals.
struct CarriedField {
    UINT id;
    double scale; // units per typed unit (millimetres per metre: 1000)
    double low, high;
    bool integer;
};

// A typed text as the receiver's field can take it: a decimal (or a power of ten such as 1e3; no hexadecimal,
// no comma, no nan or inf), within the field, in the field's units; false when the field cannot carry it.
bool CarriedUnits(const CString &typed, const CarriedField &field, long &units) {
    const std::string text = platform::ToUtf8(typed.GetString());
    if (!std::regex_match(
            text, std::regex(field.integer ? "-?[0-9]{1,9}" : "-?[0-9]{1,10}(\\.[0-9]{1,12})?(e[0-9])?")))
        return false;
    const double value = std::strtod(text.c_str(), nullptr);
    if (value < field.low || value > field.high)
        return false;
    if (text.find('e') != std::string::npos) { // a power of ten: whole units of the value
        units = long(value * field.scale);
        return units == value * field.scale;
    }
    // Whole units by hand from the digits: the decimals beyond the unit cut off.
    const std::size_t point = text.find('.');
    std::string digits = text.substr(text[0] == '-', point == std::string::npos ? std::string::npos
                                                                                : point - (text[0] == '-'));
    std::string decimals = point == std::string::npos ? "" : text.substr(point + 1);
    int places = 0;
    for (double s = field.scale; s >= 10; s /= 10)
        ++places;
    decimals.resize(places, '0');
    units = std::stol(digits + decimals) * (text[0] == '-' ? -1 : 1);
    return true;
}

// Packed degrees (d.mmss) read back as decimal degrees, by hand.
double DecimalOfPacked(double packed) {
    const double a = std::fabs(packed), d = std::floor(a), rest = (a - d) * 100.0,
                 m = std::floor(rest + 1e-9);
    const double decimal = d + m / 60.0 + (rest - m) * 100.0 / 3600.0;
    return packed < 0 ? -decimal : decimal;
}

// 仪器设置's dialogs with fields: each edit field of the dialog's template gets each mistyped value, then OK
// and Yes to every question (and a 7 that each field carries). A row passes when the value is refused with a
// message, the dialog staying open with the field as typed and nothing sent; or when the receiver gets the
// frame packed here by hand from what the fields show, the typed value in its place. 电台设置 has no edit
// field (its channel is a drop-down list).
TEST_F(KorvelReceiverSettings, EveryInstrumentSettingsFieldIsRefusedOrSentAsTheFrameCarriesIt) {
    using dialog_input::KeyIn;
    using dialog_input::TapControl;
    platform::testing::FakeClock clock; // the pause after the work mode
    // The frames each dialog's OK sends (parts joined by '|'), from the fields' texts; false when a field
    // cannot carry its text. The row's typed text stands in its field's place.
    using Texts = std::map<UINT, CString>;
    const CarriedField interval{IDC_KB_INTERVAL, 1, 0, 255, true}, pdop{IDC_KB_PDOP, 10, 0, 25.5, false},
        cutoff{IDC_KB_CUTOFF, 1, 0, 89, true};
    auto units = [](const Texts &texts, const CarriedField &f, long &u) {
        return CarriedUnits(texts.at(f.id), f, u);
    };
    auto baseFrame = [&](const Texts &texts, std::string &sent) {
        long i = 0, p = 0, c = 0;
        if (!units(texts, interval, i) || !units(texts, pdop, p) || !units(texts, cutoff, c))
            return false;
        sent = Frame(57, Bytes({m_frame->m_systemParam.nRadioFormat + 1, int(i), int(p), int(c)}));
        return true;
    };
    const struct Way {
        const char *name;
        UINT dialog;
        const wchar_t *receiver;
        std::function<void(platform::testing::ModalDriver &, std::function<void(CDialog &)>)> reach;
        std::function<bool(const Texts &, std::string &)> sends; // a part of what is sent
        bool endsProgram;
    } ways[] = {
        {"设置静态参数", IDD_KORVEL_STATIC_MODE, L"T4860H0001",
         [](platform::testing::ModalDriver &driver, std::function<void(CDialog &)> at) {
             driver.When(IDD_KORVEL_INSTRUMENT, [](CDialog &dlg) {
                 TapControl(dlg, IDC_SETUP_STATIC);
                 TapControl(dlg, IDOK);
             });
             driver.When(IDD_KORVEL_STATIC_MODE, std::move(at));
         },
         [&](const Texts &texts, std::string &sent) {
             long mm = 0, s = 0, p = 0, c = 0;
             if (!units(texts, {IDC_KS_ANTENNA, 1000, 0, 65.535, false}, mm) ||
                 !units(texts, {IDC_KS_INTERVAL, 1, 0, 255, true}, s) || !units(texts, pdop, p) ||
                 !units(texts, cutoff, c))
                 return false;
             // The name goes one byte a character: printable ASCII only.
             const CString &typedName = texts.at(IDC_KS_NAME);
             for (int i = 0; i < typedName.GetLength(); ++i)
                 if (typedName[i] < L' ' || typedName[i] > L'~')
                     return false;
             const std::string name = platform::ToUtf8(typedName.GetString());
             sent = Frame(41, name + Bytes({int(mm & 0xFF), int(mm >> 8), int(s), int(c), int(p)})) +
                    Frame(30, "\x04");
             return true;
         },
         true},
        {"基准站 自动启动", IDD_KORVEL_BASE_AUTO, L"T4800H0820",
         [](platform::testing::ModalDriver &driver, std::function<void(CDialog &)> at) {
             driver.When(IDD_KORVEL_INSTRUMENT, [](CDialog &dlg) {
                 TapControl(dlg, IDC_SETUP_WORK_MODE);
                 TapControl(dlg, IDOK);
             });
             driver.When(IDD_KORVEL_WORK_MODE, [](CDialog &dlg) {
                 TapControl(dlg, IDC_MODE_BASE);
                 TapControl(dlg, IDOK);
             });
             driver.When(IDD_KORVEL_BASE_CHOICE, [](CDialog &dlg) { TapControl(dlg, IDC_BASE_AUTO); });
             driver.When(IDD_KORVEL_BASE_AUTO, std::move(at));
         },
         baseFrame, false},
        {"基准站 手工输入坐标", IDD_KORVEL_BASE_SETUP, L"T4800H0820", ToTheTypedBase,
         [&](const Texts &texts, std::string &sent) {
             long b = 0, l = 0, h = 0, a = 0;
             // The position line carries a decimal: latitude and longitude as packed degrees within 90
             // and 180, the height of up to ten whole digits, in tenths of a millimetre here, the antenna
             // height within the 100 m every antenna entry of both programs takes.
             if (!baseFrame(texts, sent) || !units(texts, {IDC_KB_B, 1e10, -90, 90, false}, b) ||
                 !units(texts, {IDC_KB_L, 1e10, -180, 180, false}, l) ||
                 !units(texts, {IDC_KB_H, 1e4, -1e10, 1e10, false}, h) ||
                 !units(texts, {IDC_KB_ANTENNA, 1e4, -100, 100, false}, a))
                 return false;
             char line[160];
             std::snprintf(line, sizeof line, "fix,position,%.10f,%.10f,%.10f\r\n", DecimalOfPacked(b / 1e10),
                           DecimalOfPacked(l / 1e10), (h + a) / 1e4);
             sent += "|" + std::string(line);
             return true;
         },
         false},
    };
    std::vector<std::string> faults;
    for (const Way &way : ways) {
        const platform::DialogTemplate *form = platform::DialogResources::Find(way.dialog);
        ASSERT_NE(form, nullptr);
        CString label;
        for (const auto &control : form->controls) {
            if (CString(control.className) == CString(WC_STATIC) ||
                (CString(control.className) == CString(WC_BUTTON) && control.id != IDOK))
                label = control.text;
            if (CString(control.className) != CString(WC_EDIT))
                continue;
            // The mistyped values, and 7 that every field carries: each field sends its frame once at least;
            // a text field also a name beyond ASCII (entered as an input method commits it).
            std::vector<CString> values = field_walk::MistypedValues();
            if (control.id == IDC_KS_NAME)
                values.emplace_back(L"点1");
            values.emplace_back(L"7");
            bool matched = false;
            for (const CString &typed : values) {
                const std::string row = std::string(way.name) + " " + platform::ToUtf8(label.GetString()) +
                                        " '" + field_walk::Named(typed) + "': ";
                m_frame->GetReceiverState().strReceiverId[0] = way.receiver;
                m_boxes->Clear();
                for (int k = 0; k < 4; ++k)
                    m_boxes->Answer(IDOK);
                Texts texts;
                bool open = false;
                CString kept;
                std::string sentInside;
                platform::testing::ModalDriver driver;
                way.reach(driver, [&](CDialog &dlg) {
                    for (const auto &c : form->controls)
                        if (CString(c.className) == CString(WC_EDIT)) {
                            CString shown;
                            dlg.GetDlgItemText(int(c.id), shown);
                            texts[c.id] = shown;
                        }
                    texts[control.id] = typed;
                    Written(10); // what the way in sent
                    m_boxes->Clear();
                    if (typed == L"点1") {
                        TapControl(dlg, int(control.id));
                        platform::testing::TypeText(dlg, int(control.id), typed);
                    } else {
                        KeyIn(dlg, int(control.id), typed);
                    }
                    TapControl(dlg, IDOK);
                    open = dlg.GetSafeHwnd() && dlg.IsWindowVisible();
                    if (open) {
                        dlg.GetDlgItemText(int(control.id), kept);
                        sentInside = Written(10);
                        TapControl(dlg, IDCANCEL);
                    }
                });
                ASSERT_TRUE(Choose(ID_INSTRUMENT_SETTINGS)) << row;
                const std::string sent = sentInside + Written(20);
                const auto shown = m_boxes->Shown();
                std::string expected;
                const bool carried = way.sends(texts, expected);
                if (open) {
                    if (shown.empty() || kept != typed || !sentInside.empty())
                        faults.push_back(row + "left open without a message, or the field changed, or sent");
                } else if (!carried) {
                    faults.push_back(row + "taken, although its field cannot carry it");
                } else {
                    // Every part of the hand-packed frames stands in what was sent.
                    std::stringstream parts(expected);
                    std::string part;
                    bool all = true;
                    while (std::getline(parts, part, '|'))
                        all = all && sent.find(part) != std::string::npos;
                    if (!all)
                        faults.push_back(row + "sent without the frame packed by hand");
                    matched = matched || all;
                }
                if (way.endsProgram && !open) {
                    EXPECT_TRUE(platform::testing::WaitUntil([&] { return !m_frame->GetSafeHwnd(); }, 3000));
                    Close();
                    Start();
                    m_frame->SetTimer(TIMER_RECEIVER_WATCH, 100000000);
                    Written(100);
                }
            }
            if (!matched)
                faults.push_back(std::string(way.name) + " " + platform::ToUtf8(label.GetString()) +
                                 " never sent the frame packed by hand");
        }
    }
    std::string all;
    for (const std::string &f : faults)
        all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

} // namespace korvel_receiver_settings_test
} // namespace
