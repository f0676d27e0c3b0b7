// The automatic storage dialog driven through the modal driver.
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "points/ui/CAutoStoreDlg.h"
#include "points/ui/CPointStoreDlg.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;

// The dialog runs modally, so a test first scripts the user's actions with driver.When and then
// calls Run, which returns once the script has closed the dialog. The outcome is read from param,
// state and saves, which the dialog changes directly.
class AutoStoreDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        RegisterPointStoreDialogs();
        state.lastStoredName = L"P7";
        state.phaseOffset = 0.014;
        state.poleOffset = 0.106;
        state.antennaRadius = 0.09;
    }
    int Run() {
        // The callback counts the saves, so a test can tell an accepted input from a refused one.
        CAutoStoreDlg dlg(param, state, [this] {
            ++saves;
            return true;
        });
        return int(dlg.DoModal());
    }

    CSystemParam param;
    AutoStoreState state;
    int saves = 0;
    platform::testing::ScriptedMessageBox boxes;
    ModalDriver driver;
};

TEST_F(AutoStoreDialogTest, StartRecordsWithTheSlantHeightReducedToTheVertical) {
    driver.When(IDD_AUTO_STORE, [&](CDialog &d) {
        CString name;
        d.GetDlgItemText(IDC_AUTO_START_NAME, name);
        EXPECT_EQ(name, CString(L"P7"));
        // autoRecord is 0 here, so there is no recording to stop.
        EXPECT_FALSE(d.GetDlgItem(IDC_AUTO_STOP)->IsWindowEnabled());
        TypeText(d, IDC_AUTO_ANT_HEIGHT, L"2.000");
        Click(d, IDC_AUTO_ANT_SLANT);
        Click(d, IDC_AUTO_START);
    });
    EXPECT_EQ(Run(), IDOK);
    EXPECT_EQ(state.autoRecord, 1);
    EXPECT_EQ(param.nAntHgtType, 1);
    EXPECT_EQ(param.szdSourceAntHgt, 2.0);
    // 0.014 + sqrt(4 - 0.09^2) = 2.011974..., kept to the millimetre.
    EXPECT_DOUBLE_EQ(param.szdRoverAntH, 2.012);
    EXPECT_EQ(saves, 1);
}

// A height that would give an antenna height the job's ".ini" refuses at the next start (beyond ±100 m) is
// refused by start and by stop alike: recording does not start and nothing is written.
TEST_F(AutoStoreDialogTest, AnAntennaHeightTheJobFileCannotHoldIsRefused) {
    struct Case {
        int kind, button;
        const wchar_t *height;
    };
    // The limit applies to the reduced height, not the typed one: 99.95 on the pole is within 100,
    // but 99.95 + 0.106 = 100.056 is not.
    const Case refused[] = {
        {IDC_AUTO_ANT_VERTICAL, IDC_AUTO_START, L"1e12"},   {IDC_AUTO_ANT_VERTICAL, IDC_AUTO_START, L"1e300"},
        {IDC_AUTO_ANT_VERTICAL, IDC_AUTO_START, L"-100.5"}, {IDC_AUTO_ANT_SLANT, IDC_AUTO_START, L"1e12"},
        {IDC_AUTO_ANT_POLE, IDC_AUTO_START, L"99.95"},      {IDC_AUTO_ANT_VERTICAL, IDC_AUTO_STOP, L"1e12"},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.height);
        param = CSystemParam();
        // Start is disabled while recording and Stop while not, so the Stop case has to begin with
        // recording on.
        state.autoRecord = c.button == IDC_AUTO_STOP ? 1 : 0;
        saves = 0;
        boxes.Clear();
        boxes.Answer(IDOK);
        bool stayedOpen = false;
        driver.When(IDD_AUTO_STORE, [&](CDialog &d) {
            Click(d, c.kind);
            TypeText(d, IDC_AUTO_ANT_HEIGHT, c.height);
            Click(d, c.button);
            // GetSafeHwnd is asked first, since a closed dialog has no window to query.
            stayedOpen = d.GetSafeHwnd() && d.IsWindowVisible();
            // A refusal leaves the dialog open, so the script has to cancel it or DoModal would
            // not return.
            Click(d, IDCANCEL);
        });
        EXPECT_NE(Run(), IDOK);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(saves, 0);
        // The untouched default shows that the refused height did not reach param.
        EXPECT_EQ(param.szdRoverAntH, CSystemParam().szdRoverAntH);
    }
}

TEST_F(AutoStoreDialogTest, EmptyStartNameRefusesToStart) {
    driver.When(IDD_AUTO_STORE, [&](CDialog &d) {
        // The name box opens filled with P7, so it has to be emptied first.
        TypeText(d, IDC_AUTO_START_NAME, L"");
        Click(d, IDC_AUTO_START);
        EXPECT_TRUE(d.IsWindowVisible());
        Click(d, IDCANCEL);
    });
    EXPECT_NE(Run(), IDOK);
    EXPECT_EQ(state.autoRecord, 0);
    // ASSERT ends the test on a wrong count, because the next line indexes the first box.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"点名不可为空"));
}

TEST_F(AutoStoreDialogTest, StopEndsRecording) {
    // Set before Run, as the dialog enables its buttons from this value when it opens.
    state.autoRecord = 1;
    driver.When(IDD_AUTO_STORE, [&](CDialog &d) {
        EXPECT_FALSE(d.GetDlgItem(IDC_AUTO_START)->IsWindowEnabled());
        Click(d, IDC_AUTO_STOP);
    });
    EXPECT_EQ(Run(), IDOK);
    EXPECT_EQ(state.autoRecord, 0);
}

} // namespace
