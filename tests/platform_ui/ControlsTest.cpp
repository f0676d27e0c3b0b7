#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/CSpinButtonCtrl.h"
#include "platform/ui/CTabCtrl.h"
#include "platform/ui/CTreeCtrl.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A parent that logs every notification it receives as (id, code).
class CLogWnd : public CWnd {
public:
    std::vector<std::pair<UINT, UINT>> log;
    int refuseSpin = 0;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        log.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *result) override {
        auto *hdr = reinterpret_cast<NMHDR *>(lParam);
        log.emplace_back(UINT(hdr->idFrom), hdr->code);
        if (hdr->code == UDN_DELTAPOS)
            *result = refuseSpin;
        return CWnd::OnNotify(wParam, lParam, result) || hdr->code == UDN_DELTAPOS;
    }
    int Count(UINT id, UINT code) const {
        return int(std::count(log.begin(), log.end(), std::make_pair(id, code)));
    }
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        parent.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 240, 320), nullptr, 0);
    }
    CLogWnd parent;
};

TEST_F(ControlsTest, EditStylesShapeWhatIsTypedAndShown) {
    CEdit upper, number, multi, password;
    upper.Create(WS_CHILD | WS_VISIBLE | ES_UPPERCASE, CRect(0, 0, 100, 20), &parent, 10);
    number.Create(WS_CHILD | WS_VISIBLE | ES_NUMBER, CRect(0, 20, 100, 40), &parent, 11);
    multi.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 40, 100, 90), &parent, 12);
    password.Create(WS_CHILD | WS_VISIBLE | ES_PASSWORD, CRect(0, 90, 100, 110), &parent, 13);
    platform::testing::TypeText(parent, 10, L"k12a");
    CString text;
    upper.GetWindowText(text);
    EXPECT_EQ(text, L"K12A");
    multi.SetWindowText(L"第一行\r\n第二行");
    multi.GetWindowText(text);
    EXPECT_EQ(text, L"第一行\r\n第二行");
    EXPECT_EQ(multi.GetLineCount(), 2);
    password.SetWindowText(L"secret");
    password.GetWindowText(text);
    EXPECT_EQ(text, L"secret");
    // Every change of an edit's text is reported, typed or set by code.
    EXPECT_GE(parent.Count(10, EN_CHANGE), 1);
    EXPECT_EQ(parent.Count(13, EN_CHANGE), 1);
}

TEST_F(ControlsTest, ListsReportOnlyTheUsersSelection) {
    CComboBox combo;
    CListBox list;
    combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), &parent, 20);
    list.Create(WS_CHILD | WS_VISIBLE | LBS_SORT, CRect(0, 30, 100, 130), &parent, 21);
    for (const wchar_t *s : {L"b点", L"a点", L"c点"}) {
        combo.AddString(s);
        list.AddString(s);
    }
    combo.SetCurSel(1);
    list.SetCurSel(0);
    EXPECT_EQ(parent.Count(20, CBN_SELCHANGE), 0);
    EXPECT_EQ(parent.Count(21, LBN_SELCHANGE), 0);
    CString text;
    list.GetText(0, text);
    EXPECT_EQ(text, L"a点"); // sorted
    EXPECT_EQ(combo.FindStringExact(-1, L"C点"), 2);
    EXPECT_EQ(combo.FindString(-1, L"x"), CB_ERR);
    platform::testing::ChooseItem(parent, 20, 2);
    platform::testing::ChooseItem(parent, 21, 2);
    EXPECT_EQ(parent.Count(20, CBN_SELCHANGE), 1);
    EXPECT_EQ(parent.Count(21, LBN_SELCHANGE), 1);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(list.GetCurSel(), 2);
    combo.SetItemData(0, 77);
    EXPECT_EQ(combo.GetItemData(0), 77u);
}

// A combo box's list too long for its room drops down with a scroll bar, as the handheld's: taps on its
// lower arrow bring the last entry into view and a tap on it chooses it (a list that scrolls only while
// the pointer rests on an arrow band never moves for a stylus that taps).
TEST_F(ControlsTest, ALongDroppedListScrollsByTapsOnItsScrollBar) {
    for (const DWORD kind : {DWORD(CBS_DROPDOWNLIST), DWORD(CBS_DROPDOWN)}) {
        CComboBox combo;
        combo.Create(WS_CHILD | WS_VISIBLE | kind, CRect(0, 0, 120, 120), &parent, 22);
        for (int i = 0; i < 40; ++i)
            combo.AddString(CString(L"项") + CString(std::to_wstring(i).c_str()));
        CRect box;
        combo.GetWindowRect(&box);
        parent.ScreenToClient(&box);
        platform::testing::TapAt(parent, CPoint(box.right - 6, box.CenterPoint().y));
        const CRect bar = platform::testing::ShownListScrollBar();
        ASSERT_FALSE(bar.IsRectEmpty()) << kind;
        int taps = 0;
        while (platform::testing::ShownListRow(L"项39").IsRectEmpty() && taps < 60) {
            ASSERT_TRUE(platform::testing::TapShownPopup(CPoint(bar.CenterPoint().x, bar.bottom - 3)));
            ++taps;
        }
        const CRect last = platform::testing::ShownListRow(L"项39");
        ASSERT_FALSE(last.IsRectEmpty()) << taps << " taps";
        // A moment after the last tap on the arrow, as a hand moves from there to the row.
        platform::testing::WaitUntil([] { return false; }, 600);
        ASSERT_TRUE(platform::testing::TapShownPopup(last.CenterPoint()));
        EXPECT_TRUE(platform::testing::ShownPopups().empty());
        EXPECT_EQ(combo.GetCurSel(), 39) << kind;
        combo.DestroyWindow();
    }
}

TEST_F(ControlsTest, ReportListHoldsColumnsTextsDataAndChecks) {
    CListCtrl list;
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 150), &parent, 30);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    EXPECT_EQ(list.InsertColumn(0, L"点名", LVCFMT_LEFT, 60), 0);
    EXPECT_EQ(list.InsertColumn(1, L"X", LVCFMT_RIGHT, 70), 1);
    EXPECT_EQ(list.InsertItem(0, L"K1"), 0);
    EXPECT_EQ(list.InsertItem(1, L"K2"), 1);
    EXPECT_EQ(list.InsertItem(0, L"K0"), 0);
    list.SetItemText(2, 1, L"3456789.123");
    list.SetItemData(2, 42);
    list.SetCheck(1, TRUE);
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(2, 0), L"K2");
    EXPECT_EQ(list.GetItemText(2, 1), L"3456789.123");
    EXPECT_EQ(list.GetItemData(2), 42u);
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_FALSE(list.GetCheck(0));
    list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_GE(parent.Count(30, LVN_ITEMCHANGED), 1);
    // A column inserted in front moves the others right.
    list.InsertColumn(0, L"序号", LVCFMT_LEFT, 30);
    EXPECT_EQ(list.GetColumnCount(), 3);
    EXPECT_EQ(list.GetItemText(2, 2), L"3456789.123");
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemText(1, 1), L"K2");
}

// A list that holds its rows, filled row by row as the dialogs fill theirs, then changed in its middle:
// every cell reads back where it belongs and the screen shows the rows. Texts, item data and images are
// no state of an item: the parent hears nothing of them (a fill of 100 000 rows told it of every cell); a
// check, set by the program or tapped on the screen, tells it once, with the row and its new check.
TEST_F(ControlsTest, AListFilledRowByRowHoldsEveryCellAndTellsItsParentOnlyOfChecks) {
    CListCtrl list;
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 240, 300), &parent, 32);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    for (int c = 0; c < 3; ++c)
        list.InsertColumn(c, L"列", LVCFMT_LEFT, 70);
    constexpr int kRows = 2000;
    const auto cell = [](int row, int column) { return FormatString(L"测%d.%d", row, column); };
    for (int r = 0; r < kRows; ++r) {
        ASSERT_EQ(list.InsertItem(r, cell(r, 0), r % 3), r);
        for (int c = 1; c < 3; ++c)
            ASSERT_TRUE(list.SetItemText(r, c, cell(r, c)));
        list.SetItemData(r, DWORD_PTR(r * 7));
    }
    EXPECT_EQ(parent.Count(32, LVN_ITEMCHANGED), 0)
        << "a text, item data and an image tell the parent nothing";
    // A row put in at 100 and one taken out at 10; a column put in front and the last one taken out.
    ASSERT_EQ(list.InsertItem(100, L"新"), 100);
    ASSERT_TRUE(list.DeleteItem(10));
    ASSERT_EQ(list.InsertColumn(0, L"序号", LVCFMT_RIGHT, 40), 0);
    ASSERT_TRUE(list.DeleteColumn(3));
    ASSERT_EQ(list.GetItemCount(), kRows);
    for (int r = 0; r < kRows; ++r) {
        const int was = r < 10 ? r : r < 99 ? r + 1 : r == 99 ? -1 : r;
        EXPECT_EQ(list.GetItemText(r, 0), CString()) << r;
        EXPECT_EQ(list.GetItemText(r, 1), was < 0 ? CString(L"新") : cell(was, 0)) << r;
        EXPECT_EQ(list.GetItemText(r, 2), was < 0 ? CString() : cell(was, 1)) << r;
        EXPECT_EQ(list.GetItemText(r, 3), CString()) << r;
        EXPECT_EQ(list.GetItemData(r), was < 0 ? 0u : DWORD_PTR(was * 7)) << r;
    }
    EXPECT_EQ(parent.Count(32, LVN_ITEMCHANGED), 0);

    list.SetCheck(5, TRUE);
    EXPECT_TRUE(list.GetCheck(5));
    EXPECT_EQ(list.GetItemState(5, LVIS_STATEIMAGEMASK), 0x2000u);
    EXPECT_EQ(parent.Count(32, LVN_ITEMCHANGED), 1);
    // The check box of row 0 tapped on the screen: at the row's left end.
    CRect row;
    ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
    platform::testing::TapAt(parent, CPoint(row.left + 8, row.CenterPoint().y));
    EXPECT_TRUE(list.GetCheck(0));
    EXPECT_GE(parent.Count(32, LVN_ITEMCHANGED), 2);
    EXPECT_FALSE(list.GetCheck(1));
}

// Checks, item data and texts belong to their rows: rows put in and taken out above a checked row move its
// check with it, a cleared list keeps none, and a list filled again starts unchecked.
TEST_F(ControlsTest, AChecksRowKeepsItsCheckWhenRowsArePutInAndTakenOutAboveIt) {
    CListCtrl list;
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 240, 300), &parent, 33);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    list.InsertColumn(0, L"点名", LVCFMT_LEFT, 70);
    for (int r = 0; r < 300; ++r) {
        list.InsertItem(r, FormatString(L"P%d", r));
        list.SetItemData(r, DWORD_PTR(r));
    }
    for (int r : {5, 50, 150})
        list.SetCheck(r, TRUE);
    list.InsertItem(100, L"新");
    list.DeleteItem(10);
    list.InsertItem(0, L"首");
    // P5 at 6, P50 at 50 (one in front, one taken out before it), P150 at 151.
    std::vector<int> checked;
    for (int r = 0; r < list.GetItemCount(); ++r)
        if (list.GetCheck(r))
            checked.push_back(r);
    EXPECT_EQ(checked, (std::vector<int>{6, 50, 151}));
    for (int r : checked) {
        EXPECT_EQ(list.GetItemText(r, 0), FormatString(L"P%d", int(list.GetItemData(r)))) << r;
        EXPECT_EQ(list.GetItemState(r, LVIS_STATEIMAGEMASK), 0x2000u) << r;
    }
    EXPECT_EQ(list.GetItemState(7, LVIS_STATEIMAGEMASK), 0x1000u);
    ASSERT_TRUE(list.DeleteAllItems());
    for (int r = 0; r < 3; ++r)
        list.InsertItem(r, FormatString(L"Q%d", r));
    EXPECT_FALSE(list.GetCheck(0) || list.GetCheck(1) || list.GetCheck(2));
}

// A parent that keeps the rows of an owner-data list and counts what the list asks for.
class COwnerDataParent : public CLogWnd {
public:
    std::vector<std::wstring> names;
    std::set<int> rowsAsked;
    int asks = 0;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *result) override {
        auto *hdr = reinterpret_cast<NMHDR *>(lParam);
        if (hdr->code != LVN_GETDISPINFO)
            return CLogWnd::OnNotify(wParam, lParam, result);
        LVITEM &item = reinterpret_cast<NMLVDISPINFO *>(hdr)->item;
        ++asks;
        rowsAsked.insert(item.iItem);
        if (item.mask & LVIF_IMAGE)
            item.iImage = item.iItem % 2;
        if (item.mask & LVIF_TEXT) {
            const std::wstring text =
                item.iSubItem == 0 ? names[std::size_t(item.iItem)] : std::to_wstring(item.iItem * 10);
            wcsncpy(item.pszText, text.c_str(), std::size_t(item.cchTextMax));
        }
        return TRUE;
    }
};

TEST(OwnerDataList, AsksItsParentOnlyForTheRowsItShowsAndKeepsTheSelectionWhenRowsComeAndGo) {
    platform::testing::EnsureOffscreenApp();
    COwnerDataParent parent;
    parent.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 240, 320), nullptr, 0);
    CListCtrl list;
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDATA, CRect(0, 0, 240, 300),
                &parent, 31);
    EXPECT_EQ(list.InsertColumn(0, L"点名", LVCFMT_CENTER, 80), 0);
    EXPECT_EQ(list.InsertColumn(1, L"X", LVCFMT_CENTER, 110), 1);
    EXPECT_EQ(list.GetColumnCount(), 2);
    for (int i = 0; i < 100000; ++i)
        parent.names.push_back(L"PT" + std::to_wstring(i));
    EXPECT_TRUE(list.SetItemCount(100000));
    EXPECT_EQ(list.GetItemCount(), 100000);
    int width = 0, height = 0;
    platform::testing::ShownPixels(parent, &width, &height);
    EXPECT_FALSE(parent.rowsAsked.empty());
    EXPECT_LT(parent.rowsAsked.size(), 100u) << "a list of 100 000 rows draws only the rows on screen";
    EXPECT_EQ(*parent.rowsAsked.begin(), 0);

    // Texts come from the parent whenever they are asked for, also of rows off screen.
    EXPECT_EQ(list.GetItemText(99999, 0), L"PT99999");
    EXPECT_EQ(list.GetItemText(99999, 1), L"999990");
    list.SetItemState(99999, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.EnsureVisible(99999, FALSE);
    EXPECT_GT(list.GetTopIndex(), 99000);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 99999);
    EXPECT_EQ(list.GetSelectedCount(), 1u);

    // A row gone in front moves the selection with its row; rows that come at the end leave it.
    parent.names.erase(parent.names.begin() + 5);
    EXPECT_TRUE(list.DeleteItem(5));
    EXPECT_EQ(list.GetItemCount(), 99999);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 99998);
    EXPECT_EQ(list.GetItemText(99998, 0), L"PT99999");
    parent.names.push_back(L"NEW");
    EXPECT_EQ(list.InsertItem(list.GetItemCount(), L""), 99999);
    EXPECT_EQ(list.GetItemText(99999, 0), L"NEW");
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 99998);

    // A tap on a shown row selects it and tells the parent which row.
    list.EnsureVisible(0, FALSE);
    CRect row;
    ASSERT_TRUE(list.GetItemRect(2, &row, LVIR_BOUNDS));
    platform::testing::TapAt(parent, row.CenterPoint()); // the list sits at the parent's origin
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list.HitTest(row.CenterPoint()), 2);
    EXPECT_GE(parent.Count(31, NM_CLICK), 1);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
}

// A tree that lists children only when a node is expanded.
class CLazyTree : public CTreeCtrl {
public:
    int expansions = 0;
    void OnExpanded(NMHDR *hdr, LRESULT *result) {
        auto *nm = reinterpret_cast<NMTREEVIEW *>(hdr);
        if (nm->itemNew.state & TVIS_EXPANDED) {
            ++expansions;
            while (HTREEITEM child = GetChildItem(nm->itemNew.hItem))
                DeleteItem(child);
            for (const wchar_t *name : {L"子1", L"子2"})
                InsertItem(name, 0, 0, nm->itemNew.hItem);
        }
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLazyTree, CTreeCtrl)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDED, OnExpanded)
END_MESSAGE_MAP()

TEST_F(ControlsTest, TreeListsChildrenLazilyAndReportsSelection) {
    CLazyTree tree;
    tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 200, 200), &parent, 40);
    HTREEITEM root = tree.InsertItem(L"根", 1, 1);
    tree.InsertItem(L"", root); // placeholder
    EXPECT_EQ(tree.GetItemText(tree.GetChildItem(root)), L"");
    tree.Expand(root, TVE_EXPAND);
    EXPECT_EQ(tree.expansions, 1);
    HTREEITEM first = tree.GetChildItem(root);
    EXPECT_EQ(tree.GetItemText(first), L"子1");
    EXPECT_EQ(tree.GetItemText(tree.GetNextSiblingItem(first)), L"子2");
    EXPECT_EQ(tree.GetParentItem(first), root);
    EXPECT_EQ(parent.Count(40, TVN_ITEMEXPANDING), 1);
    tree.Expand(root, TVE_COLLAPSE | TVE_COLLAPSERESET);
    EXPECT_FALSE(tree.ItemHasChildren(root));
    tree.SelectItem(root);
    EXPECT_EQ(tree.GetSelectedItem(), root);
    EXPECT_GE(parent.Count(40, TVN_SELCHANGED), 1);
}

TEST_F(ControlsTest, SpinStepsItsBuddyWithinTheRangeUnlessRefused) {
    CEdit buddy;
    CSpinButtonCtrl spin;
    buddy.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), &parent, 50);
    spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_AUTOBUDDY, CRect(60, 0, 76, 20), &parent, 51);
    spin.SetRange(0, 2);
    spin.SetPos(1);
    spin.Step(+1);
    spin.Step(+1);
    EXPECT_EQ(spin.GetPos(), 2);
    CString text;
    buddy.GetWindowText(text);
    EXPECT_EQ(text, L"2");
    parent.refuseSpin = 1;
    spin.Step(-1);
    EXPECT_EQ(spin.GetPos(), 2);
    EXPECT_EQ(parent.Count(51, UDN_DELTAPOS), 3);

    CProgressCtrl progress;
    progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 100, 40), &parent, 52);
    progress.SetRange(0, 50);
    progress.SetStep(20);
    progress.StepIt();
    progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 40);
    EXPECT_EQ(progress.SetPos(80), 40);
    EXPECT_EQ(progress.GetPos(), 50);
}

TEST_F(ControlsTest, TabControlTallerThanWideKeepsItsFirstTabInSightWhenTabsOverflow) {
    // Pages sit below the tabs, so the control is taller than wide; its tabs need more than its width.
    CTabCtrl tabs;
    tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 240, 276), &parent, 60);
    for (int i = 0; i < 5; ++i)
        tabs.InsertItem(i, L"卫星信息");
    platform::testing::ProcessEvents();
    CRect first, last;
    ASSERT_TRUE(tabs.GetItemRect(0, first));
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(first.top, 0);
    EXPECT_LT(first.bottom, 60); // one row of tabs, not the control's height
    // Choosing the last tab scrolls it into sight, left of the scroll buttons.
    EXPECT_TRUE(platform::testing::ChooseTab(tabs, 1));
    tabs.SetCurSel(4);
    platform::testing::ProcessEvents();
    ASSERT_TRUE(tabs.GetItemRect(4, last));
    EXPECT_LE(last.right, 240);
    EXPECT_GT(last.left, 0);
}

} // namespace
