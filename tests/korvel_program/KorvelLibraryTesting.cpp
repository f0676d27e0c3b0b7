/*
 * Drives Korvel's coordinate library dialog and main menu through the test helpers, so that
 * callers need neither the dialog's class nor the menu's resource ID.
 */
#include "KorvelLibraryTesting.h"

#include "korvel/coordsys/CKorvelCoordLibraryDlg.h"
#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/res/KorvelResource.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/MenuRoad.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace korvel_test {

void PickLibraryRow(CDialog &library, int row) {
    auto &dlg = dynamic_cast<CKorvelCoordLibraryDlg &>(library);
    // Running out of turns is no failure in itself: the row check below then decides.
    for (int turn = 0; turn < 10000 && dlg.IsBusy(); ++turn) { // up to 10 s
        platform::testing::ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Rows count from 0, so 2 is the last of 3. A failed ASSERT returns from this function only,
    // before OK is clicked, and the caller runs on.
    ASSERT_LT(row, dlg.m_list.GetItemCount());
    ASSERT_TRUE(platform::testing::ChooseItem(dlg, dlg.m_list.GetDlgCtrlID(), row));
    platform::testing::Click(dlg, IDOK);
}

bool ChooseFromKorvelMenu(CMainFrame &frame, UINT command) {
    return menu_road::ChooseFromMenu(frame, frame.GetCommandBar(), IDR_MAINFRAME, command);
}

} // namespace korvel_test
