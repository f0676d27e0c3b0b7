/*
 * Waits for an open coordinate library dialog to stop being busy, then selects one row and presses
 * OK.
 */
#include "KorvelLibraryTesting.h"

#include "korvel/coordsys/CKorvelCoordLibraryDlg.h"
#include "platform/testing/ui/WindowTesting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace korvel_test {

void PickLibraryRow(CDialog &library, int row) {
    auto &dlg = dynamic_cast<CKorvelCoordLibraryDlg &>(library);
    for (int turn = 0; turn < 10000 && dlg.IsBusy(); ++turn) { // up to 10 s
        platform::testing::ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A failed check returns from this helper only, before OK is clicked, so the caller carries
    // on.
    ASSERT_LT(row, dlg.m_list.GetItemCount());
    dlg.m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    platform::testing::Click(dlg, IDOK);
}

} // namespace korvel_test
