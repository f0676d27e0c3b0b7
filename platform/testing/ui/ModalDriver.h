// Drives modal dialogs in tests. While a driver lives, every DoModal runs the next script queued for its
// dialog id once the dialog is up; the script sets controls, clicks by id and closes the dialog (or opens
// further dialogs, which the driver serves the same way). A dialog with no script is closed with
// IDCANCEL and recorded as unexpected; one that its script leaves open is closed with IDABORT and
// recorded as left open, so a test never hangs in a dialog.
//
//   platform::testing::ModalDriver driver;
//   driver.When(IDD_POINT, [](CDialog &dlg) {
//       platform::testing::TypeText(dlg, IDC_NAME, L"P1");
//       platform::testing::Click(dlg, IDOK);
//   });
//   EXPECT_EQ(CPointDlg(nullptr).DoModal(), IDOK);
#pragma once

#include "platform/ui/CDialog.h"

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace platform::testing {

class ModalDriver {
public:
    using Script = std::function<void(CDialog &)>;
    ModalDriver();
    ~ModalDriver();
    ModalDriver(const ModalDriver &) = delete;
    ModalDriver &operator=(const ModalDriver &) = delete;

    // Queues a script for the next opening of the dialog id (each script serves one opening).
    void When(UINT dialogId, Script script);
    // Ids of the dialogs opened, in order.
    const std::vector<UINT> &Opened() const { return m_opened; }
    const std::vector<UINT> &Unexpected() const { return m_unexpected; }
    const std::vector<UINT> &LeftOpen() const { return m_leftOpen; }

private:
    void Serve(CDialog &dialog);
    std::map<UINT, std::deque<Script>> m_scripts;
    std::vector<UINT> m_opened;
    std::vector<UINT> m_unexpected;
    std::vector<UINT> m_leftOpen;
    ModalDialogHook m_previous;
};

} // namespace platform::testing
