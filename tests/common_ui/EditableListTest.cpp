// The editable list control: taps open an editor over the cell, keys move it, the edit goes back into the
// cell when the editor loses the focus.
#include "common/ui/CCellEdit.h"
#include "common/ui/CEditableListCtrl.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/SystemInput.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/QtWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>

#include <Qt>

namespace {

constexpr UINT IDC_LIST = 100;

class EditableList : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        // The program's key pre-translation, through which the list's keys reach it.
        m_app.InstallKeyTranslation();
        ASSERT_TRUE(
            m_host.Create(nullptr, L"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 200), nullptr, 0));
        ASSERT_TRUE(
            m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 240, 200), &m_host, IDC_LIST));
        m_list.InsertColumn(0, L"点名", LVCFMT_LEFT, 60);
        m_list.InsertColumn(1, L"X", LVCFMT_RIGHT, 80);
        m_list.InsertColumn(2, L"Y", LVCFMT_RIGHT, 80);
        m_list.InsertColumn(3, L"", LVCFMT_LEFT, 4);
        for (int r = 0; r < 3; ++r) {
            m_list.InsertItem(r, FormatString(L"P%d", r + 1));
            m_list.SetItemText(r, 1, FormatString(L"%d.000", 100 + r));
            m_list.SetItemText(r, 2, FormatString(L"%d.000", 200 + r));
        }
        m_list.m_readOnlyColumns = {0};
        QWidget *w = m_host.Impl()->widget;
        w->show();
        QApplication::setActiveWindow(w);
        platform::testing::ProcessEvents();
    }

    // The middle of a cell in list client coordinates.
    CPoint CellPoint(int row, int column) {
        CRect rect;
        m_list.GetItemRect(row, &rect, LVIR_BOUNDS);
        int left = rect.left;
        for (int c = 0; c < column; ++c)
            left += m_list.GetColumnWidth(c);
        return CPoint(left + m_list.GetColumnWidth(column) / 2, (rect.top + rect.bottom) / 2);
    }

    CCellEdit *Editor() { return dynamic_cast<CCellEdit *>(m_list.GetDlgItem(CEditableListCtrl::EditorId)); }

    // A key pressed on the keyboard: it goes to the window that has the focus.
    void Key(int hostKey) {
        platform::testing::PressHostKey(m_host, hostKey);
        platform::testing::ProcessEvents();
    }

    // Typed into the open editor key by key.
    void Type(const CString &text) {
        ASSERT_NE(Editor(), nullptr);
        ASSERT_EQ(CWnd::GetFocus(), Editor());
        platform::testing::input::TypeKeys(platform::detail::ToQString(text));
    }

    CWinApp m_app{L"test"};
    CWnd m_host;
    CEditableListCtrl m_list;
};

TEST_F(EditableList, ColumnCountFollowsInsertAndDelete) {
    EXPECT_EQ(m_list.m_nColumnCount, 4);
    EXPECT_TRUE(m_list.DeleteColumn(3));
    EXPECT_EQ(m_list.m_nColumnCount, 3);
    EXPECT_FALSE(m_list.DeleteColumn(7));
    EXPECT_EQ(m_list.m_nColumnCount, 3);
}

TEST_F(EditableList, HitTestFindsRowAndColumn) {
    int column = -1;
    EXPECT_EQ(m_list.HitTestEx(CellPoint(1, 2), &column), 1);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(m_list.HitTestEx(CellPoint(2, 0), &column), 2);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(m_list.HitTestEx(CPoint(10, 195), &column), -1);
}

TEST_F(EditableList, TapOpensEditorOnlyOnEditableColumns) {
    platform::testing::Tap(m_list, CellPoint(0, 0));
    EXPECT_EQ(Editor(), nullptr) << "read-only column";
    EXPECT_EQ(m_list.EditSubItem(0, 7), nullptr) << "no such column";
    platform::testing::Tap(m_list, CellPoint(1, 1));
    ASSERT_NE(Editor(), nullptr);
    CString text;
    Editor()->GetWindowText(text);
    EXPECT_EQ(text, CString(L"101.000"));
    EXPECT_EQ(m_list.m_nCurRow, 1);
    EXPECT_EQ(m_list.m_nCurCol, 1);
    CRect editor;
    Editor()->GetWindowRect(&editor);
    m_list.ScreenToClient(&editor);
    EXPECT_EQ(editor.Width(), 80);
}

TEST_F(EditableList, EnterStoresEscapeKeepsTheCell) {
    m_list.EditSubItem(0, 1);
    Type(L"555.5");
    Key(Qt::Key_Return);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(m_list.GetItemText(0, 1), CString(L"555.5"));

    m_list.EditSubItem(0, 2);
    Type(L"999");
    Key(Qt::Key_Escape);
    EXPECT_EQ(m_list.GetItemText(0, 2), CString(L"200.000"));
}

TEST_F(EditableList, KeysMoveTheEditorWrappingAndSkippingReadOnlyColumns) {
    m_list.DeleteColumn(3);
    m_list.EditSubItem(2, 2);
    Key(Qt::Key_Tab); // wraps past the last column and the read-only first one
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->m_nColumn, 1);
    Key(Qt::Key_Left); // from column 1 left, past the read-only column 0, wrapping to the last
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->m_nColumn, 2);
    Key(Qt::Key_Down); // last row: stays, reopens
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->m_nRow, 2);
    Key(Qt::Key_Up);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->m_nRow, 1);
}

// The surveyor scrolls the list with a cell open: the list takes the focus before it moves, so the typed
// text is stored in its own cell and no editor is left over a row it does not belong to.
TEST_F(EditableList, ScrollingWhileEditingStoresTheEditFirst) {
    for (int r = 3; r < 40; ++r)
        m_list.InsertItem(r, FormatString(L"P%d", r + 1));
    // The list lays out its bars as a shown list does.
    m_list.EnsureVisible(0, FALSE);
    QCoreApplication::sendPostedEvents();
    platform::testing::ProcessEvents();
    QScrollBar *bar = nullptr;
    for (QScrollBar *b : m_list.Impl()->widget->findChildren<QScrollBar *>())
        if (b->orientation() == Qt::Vertical && b->isVisible())
            bar = b;
    ASSERT_NE(bar, nullptr) << "forty rows need a scroll bar";
    platform::testing::Tap(m_list, CellPoint(1, 1));
    ASSERT_NE(Editor(), nullptr);
    Type(L"321.5");
    // A tap on the bar's lower arrow, as the window system delivers it.
    QWidget *list = m_list.Impl()->widget;
    const QPoint arrow = bar->mapTo(list, QPoint(bar->width() / 2, bar->height() - 3));
    platform::testing::TapAt(m_list, CPoint(arrow.x(), arrow.y()));
    platform::testing::ProcessEvents();
    EXPECT_GT(bar->value(), 0) << "the list scrolled";
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(m_list.GetItemText(1, 1), CString(L"321.5"));
}

// Columns wider than the list: the editor moved by the keys onto a cell beyond either edge of the view
// brings the cell into view, and the editor lies over it, inside the list.
TEST_F(EditableList, TheEditorMovedOntoACellOutOfViewScrollsItIn) {
    m_list.DeleteColumn(3);
    m_list.SetColumnWidth(1, 200);
    m_list.SetColumnWidth(2, 200);
    QCoreApplication::sendPostedEvents();
    platform::testing::ProcessEvents();
    CRect client;
    m_list.GetClientRect(&client);
    const auto editorOverItsCell = [&](int column) {
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(Editor()->m_nColumn, column);
        CRect editor;
        Editor()->GetWindowRect(&editor);
        m_list.ScreenToClient(&editor);
        EXPECT_GE(editor.left, 0) << "column " << column;
        EXPECT_LT(editor.left, client.right) << "column " << column;
        int column0 = 0;
        EXPECT_EQ(m_list.HitTestEx(CPoint(editor.left + 5, editor.CenterPoint().y), &column0), 0);
        EXPECT_EQ(column0, column) << "the editor lies over its own cell";
    };
    m_list.EditSubItem(0, 1);
    editorOverItsCell(1);
    Key(Qt::Key_Tab); // column 2 starts 260 px in, beyond the view's right edge
    editorOverItsCell(2);
    Key(Qt::Key_Tab); // wraps to column 1, now left of the view
    editorOverItsCell(1);
}

// A tap on a read-only cell selects its row and opens nothing; the keys then open the editor in that row,
// not in the row a cell was last edited in.
TEST_F(EditableList, TheKeysOpenTheEditorInTheRowTappedLast) {
    m_list.DeleteColumn(3);
    platform::testing::Tap(m_list, CellPoint(1, 2));
    ASSERT_NE(Editor(), nullptr);
    Key(Qt::Key_Return);
    platform::testing::Tap(m_list, CellPoint(2, 0));
    EXPECT_EQ(Editor(), nullptr) << "read-only column";
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), 2);
    Key(Qt::Key_Right);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->m_nRow, 2);
}

// 北坐标 (X, column 1) dragged by its header past 东坐标 (Y, column 2): the list shows 点名, Y, X. A tap on
// the cell shown second opens the editor of Y over that cell, the keys move it as the columns are shown,
// and what is typed lands in the column the editor lies over.
TEST_F(EditableList, AfterAHeaderDragTheEditorLiesOverTheColumnItWritesTo) {
    m_list.DeleteColumn(3);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_HEADERDRAGDROP);
    CRect row;
    m_list.GetItemRect(0, &row, LVIR_BOUNDS);
    const int header = row.top / 2;
    platform::testing::DragAt(m_list, {60 + 20, header}, {60 + 80 + 70, header});
    int order[3] = {};
    m_list.GetColumnOrderArray(order, 3);
    ASSERT_EQ(order[1], 2) << "Y is shown second";
    ASSERT_EQ(order[2], 1);
    const auto editorColumn = [&] {
        CRect editor;
        Editor()->GetWindowRect(&editor);
        m_list.ScreenToClient(&editor);
        int column = -1;
        EXPECT_EQ(m_list.HitTestEx(editor.CenterPoint(), &column), Editor()->m_nRow);
        return column;
    };
    const CPoint shownSecond(row.left + 60 + 40, row.CenterPoint().y);
    platform::testing::Tap(m_list, shownSecond);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->m_nColumn, 2);
    EXPECT_EQ(editorColumn(), 2) << "the editor lies over the cell tapped";
    Type(L"555.5");
    Key(Qt::Key_Right); // to X, shown right of Y
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->m_nColumn, 1);
    EXPECT_EQ(editorColumn(), 1);
    Key(Qt::Key_Escape);
    EXPECT_EQ(m_list.GetItemText(0, 2), CString(L"555.5"));
    EXPECT_EQ(m_list.GetItemText(0, 1), CString(L"100.000"));
}

// Characters typed past the cell's width widen the editor to its text, but not beyond the list's right
// edge; the whole text goes into the cell.
TEST_F(EditableList, TheEditorWidensToWhatIsTypedUpToTheListsEdge) {
    platform::testing::Tap(m_list, CellPoint(0, 2));
    ASSERT_NE(Editor(), nullptr);
    CRect before;
    Editor()->GetWindowRect(&before);
    Type(L"3456789.12345");
    CRect after, list;
    Editor()->GetWindowRect(&after);
    m_list.GetWindowRect(&list);
    EXPECT_GT(after.Width(), before.Width());
    EXPECT_EQ(after.left, before.left);
    Type(L"678901234567890123456789");
    Editor()->GetWindowRect(&after);
    EXPECT_LE(after.right, list.right);
    EXPECT_GE(after.right, list.right - 5) << "widened up to the edge";
    Key(Qt::Key_Return);
    EXPECT_EQ(m_list.GetItemText(0, 2), CString(L"3456789.12345678901234567890123456789"));
}

} // namespace
