// Quarno's "连接仪器" command: the connection settings chosen in the dialog go into "esystem.sys" and the
// receiver link starts again on the port they name.
#include "common/CProfileFile.h"
#include "platform/CodePage.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/DataExchangeTexts.h"
#include "platform/ui/QtUiRuntime.h"
#include "quarno/CQuarnoApp.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CMainFrame.h"
#include "receiver/CReceiverLink.h"
#include "receiver/ui/CConnectSetupDlg.h"
#include "tests/DialogInput.h"
#include "tests/MenuRoad.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

namespace {

// Upper limit for each wait on the link. The link opens on its reader thread, so the tests poll up
// to this limit instead of checking once.
constexpr int kWaitMs = 5000;
// Relative to the temporary device root, for comparing the raw file text; StoredRecord() reads the
// same file through its device path.
const std::string kSystemFile = "Program Files/Quarno/esystem.sys";

class ConnectReceiver : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body but not TearDown(), which therefore has to cope
    // with a half-built fixture.
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        m_runtime = std::make_unique<platform::QtUiRuntime>();
        m_boxes = std::make_unique<platform::testing::ScriptedMessageBox>();
        // A new job's receiver is on COM1; the cable port of kind 0 is COM5.
        com1.MapAs(1);
        // Both ports are mapped before the application starts: the link opens COM1 during startup,
        // and COM5 must be there when a test switches to it.
        com5.MapAs(5);

        m_app = std::make_unique<CQuarnoApp>();
        platform::AppOptions options;
        options.showSplash = false;
        m_app->SetOptions(options);
        ASSERT_TRUE(m_app->InitInstance());
        m_frame = dynamic_cast<CMainFrame *>(m_app->m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
        // Each test starts from an open link on COM1, so a later port 5 can only come from the
        // command.
        ASSERT_TRUE(platform::testing::WaitUntil([] { return QuarnoReceiverLink().IsOpen() != 0; }, kWaitMs));
        ASSERT_EQ(QuarnoReceiverLink().PortNumber(), 1);
    }

    void TearDown() override {
        if (m_frame && m_frame->GetSafeHwnd()) {
            // The answer is set before the close is sent, because SendMessage returns only after
            // the close has been handled, with any question it asks.
            m_boxes->Answer(IDYES);
            m_frame->SendMessage(WM_CLOSE);
        }
        if (m_app)
            m_app->ExitInstance();
        // Taken down in reverse order of creation, so the message boxes and the UI runtime outlive
        // the application that uses them.
        m_app.reset();
        m_boxes.reset();
        m_runtime.reset();
    }

    // Register the dialog's handler with the driver first, since the dialog runs inside this call.
    // A failed ASSERT leaves only this helper; the calling test goes on.
    void ConnectReceiverCommand() {
        ASSERT_TRUE(menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME,
                                              ID_CONNECT_RECEIVER));
    }

    // Declared first, so the device root exists before SetUp() runs and is destroyed last. Each
    // test gets its own, and with it a new "esystem.sys".
    platform::testing::TempDeviceRoot root;
    platform::testing::PtyPair com1;
    platform::testing::PtyPair com5;
    platform::testing::ModalDriver driver;
    std::unique_ptr<platform::QtUiRuntime> m_runtime;
    std::unique_ptr<platform::testing::ScriptedMessageBox> m_boxes;
    std::unique_ptr<CQuarnoApp> m_app;
    // Not owned. It stays null when SetUp() stops early, which TearDown() checks.
    CMainFrame *m_frame = nullptr;
};

// Reads the record back from disk, so the tests see what was saved and not what the application
// holds in memory. EXPECT is used because ASSERT cannot return from a function with a result.
CSystemRecord StoredRecord() {
    CProfileFile profile;
    CSystemRecord record;
    EXPECT_TRUE(profile.LoadSystem(L"\\Program Files\\Quarno\\", L"esystem.sys", record));
    return record;
}

} // namespace

TEST_F(ConnectReceiver, OkStoresTheSettingsAndRestartsTheLinkOnTheirPortAndRate) {
    driver.When(IDD_CONNECT_SETUP, [](CDialog &dlg) {
        ASSERT_TRUE(platform::testing::ChooseItem(dlg, IDC_CONNECT_KIND, CConnectSetupDlg::KindCable));
        ASSERT_TRUE(platform::testing::Click(dlg, IDC_CONNECT_BY_KIND));
        ASSERT_TRUE(platform::testing::TypeText(dlg, IDC_CONNECT_BAUD, L"115200"));
        ASSERT_TRUE(platform::testing::Click(dlg, IDOK));
    });
    ConnectReceiverCommand();
    // Also proves that the handler ran; otherwise its own assertions would have been skipped
    // silently.
    ASSERT_EQ(driver.Opened(), (std::vector<UINT>{IDD_CONNECT_SETUP}));

    receiver::CReceiverLink &link = QuarnoReceiverLink();
    EXPECT_EQ(link.PortNumber(), 5);
    EXPECT_EQ(link.BaudRate(), 115200);
    const CSystemRecord stored = StoredRecord();
    // This is the kind, not the COM number: kind 0 is stored while the link reports port 5.
    EXPECT_EQ(stored.Port, 0);
    EXPECT_EQ(stored.nComMode, 0);
    EXPECT_EQ(stored.BaudNum, CString(L"115200"));
    // The reader thread runs again: it opens COM5 and greets the receiver there.
    EXPECT_TRUE(platform::testing::WaitUntil([&] { return link.IsOpen() != 0; }, kWaitMs));
    EXPECT_FALSE(com5.Receive(1, kWaitMs).empty());
}

TEST_F(ConnectReceiver, CancelChangesNothing) {
    const std::string before = root.ReadFile(kSystemFile);
    driver.When(IDD_CONNECT_SETUP, [](CDialog &dlg) {
        ASSERT_TRUE(platform::testing::ChooseItem(dlg, IDC_CONNECT_KIND, CConnectSetupDlg::KindCable));
        ASSERT_TRUE(platform::testing::Click(dlg, IDCANCEL));
    });
    ConnectReceiverCommand();
    // Comparing the whole file catches a change to any setting, not just the kind picked before
    // Cancel.
    EXPECT_EQ(root.ReadFile(kSystemFile), before);
    EXPECT_EQ(QuarnoReceiverLink().PortNumber(), 1);
    // Checked without waiting: after Cancel the link should still be open, not reopening.
    EXPECT_EQ(QuarnoReceiverLink().IsOpen(), 1);
}

TEST_F(ConnectReceiver, TheFirstOpeningShowsTheKindInUseAndOkKeepsThePortAndRate) {
    // A new device's record holds kind 7, which opens COM1 at 57600 baud as "CF蓝牙" does.
    ASSERT_EQ(StoredRecord().Port, 7);
    CString kind;
    driver.When(IDD_CONNECT_SETUP, [&kind](CDialog &dlg) {
        dlg.GetDlgItemText(IDC_CONNECT_KIND, kind);
        ASSERT_TRUE(platform::testing::Click(dlg, IDOK));
    });
    ConnectReceiverCommand();
    EXPECT_EQ(kind, CString(L"CF蓝牙"));
    EXPECT_EQ(StoredRecord().Port, CConnectSetupDlg::KindCfBluetooth);
    receiver::CReceiverLink &link = QuarnoReceiverLink();
    EXPECT_TRUE(platform::testing::WaitUntil([&] { return link.IsOpen() != 0; }, kWaitMs));
    EXPECT_EQ(link.PortNumber(), 1);
    EXPECT_EQ(link.BaudRate(), 57600);
}

// The rate typed into the box is the one the link opens at: a text that is no whole number of bits a second
// (the link would read it as another rate, or none) is refused with its message, the dialog stays open and
// "esystem.sys" keeps what it held; a rate the list does not offer is taken as typed.
TEST_F(ConnectReceiver, ARateTypedIntoTheBoxIsRefusedUnlessItIsAWholeRate) {
    // Must outlive the table below, whose rows point into its text.
    const CString range = L"请输入一个介于 1 和 4000000 之间的整数。";
    // The accepted rate comes last because the rows share one application: after 230400 the
    // refused rows could no longer expect 57600. 0 and 4000001 lie just outside the range, and
    // "9600x" and "1.5" begin with digits that a lenient parse would take as 9600 and 1.
    const struct Row {
        const wchar_t *typed;
        const wchar_t *message; // null: taken
    } rows[] = {
        {L"abc", platform::kNotAnIntegerText},
        {L"9600x", platform::kNotAnIntegerText},
        {L"", platform::kNotAnIntegerText},
        {L"1.5", platform::kNotAnIntegerText},
        {L"0", range},
        {L"-9600", range},
        {L"4000001", range},
        {L"230400", nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(platform::ToUtf8(row.typed));
        const std::string before = root.ReadFile(kSystemFile);
        bool openAfterOk = false;
        CString shown;
        driver.When(IDD_CONNECT_SETUP, [&](CDialog &dlg) {
            ASSERT_TRUE(dialog_input::KeyIn(dlg, IDC_CONNECT_BAUD, row.typed));
            ASSERT_TRUE(dialog_input::TapControl(dlg, IDOK));
            // Lets a pending close take effect before the dialog's visibility is read.
            platform::testing::ProcessEvents();
            openAfterOk = dlg.GetSafeHwnd() && dlg.IsWindowVisible();
            // A refused dialog is still modal, so it must be cancelled for the command to return.
            // Its text is read first, while the window exists.
            if (openAfterOk) {
                dlg.GetDlgItemText(IDC_CONNECT_BAUD, shown);
                ASSERT_TRUE(dialog_input::TapControl(dlg, IDCANCEL));
            }
        });
        // Drops the previous row's messages, so the first box shown belongs to this row.
        m_boxes->Clear();
        ConnectReceiverCommand();
        EXPECT_TRUE(driver.LeftOpen().empty());
        receiver::CReceiverLink &link = QuarnoReceiverLink();
        if (row.message) {
            EXPECT_TRUE(openAfterOk);
            EXPECT_EQ(platform::ToUtf8(shown.str()), platform::ToUtf8(row.typed));
            const auto boxes = m_boxes->Shown();
            // The placeholder avoids calling front() on an empty list and makes a missing message
            // fail readably.
            EXPECT_EQ(boxes.empty() ? std::string("(no message)")
                                    : platform::ToUtf8(boxes.front().text.str()),
                      platform::ToUtf8(row.message));
            EXPECT_EQ(root.ReadFile(kSystemFile), before);
            // Still the new record's rate, as no earlier row was accepted.
            EXPECT_EQ(link.BaudRate(), 57600);
        } else {
            EXPECT_FALSE(openAfterOk);
            EXPECT_TRUE(m_boxes->Shown().empty());
            EXPECT_EQ(platform::ToUtf8(StoredRecord().BaudNum.str()), platform::ToUtf8(row.typed));
            EXPECT_EQ(link.BaudRate(), int(std::wcstol(row.typed, nullptr, 10)));
            EXPECT_TRUE(platform::testing::WaitUntil([&] { return link.IsOpen() != 0; }, kWaitMs));
        }
    }
}
