// The differential format a receiver's port settings log reports, as the rover set-up ("流动站设置")
// shows it in the running program: a log whose check fails leaves the format the last whole one set.
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CComboBox.h"
#include "receiver/ReceiverFields.h"
#include "receiver/ui/ReceiverSetupIds.h"
#include "tests/MenuRoad.h"
#include "tests/ReceiverLineFramings.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using DifferentialFormat = quarno_test::QuarnoProgram;

// Every kind of line whose records carry a check but reach no decoder of the solution, as the classifier's
// tables name them: each failing variant of a record changes nothing the program shows of it; the record
// whole does.
TEST_F(DifferentialFormat, APortSettingsLogThatFailsItsCheckLeavesTheFormatTheRoverSetUpShows) {
    struct Lines {
        std::string first, second; // two whole records, each setting its own format
        const wchar_t *firstShown, *secondShown;
    };
    // Three ports of a receiver: COM2, which takes the corrections, is field 29's incoming format.
    const auto comConfig = [](const char *com2Format) {
        return receiver_framings::Log(
            std::string(
                "COMCONFIGA,COM1,0,66.5,FINESTEERING,2163,329760.000,02000000,85f5,65535;3,COM1,57600,"
                "N,8,1,N,OFF,ON,NOVATEL,NOVATEL,ON,COM2,9600,N,8,1,N,OFF,ON,") +
            com2Format + ",NONE,ON,COM3,9600,N,8,1,N,OFF,ON,NOVATEL,NOVATEL,ON");
    };
    const std::map<std::wstring, Lines> lines = {
        {L"COMCONFIGA", {comConfig("RTCMV3"), comConfig("CMR"), L"RTCM3", L"CMR"}},
    };
    ASSERT_EQ(CReceiverFields(CString(lines.at(L"COMCONFIGA").second.c_str()).str(), 31)[29],
              std::wstring_view(L"CMR"));
    // The format the rover set-up opens with, read from its list; the dialog left with 取消.
    const auto shown = [&] {
        CString format;
        platform::testing::ModalDriver driver;
        driver.When(IDD_ROVER_SETUP, [&](CDialog &d) {
            const auto *list = dynamic_cast<const CComboBox *>(d.GetDlgItem(IDC_ROVER_FORMAT));
            if (list && list->GetCurSel() >= 0)
                list->GetLBText(list->GetCurSel(), format);
            platform::testing::Click(d, IDCANCEL);
        });
        EXPECT_TRUE(
            menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, ID_ROVER_SETTINGS));
        EXPECT_EQ(driver.Opened(), std::vector<UINT>{IDD_ROVER_SETUP});
        return format;
    };
    WaitForFix();
    const int kinds =
        receiver_framings::ForEachCheckedTag(lines, false, [&](const ReceiverLineTag &, const Lines &kind) {
            SendThenAnEpoch(kind.first);
            ASSERT_STREQ(shown().GetString(), kind.firstShown);
            for (const auto &[what, line] : receiver_framings::FailingRecords(kind.second)) {
                SendThenAnEpoch(line);
                EXPECT_STREQ(shown().GetString(), kind.firstShown) << what << ": " << line;
            }
            SendThenAnEpoch(kind.second);
            EXPECT_STREQ(shown().GetString(), kind.secondShown) << "the record whole sets its format";
        });
    EXPECT_EQ(kinds, int(lines.size()));
}

} // namespace
