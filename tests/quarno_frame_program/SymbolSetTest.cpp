/*
 * Checks how feature codes move between a library table and the table in use, one layer at a time.
 * The plain tests call the table functions directly on small tables and compare counts, names and
 * order. The fixture tests load the global tables, script the modal dialog and then look at the
 * globals once DoModal returns. What is done in the dialog reaches the tables in use on OK and is
 * dropped on Cancel.
 */
#include "quarno/view/CSymbolSetDlg.h"
#include "quarno/view/CurrentCode.h"
#include "quarno/view/SymbolSetLists.h"

#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CButton.h"
#include "quarno/res/QuarnoResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

FeatureCodeRecord SymbolCode(double code, const wchar_t *name, SHORT layer) {
    FeatureCodeRecord record;
    record.code = code;
    record.layer = layer;
    record.SetName(name);
    return record;
}

// Names come out in table order as std::wstring, so one vector comparison checks content and order
// together.
std::vector<std::wstring> SymbolNames(const FeatureCodeTable &table) {
    std::vector<std::wstring> names;
    for (const FeatureCodeRecord &record : table)
        names.emplace_back(record.GetName().GetString());
    return names;
}

std::vector<std::wstring> SymbolNames(const std::vector<CString> &texts) {
    std::vector<std::wstring> names;
    for (const CString &text : texts)
        names.emplace_back(text.GetString());
    return names;
}

// The id must belong to a list box, as the cast is unchecked. A control that is not found reads as
// no lines, the same as an empty list.
std::vector<std::wstring> Lines(CDialog &dlg, int id) {
    auto *list = static_cast<CListBox *>(dlg.GetDlgItem(id));
    std::vector<std::wstring> lines;
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        lines.emplace_back(text.GetString());
    }
    return lines;
}

// The line of the list tapped with the stylus; false when the list does not show it.
bool Select(CDialog &dlg, int id, int line) {
    return platform::testing::ChooseItem(dlg, id, line);
}

// The point library: two control points (layer 3), three independent features (layer 5), a house (4).
const FeatureCodeTable PointLibrary = {SymbolCode(131100, L"三角点", 3), SymbolCode(131200, L"埋石点", 3),
                                       SymbolCode(151300, L"路灯", 5),   SymbolCode(152100, L"旗杆", 5),
                                       SymbolCode(183500, L"水井", 5),   SymbolCode(141101, L"房屋", 4)};
// Layer 2 is reached by combo entry 1 and layer 10 by entry 8 when line codes are shown.
const FeatureCodeTable LineLibrary = {SymbolCode(201101, L"等高线", 2), SymbolCode(143411, L"陡坎", 10),
                                      SymbolCode(204401, L"围墙", 4)};

} // namespace

TEST(SymbolLayers, EntryOneIsTheControlPointLayerForPointsAndTheContourLayerForLines) {
    struct Case {
        int entry;
        bool lines;
        int layer;
        const wchar_t *name;
    };
    // Entry 1 alone depends on the kind: layer 3 for points, 2 for lines. From entry 2 on, the
    // layer is the entry plus 2, so 7 gives 9. Entries run from 0 to 9; -1 and 10 lie just outside
    // and give -1 and an empty name.
    const Case cases[] = {
        {0, false, 0, L"基本实体层"}, {1, false, 3, L"控制点层"},   {1, true, 2, L"等值线层"},
        {2, true, 4, L"居民地层"},    {3, false, 5, L"独立地物层"}, {7, false, 9, L"境界层"},
        {9, true, 11, L"植被土质层"}, {-1, false, -1, L""},         {10, true, -1, L""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SymbolLayerOfEntry(c.entry, c.lines), c.layer) << c.entry << " " << c.lines;
        EXPECT_EQ(CString(SymbolLayerEntryName(c.entry, c.lines)), CString(c.name))
            << c.entry << " " << c.lines;
    }
}

TEST(SymbolCodeMoves, AddingAndRemovingWorkLayerByLayerInLibraryOrder) {
    FeatureCodeTable work = {SymbolCode(152100, L"旗杆", 5), SymbolCode(131100, L"三角点", 3)};
    // Of the library's three codes on layer 5, 旗杆 is already in use, which leaves two.
    EXPECT_EQ(SymbolNames(LibraryCodeNames(work, PointLibrary, 5)),
              (std::vector<std::wstring>{L"路灯", L"水井"}));

    const CString well = L"水井";
    EXPECT_EQ(AddLibraryCodes(work, PointLibrary, 5, &well), 1);
    EXPECT_EQ(AddLibraryCodes(work, PointLibrary, 4, &well), 0) << "a name of another layer adds nothing";
    // Without a name the rest of the layer is added. 水井 is in use by now, so only 路灯 goes in, at
    // the end of the table.
    EXPECT_EQ(AddLibraryCodes(work, PointLibrary, 5), 1);
    EXPECT_EQ(SymbolNames(work), (std::vector<std::wstring>{L"旗杆", L"三角点", L"水井", L"路灯"}));
    EXPECT_EQ(AddLibraryCodes(work, PointLibrary, 5), 0) << "every code of the layer is in use";
    EXPECT_TRUE(LibraryCodeNames(work, PointLibrary, 5).empty());
    // This list follows the table in use, not the library, where 路灯 comes first.
    EXPECT_EQ(SymbolNames(WorkCodeNames(work, 5)), (std::vector<std::wstring>{L"旗杆", L"水井", L"路灯"}));

    EXPECT_EQ(RemoveWorkLayer(work, 5), 3);
    EXPECT_EQ(SymbolNames(work), (std::vector<std::wstring>{L"三角点"}));
    // A combo box with nothing selected reports -1, which passes through as layer -1 and so moves
    // no code.
    EXPECT_EQ(SymbolLayerOfEntry(-1, false), -1);
    EXPECT_EQ(AddLibraryCodes(work, PointLibrary, -1), 0) << "no layer chosen matches no code";
}

// The three records share one name, so their codes tell which of them went.
TEST(SymbolCodeMoves, RemovingANameTakesOnlyTheFirstRecordOfTheShownLayer) {
    FeatureCodeTable work = {SymbolCode(300001, L"界桩", 9), SymbolCode(300002, L"界桩", 5),
                             SymbolCode(300003, L"界桩", 5)};
    EXPECT_TRUE(RemoveWorkCode(work, 5, L"界桩"));
    // Fatal on a mismatch, because the next checks index the table. With 300002 gone, 300003 moves
    // up to index 1.
    ASSERT_EQ(work.size(), 2u);
    EXPECT_EQ(work[0].code, 300001.0) << "the same name on a layer not shown stays";
    EXPECT_EQ(work[1].code, 300003.0);
    EXPECT_FALSE(RemoveWorkCode(work, 4, L"界桩"));
}

// The dialog takes its tables from globals, so each test starts from the same contents and leaves
// them empty.
class SymbolSetDlg : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        quarno::RegisterResources();
        // The g_work tables hold the library here, while g_pointCodes and g_lineCodes are the
        // codes in use that the dialog's IDC_WORK_LIST shows.
        g_workPointCodes = PointLibrary;
        g_workLineCodes = LineLibrary;
        // Not in library order, so the tests can see that the existing order is kept.
        g_pointCodes = {SymbolCode(151300, L"路灯", 5), SymbolCode(131100, L"三角点", 3)};
        g_lineCodes = {SymbolCode(201101, L"等高线", 2)};
        g_nCodeListKind = kPointCodeList;
    }
    void TearDown() override {
        g_workPointCodes.clear();
        g_workLineCodes.clear();
        g_pointCodes.clear();
        g_lineCodes.clear();
        g_nCodeListKind = kPointCodeList;
    }

    platform::testing::ModalDriver driver;
};

TEST_F(SymbolSetDlg, MovesCodesLayerByLayerAndOkReplacesTheTablesInUse) {
    // Registered before DoModal, which does not return until the dialog closes. A failing ASSERT
    // inside leaves only this lambda, not the test.
    driver.When(CSymbolSetDlg::IDD, [](CDialog &dlg) {
        auto *layers = static_cast<CComboBox *>(dlg.GetDlgItem(CSymbolSetDlg::IDC_LAYER));
        EXPECT_EQ(layers->GetCurSel(), 0);
        EXPECT_TRUE(Lines(dlg, CSymbolSetDlg::IDC_WORK_LIST).empty()) << "no code of layer 0";

        ASSERT_TRUE(platform::testing::ChooseItem(dlg, CSymbolSetDlg::IDC_LAYER, 3)); // layer 5
        EXPECT_EQ(Lines(dlg, CSymbolSetDlg::IDC_WORK_LIST), (std::vector<std::wstring>{L"路灯"}));
        EXPECT_EQ(Lines(dlg, CSymbolSetDlg::IDC_LIBRARY_LIST), (std::vector<std::wstring>{L"旗杆", L"水井"}));
        ASSERT_TRUE(Select(dlg, CSymbolSetDlg::IDC_LIBRARY_LIST, 1));
        ASSERT_TRUE(platform::testing::Click(dlg, CSymbolSetDlg::IDC_ADD));
        EXPECT_EQ(Lines(dlg, CSymbolSetDlg::IDC_WORK_LIST), (std::vector<std::wstring>{L"路灯", L"水井"}));
        EXPECT_EQ(Lines(dlg, CSymbolSetDlg::IDC_LIBRARY_LIST), (std::vector<std::wstring>{L"旗杆"}));
        EXPECT_EQ(layers->GetCurSel(), 3) << "the layer stays chosen";

        // Line codes: entry 1 becomes the contour layer and keeps its place.
        ASSERT_TRUE(platform::testing::ChooseItem(dlg, CSymbolSetDlg::IDC_LAYER, 1));
        EXPECT_EQ(Lines(dlg, CSymbolSetDlg::IDC_WORK_LIST), (std::vector<std::wstring>{L"三角点"}));
        // Switching the kind refills the lists from the line tables; the point codes moved so far
        // must survive it, as the check after OK shows.
        ASSERT_TRUE(platform::testing::Click(dlg, CSymbolSetDlg::IDC_LINE_SYMBOL));
        CString text;
        layers->GetLBText(1, text);
        EXPECT_EQ(text, CString(L"等值线层"));
        EXPECT_EQ(layers->GetCurSel(), 1);
        EXPECT_EQ(Lines(dlg, CSymbolSetDlg::IDC_WORK_LIST), (std::vector<std::wstring>{L"等高线"}));
        ASSERT_TRUE(Select(dlg, CSymbolSetDlg::IDC_WORK_LIST, 0));
        ASSERT_TRUE(platform::testing::Click(dlg, CSymbolSetDlg::IDC_REMOVE));
        EXPECT_TRUE(Lines(dlg, CSymbolSetDlg::IDC_WORK_LIST).empty());
        EXPECT_EQ(Lines(dlg, CSymbolSetDlg::IDC_LIBRARY_LIST), (std::vector<std::wstring>{L"等高线"}));
        platform::testing::SaveSnapshot(dlg, L"quarno-symbol-settings.png");
        ASSERT_TRUE(platform::testing::Click(dlg, IDOK));
    });
    CSymbolSetDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.m_bChanged);
    // 水井 was added before the switch to line codes, and OK writes both kinds back.
    EXPECT_EQ(SymbolNames(g_pointCodes), (std::vector<std::wstring>{L"路灯", L"三角点", L"水井"}));
    EXPECT_TRUE(g_lineCodes.empty());
    EXPECT_TRUE(driver.Unexpected().empty());
}

TEST_F(SymbolSetDlg, OpensOnTheComboKindAndCancelLeavesTheTablesInUseAlone) {
    // Set before the dialog is made, since it decides which kind button starts checked.
    g_nCodeListKind = kLineCodeList;
    driver.When(CSymbolSetDlg::IDD, [](CDialog &dlg) {
        EXPECT_EQ(static_cast<CButton *>(dlg.GetDlgItem(CSymbolSetDlg::IDC_LINE_SYMBOL))->GetCheck(),
                  BST_CHECKED);
        ASSERT_TRUE(platform::testing::ChooseItem(dlg, CSymbolSetDlg::IDC_LAYER, 8)); // layer 10
        ASSERT_TRUE(platform::testing::Click(dlg, CSymbolSetDlg::IDC_ADD_ALL));
        EXPECT_EQ(Lines(dlg, CSymbolSetDlg::IDC_WORK_LIST), (std::vector<std::wstring>{L"陡坎"}));
        // A second press finds nothing left to add and must not duplicate 陡坎.
        ASSERT_TRUE(platform::testing::Click(dlg, CSymbolSetDlg::IDC_ADD_ALL));
        EXPECT_EQ(Lines(dlg, CSymbolSetDlg::IDC_WORK_LIST), (std::vector<std::wstring>{L"陡坎"}));
        EXPECT_TRUE(Lines(dlg, CSymbolSetDlg::IDC_LIBRARY_LIST).empty());
        ASSERT_TRUE(platform::testing::Click(dlg, IDCANCEL));
    });
    CSymbolSetDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(SymbolNames(g_pointCodes), (std::vector<std::wstring>{L"路灯", L"三角点"}));
    // 陡坎 was listed as in use inside the dialog, yet never reached the global table.
    EXPECT_EQ(SymbolNames(g_lineCodes), (std::vector<std::wstring>{L"等高线"}));
}
