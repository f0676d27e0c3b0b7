// The main frame's "查看卫星图" command in the running program: the receiver information dialog opens
// with the key help on its last page, receives the frame's solutions while it is open, and is no longer
// the frame's information window once closed.
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/DeviceServices.h"
#include "platform/ui/DialogTemplate.h"
#include "quarno/CQuarnoApp.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CMainFrame.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/view/CQuarnoView.h"
#include "receiver/ReceiverLineKind.h"
#include "receiver/ui/CReceiverInfoDlg.h"
#include "receiver/ui/ReceiverSetupIds.h"
#include "tests/MenuRoad.h"
#include "tests/ReceiverLineFramings.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

CString Text(CDialog &page, int id) {
    CString text;
    page.GetDlgItemText(id, text);
    return text;
}

using ViewSatellites = quarno_test::QuarnoProgram;

TEST_F(ViewSatellites, MenuCommandOpensTheDialogThatFollowsTheFrameUntilClosed) {
    platform::testing::ModalDriver driver;
    driver.When(IDD_RECEIVER_INFO, [&](CDialog &d) {
        auto &dlg = static_cast<CReceiverInfoDlg &>(d);
        EXPECT_NE(m_frame->GetInfoWindow(), nullptr);
        CGnssSolution solution;
        solution.nSatUsed = 8;
        solution.nGlonassUsed = 5;
        solution.strStatus = L"固定解";
        m_frame->SendStatus(solution, 1); // as the frame's line dispatch hands on each solution
        EXPECT_EQ(Text(dlg.m_positionPage, IDC_POS_SATELLITES), L"8+5");
        EXPECT_EQ(Text(dlg.m_positionPage, IDC_POS_STATUS), L"固定解");
        EXPECT_EQ(Text(dlg.m_receiverPage, int(kInfoReceiverLineIds[0])), L"快捷键提示:");
        EXPECT_EQ(Text(dlg.m_receiverPage, int(kInfoReceiverLineIds[1])), L"按'0'GPS工具栏开关");
        EXPECT_EQ(Text(dlg.m_receiverPage, int(kInfoReceiverLineIds[14])),
                  L"按'E'电子平板开关"); // the last of fifteen lines
        platform::testing::Click(d, IDOK);
    });
    ASSERT_TRUE(
        menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, ID_VIEW_SATELLITES));
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_RECEIVER_INFO});
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(m_frame->GetInfoWindow(), nullptr);
    m_frame->SendStatus(CGnssSolution(), 1); // goes nowhere
}

// The receiver, with its base reported and a reference point chosen, goes quiet while the base page is
// shown: once the information bar says "无数据" the page no longer shows distances and azimuths from the
// place the rover has left (to the reference point, to the base), and the position page says "无数据";
// the base as reported stands, and the next position brings the figures back.
TEST_F(ViewSatellites, AReceiverGoneQuietLeavesTheBasePageNoDistanceFromBefore) {
    WaitForFix();
    const std::string gga = "$GPGGA,021505.25,2330.0000000,N,11315.0000000,E,4,12,0.9,25.000,M,-5.000,M,"
                            "1.0,0001*63\r\n";
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            // The base one minute of longitude west; the next position carries it into the document.
            m_receiverPort.Send("$PCPD,0,POS,2330.0000,N,11314.0000,E,+20.0000*00\r\n" + gga);
            platform::testing::ProcessEvents();
            return m_doc->m_solution.dBaseLat != 0.0;
        },
        10000));
    const CGnssSolution here = m_doc->m_solution;
    m_doc->m_systemParam.nBaseShowRef = 1;
    m_doc->m_systemParam.dBaseShowRefx = here.dX + 30.0;
    m_doc->m_systemParam.dBaseShowRefy = here.dY - 40.0;
    const int fromTheRover[] = {IDC_REF_DISTANCE, IDC_REF_AZIMUTH, IDC_REF_SPACE_DISTANCE,
                                IDC_REF_PLANE_DISTANCE, IDC_REF_BASE_AZIMUTH};
    const auto positionsShowDistance = [&](CDialog &page) {
        return platform::testing::WaitUntil(
            [&] {
                m_receiverPort.Send(gga);
                platform::testing::ProcessEvents();
                return Text(page, IDC_REF_DISTANCE) == L"50.000";
            },
            10000);
    };
    platform::testing::ModalDriver driver;
    driver.When(IDD_RECEIVER_INFO, [&](CDialog &d) {
        auto &dlg = static_cast<CReceiverInfoDlg &>(d);
        CDialog &page = dlg.m_refPointPage;
        ASSERT_TRUE(platform::testing::ChooseTab(dlg.Tabs(), CReceiverInfoDlg::TabRefPoint));
        ASSERT_TRUE(positionsShowDistance(page));
        for (const int id : fromTheRover)
            EXPECT_NE(Text(page, id), L"") << id;

        ASSERT_NO_FATAL_FAILURE(LetTheReceiverGoQuiet());
        for (const int id : fromTheRover)
            EXPECT_EQ(Text(page, id), L"") << id;
        EXPECT_NE(Text(page, IDC_REF_BASE_LAT), L"");
        EXPECT_EQ(Text(dlg.m_positionPage, IDC_POS_STATUS), L"无数据");

        EXPECT_TRUE(positionsShowDistance(page));
        platform::testing::Click(d, IDOK);
    });
    ASSERT_TRUE(
        menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, ID_VIEW_SATELLITES));
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_RECEIVER_INFO});
    EXPECT_TRUE(driver.Unexpected().empty());
}

// The dialog asks the receiver for its satellites in view in the receiver's own commands, and stops them
// the same way: a Hemisphere board ("$J" commands, as its start-up set) takes no NovAtel "log"; without
// its own command it sends no GSV and the sky plot and list stay empty.
TEST_F(ViewSatellites, TheSatellitesAreAskedForInTheReceiversOwnCommands) {
    const struct {
        const char *board;
        int type;
        const char *on;
        const char *off;
    } rows[] = {{"ECLIPSE", 2, "$jasc,gpgsv,1\r\n", "$jasc,gpgsv,0\r\n"},
                {"OEM-V", 1, "log,gpgsv,ontime,1\r\n", "unlog,gpgsv\r\n"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.board);
        const std::string ident = std::string("$GPXXX,R500H0820T4800,1.0,2026,R500-2,") + row.board +
                                  ",1,1,1,EXT_ROVER,RADIO,3,120,250,880*00\r\n";
        ASSERT_TRUE(platform::testing::WaitUntil(
            [&] {
                m_receiverPort.Send(ident);
                platform::testing::ProcessEvents();
                return m_doc->m_systemRecord.nGPSOEMType == row.type;
            },
            10000));
        m_receiverPort.Receive(1 << 16, 300); // what the identification brought about

        std::string whileOpen;
        platform::testing::ModalDriver driver;
        driver.When(IDD_RECEIVER_INFO, [&](CDialog &d) {
            whileOpen = m_receiverPort.Receive(1 << 16, 300);
            platform::testing::Click(d, IDOK);
        });
        ASSERT_TRUE(
            menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, ID_VIEW_SATELLITES));
        ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_RECEIVER_INFO});
        const std::string afterClosing = m_receiverPort.Receive(1 << 16, 300);
        EXPECT_NE(whileOpen.find(row.on), std::string::npos) << whileOpen;
        EXPECT_NE(afterClosing.find(row.off), std::string::npos) << afterClosing;
        for (const std::string &sent : {whileOpen, afterClosing}) {
            if (row.type != 1) {
                EXPECT_EQ(sent.find("gpgsv,ontime"), std::string::npos) << "a command of another family";
            }
        }
    }
}

// The time the receiver information shows for a GGA epoch (02:15:06 UTC on 17 December 2026, as the ZDA
// before it says) in the time zone typed in 时区设置, fractions of an hour included. Expected local times
// from Python's datetime (UTC + timedelta(hours=zone)).
TEST_F(ViewSatellites, TheTimeShownIsTheLocalTimeOfTheTypedZone) {
    const struct {
        const wchar_t *zone;
        const wchar_t *shown;
    } rows[] = {{L"8", L"26-12-17  10:15:06"},    {L"5.5", L"26-12-17  07:45:06"},
                {L"-5.5", L"26-12-16  20:45:06"}, {L"5.75", L"26-12-17  08:00:06"},
                {L"-9.5", L"26-12-16  16:45:06"}, {L"12.75", L"26-12-17  15:00:06"}};
    WaitForFix();
    for (const auto &row : rows) {
        SCOPED_TRACE(CString(row.zone).GetString());
        platform::testing::ModalDriver zone;
        zone.When(IDD_TIME_ZONE, [&](CDialog &d) {
            platform::testing::TypeText(d, IDC_TIME_ZONE, row.zone);
            platform::testing::Click(d, IDOK);
        });
        ASSERT_TRUE(
            menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, ID_TIME_ZONE));
        ASSERT_EQ(zone.Opened(), std::vector<UINT>{IDD_TIME_ZONE});

        platform::testing::ModalDriver driver;
        driver.When(IDD_RECEIVER_INFO, [&](CDialog &d) {
            auto &dlg = static_cast<CReceiverInfoDlg &>(d);
            CString shown;
            platform::testing::WaitUntil(
                [&] {
                    m_receiverPort.Send("$GPZDA,021506.00,17,12,2026,00,00*65\r\n"
                                        "$GPGGA,021506.00,2330.0000000,N,11315.0000000,E,4,12,0.9,25.000,M,"
                                        "-5.000,M,1.0,0001*67\r\n");
                    platform::testing::ProcessEvents();
                    shown = Text(dlg.m_positionPage, IDC_POS_TIME);
                    return shown == row.shown;
                },
                5000);
            EXPECT_STREQ(shown.GetString(), row.shown);
            platform::testing::Click(d, IDOK);
        });
        ASSERT_TRUE(
            menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, ID_VIEW_SATELLITES));
        ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_RECEIVER_INFO});
    }
}

// The base's height as the receiver writes it, on the 基站信息 page and in the base's grid height: a CPD
// line's sign character ("-25.5000", a base below the ellipsoid on coastal ground where the geoid lies tens
// of metres down), and a PTNL,GGK line's ellipsoidal height in its "EHT" field wherever the line has it
// (field 11 of the receiver's GGK layout, after the quality, satellites and DOP; field 8 in the short form).
TEST_F(ViewSatellites, ABaseHeightIsReadAsTheReceiverWritesIt) {
    WaitForFix();
    const std::string gga = "$GPGGA,021505.25,2330.0000000,N,11315.0000000,E,4,12,0.9,25.000,M,-5.000,M,"
                            "1.0,0001*63\r\n";
    const struct {
        const char *line;
        const wchar_t *shown;
        double value;
    } rows[] = {{"$PCPD,0,POS,2330.0000,N,11314.0000,E,-25.5000*00", L"-25.500", -25.5},
                {"$PCPD,0,POS,2330.0000,N,11314.0000,E,+20.0000*00", L"20.000", 20.0},
                {"$PCPD,0,POS,2330.0000,N,11314.0000,E,-3.2500*00", L"-3.250", -3.25},
                {"$PTNL,GGK,102939.00,051910,2330.500000,N,11314.000000,E,3,09,1.9,EHT150.790,M*79",
                 L"150.790", 150.79},
                {"$PTNL,GGK,1,2,2330.500000,N,11314.500000,E,EHT35.120,M*00", L"35.120", 35.12}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.line);
        const std::string line = std::string(row.line) + "\r\n";
        platform::testing::ModalDriver driver;
        driver.When(IDD_RECEIVER_INFO, [&](CDialog &d) {
            auto &dlg = static_cast<CReceiverInfoDlg &>(d);
            CDialog &page = dlg.m_refPointPage;
            ASSERT_TRUE(platform::testing::ChooseTab(dlg.Tabs(), CReceiverInfoDlg::TabRefPoint));
            platform::testing::WaitUntil(
                [&] {
                    m_receiverPort.Send(line + gga);
                    platform::testing::ProcessEvents();
                    return Text(page, IDC_REF_BASE_HGT) == row.shown;
                },
                5000);
            EXPECT_STREQ(Text(page, IDC_REF_BASE_HGT).GetString(), row.shown);
            platform::testing::Click(d, IDOK);
        });
        ASSERT_TRUE(
            menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, ID_VIEW_SATELLITES));
        ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_RECEIVER_INFO});
        EXPECT_DOUBLE_EQ(m_doc->m_coordParam.szdBaseH, row.value) << "the base's grid height";
    }
}

// Every kind of line whose records carry a check, as the line classifier's tables name them: a line of that
// kind that fails its check (a wrong check, none, one cut short, a digit in front of it, a field changed
// after it was made, a NUL byte, noise glued in front) changes nothing the receiver information shows on
// its position, satellite list and base pages; the same kind whole changes what it reports there.
TEST_F(ViewSatellites, ALineThatFailsItsCheckChangesNothingTheReceiverInformationShows) {
    using receiver_framings::Log;
    using receiver_framings::Sentence;
    struct Lines {
        std::string first;  // what the receiver reported before
        std::string second; // the same kind reporting something else
    };
    // Each kind's records near 23.5° N 113.25° E; the base's earth-centred positions are those of
    // 23.49° N 113.24° E 20 m and 23.48° N 113.23° E 22 m (WGS84, worked out in Python). Each second
    // sentence has a checksum whose last digit is 0: cut to its first digit, the reader's CR right after
    // it, it is still a checksum cut short.
    const std::string bestpos = "BESTPOSA,COM1,0,83.5,FINESTEERING,2163,329760.000,02400000,b1f6,65535;"
                                "SOL_COMPUTED,NARROW_INT,";
    const std::string refstation =
        "REFSTATIONA,COM1,0,80.0,FINESTEERING,2163,329760.000,02000000,4e7c,65535;0,";
    const std::map<std::wstring, Lines> lines = {
        {L"GPGGA",
         {Sentence("GPGGA,021505.25,2330.0000000,N,11315.0000000,E,4,12,0.9,25.000,M,-5.000,M,1.0,0001"),
          Sentence("GPGGA,021506.25,2330.0100000,N,11315.0200000,E,4,12,0.9,26.000,M,-5.000,M,1.0,0001")}},
        {L"GPGSV",
         {Sentence("GPGSV,1,1,04,02,45,120,44,05,30,200,40,12,60,310,47,15,20,050,38"),
          Sentence("GPGSV,1,1,03,02,45,120,44,05,30,200,40,18,70,010,50")}},
        {L"GPZDA",
         {Sentence("GPZDA,021506.00,17,12,2026,00,00"), Sentence("GPZDA,021548.00,18,12,2026,00,00")}},
        {L"GPGSA",
         {Sentence("GPGSA,A,3,02,05,12,15,,,,,,,,,2.1,1.2,1.7"),
          Sentence("GPGSA,A,3,02,05,12,15,18,21,,,,,,,1.8,1.0,1.1")}},
        {L"GLGSV",
         {Sentence("GLGSV,1,1,02,65,40,100,42,66,35,150,41"), Sentence("GLGSV,1,1,01,67,50,250,43")}},
        {L"GNGSA",
         {Sentence("GNGSA,A,3,65,66,,,,,,,,,,,2.1,1.2,1.7"),
          Sentence("GNGSA,A,3,65,66,67,,,,,,,,,,1.9,1.1,1.7")}},
        {L"BESTPOSA",
         {Log(bestpos + "23.50000000000,113.25000000000,30.0000,-5.0000,WGS84,0.0100,0.0100,0.0200,\"0001\","
                        "1.000,0.000,18,18,18,0,00,02,11,01"),
          Log(bestpos + "23.50010000000,113.25020000000,31.0000,-5.0000,WGS84,0.0150,0.0120,0.0300,\"0001\","
                        "1.000,0.000,18,18,18,0,00,02,11,01")}},
        {L"REFSTATIONA",
         {Log(refstation + "-2309382.782,5377821.737,2526588.373,0,RTCA,\"0001\""),
          Log(refstation + "-2308618.943,5378631.976,2525573.399,0,RTCA,\"0002\"")}},
    };
    WaitForFix();
    platform::testing::ModalDriver driver;
    driver.When(IDD_RECEIVER_INFO, [&](CDialog &d) {
        auto &dlg = static_cast<CReceiverInfoDlg &>(d);
        // What the three pages show, each after an epoch of its own (its time of day left out).
        const auto shown = [&](const std::string &text) {
            std::string texts;
            const std::pair<int, CDialog *> pages[] = {{CReceiverInfoDlg::TabPosition, &dlg.m_positionPage},
                                                       {CReceiverInfoDlg::TabSatList, &dlg.m_satListPage},
                                                       {CReceiverInfoDlg::TabRefPoint, &dlg.m_refPointPage}};
            for (const auto &[tab, page] : pages) {
                EXPECT_TRUE(platform::testing::ChooseTab(dlg.Tabs(), tab));
                SendThenAnEpoch(text);
                const platform::DialogTemplate *form = platform::DialogResources::Find(page->GetTemplateId());
                for (const platform::ControlTemplate &control : form->controls) {
                    const CString value = Text(*page, int(control.id));
                    texts +=
                        platform::ToUtf8((int(control.id) == IDC_POS_TIME ? value.Left(8) : value).str()) +
                        "\n";
                }
                CListCtrl &list = dlg.m_satListPage.List();
                for (int row = 0; page == &dlg.m_satListPage && row < list.GetItemCount(); ++row)
                    for (int column = 0; column < 5; ++column)
                        texts += platform::ToUtf8(list.GetItemText(row, column).str()) + "\n";
            }
            return texts;
        };
        for (const Lines &kind : {lines.at(L"GPZDA"), lines.at(L"GPGSA"), lines.at(L"GNGSA"),
                                  lines.at(L"GPGSV"), lines.at(L"GLGSV"), lines.at(L"REFSTATIONA")})
            SendThenAnEpoch(kind.first);
        // A checked kind without a decoder writes no solution, so nothing of it reaches these pages (the
        // port settings log: DifferentialFormatTest).
        const int kinds = receiver_framings::ForEachCheckedTag(
            lines, true, [&](const ReceiverLineTag &tag, const Lines &kind) {
                if (!tag.log)
                    ASSERT_EQ(kind.second.back(), '0');
                const std::string before = shown(kind.first);
                for (const auto &[what, line] : receiver_framings::FailingRecords(kind.second))
                    EXPECT_EQ(shown(line), before) << what << ": " << line;
                EXPECT_NE(shown(kind.second), before) << "the kind whole shows what it reports";
                SendThenAnEpoch(kind.first);
            });
        EXPECT_EQ(kinds, int(lines.size()));
        platform::testing::Click(d, IDOK);
    });
    ASSERT_TRUE(
        menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, ID_VIEW_SATELLITES));
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_RECEIVER_INFO});
}

} // namespace
