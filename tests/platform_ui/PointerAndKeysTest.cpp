// The pointer and the keys as the window system delivers them to the controls: track-select lights the
// row under the pointer without choosing it.
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/SystemInput.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/QtWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::testing::HoverAt;
using platform::testing::PressHostKey;
using platform::testing::ProcessEvents;
using platform::testing::ShownPixel;
using platform::testing::Tap;

// A parent window shown and active, as a dialog on the screen is.
class ShownParent : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        ASSERT_TRUE(m_parent.Create(nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 320), nullptr, 0));
        m_parent.SetForegroundWindow();
        ProcessEvents();
    }
    CWnd m_parent;
};

// A track-select list lights the row under the pointer; the selected row stays the one tapped, whichever
// rows the pointer crosses afterwards (on its way to a button below the list), for a list that holds its
// rows and for one whose parent keeps them.
TEST_F(ShownParent, TrackSelectLightsTheRowUnderThePointerAndOnlyATapSelects) {
    for (const DWORD style : {DWORD(0), DWORD(LVS_OWNERDATA)}) {
        SCOPED_TRACE(style ? "owner data" : "rows held");
        CListCtrl list;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | style,
                                CRect(0, 0, 200, 200), &m_parent, 1));
        list.InsertColumn(0, L"点名", LVCFMT_LEFT, 150);
        if (style)
            list.SetItemCount(6);
        else
            for (int r = 0; r < 6; ++r)
                list.InsertItem(r, L"");
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_TRACKSELECT);
        ProcessEvents();
        const auto rowPoint = [&](int row) {
            CRect r;
            list.GetItemRect(row, &r, LVIR_BOUNDS);
            return CPoint(r.left + 120, r.CenterPoint().y);
        };
        const COLORREF plain = ShownPixel(list, rowPoint(4));
        Tap(list, rowPoint(1));
        const COLORREF selected = ShownPixel(list, rowPoint(1));
        EXPECT_NE(selected, plain);
        HoverAt(list, rowPoint(3));
        ProcessEvents();
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1) << "the pointer over row 3 chose it";
        EXPECT_EQ(list.GetSelectionMark(), 1);
        const COLORREF hot = ShownPixel(list, rowPoint(3));
        EXPECT_NE(hot, plain) << "the row under the pointer is lit";
        EXPECT_NE(hot, selected) << "lit, not drawn as selected";
        EXPECT_EQ(ShownPixel(list, rowPoint(1)), selected);
        HoverAt(m_parent, CPoint(220, 300)); // off the list: no row lit
        ProcessEvents();
        EXPECT_EQ(ShownPixel(list, rowPoint(3)), plain);
        list.DestroyWindow();
    }
}

} // namespace
