/*
 * Tests the feature code list from three sides: the reordering of a code table on its own, the
 * combo box that shows the point or line table, and the lookup of a typed mnemonic. The box works
 * on global tables, indexes and a current code, which the fixture sets before each test. Fill
 * copies the table of the current kind into the box and takes over the selected record; a choice
 * travels from the box through its parent window to OnSelChange, which changes the table and fills
 * the box again.
 */
#include "quarno/view/CCodeComboBox.h"
#include "quarno/view/CurrentCode.h"

#include "mapmodel/CodeMnemonics.h"
#include "platform/CRect.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/MessageMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Create, the message map and ChooseItem must all use this same id, or the selection notice would
// not reach OnCodeSelChange.
constexpr UINT IDC_CODES = 300;

FeatureCodeRecord Code(double code, const wchar_t *name, SHORT layer = 5) {
    FeatureCodeRecord record;
    record.code = code;
    record.layer = layer;
    record.SetName(name);
    return record;
}

// Five point codes and three line codes, names in table order.
const FeatureCodeTable PointFixture = {Code(131100, L"控制点", 3), Code(141101, L"房屋"),
                                       Code(151300, L"路灯"), Code(164600, L"独立树", 11),
                                       Code(183500, L"水井", 8)};
const FeatureCodeTable LineFixture = {Code(143411, L"陡坎", 10), Code(161101, L"公路", 6),
                                      Code(204401, L"围墙", 4)};

std::vector<std::wstring> Names(const FeatureCodeTable &table) {
    std::vector<std::wstring> names;
    for (const FeatureCodeRecord &record : table)
        names.emplace_back(record.GetName().GetString());
    return names;
}

// Reads the rows back in box order, in the same form as the table overload, so that box and table
// can be compared directly.
std::vector<std::wstring> Names(const CComboBox &combo) {
    std::vector<std::wstring> names;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        names.emplace_back(text.GetString());
    }
    return names;
}

// A window holding the code combo that hands the surveyor's choices to it, as the map view does.
class CComboHost : public CWnd {
public:
    CCodeComboBox m_codes;
    void OnCodeSelChange() { m_codes.OnSelChange(); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CComboHost, CWnd)
ON_CBN_SELCHANGE(IDC_CODES, OnCodeSelChange)
END_MESSAGE_MAP()

class CodeCombo : public ::testing::Test {
protected:
    // The tables and indexes are globals that outlive a test, so they are set anew here. The host
    // window has to exist before the combo, which is created as its child.
    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        g_pointCodes = PointFixture;
        g_lineCodes = LineFixture;
        g_nCodeListKind = kPointCodeList;
        g_nPointCodeIndex = 0;
        g_nLineCodeIndex = 0;
        g_curCode = {};
        ASSERT_TRUE(m_host.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 240, 320), nullptr, 0));
        ASSERT_TRUE(m_host.m_codes.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 65, 200),
                                          &m_host, IDC_CODES));
    }
    // SetUp does not touch the mnemonics, so clearing them here is what keeps one test's list out
    // of the next.
    void TearDown() override {
        g_pointCodes.clear();
        g_lineCodes.clear();
        g_codeMnemonics.clear();
        g_nCodeListKind = kPointCodeList;
    }

    CComboHost m_host;
};

} // namespace

TEST(CodeTableOrder, ChoosingAnEntryMovesItToTheFrontAndTheOnesBeforeItBackByOne) {
    // One call of PromoteCodeRecord: the selected index before it, the index chosen, whether it
    // reports a change, and the table order afterwards. Choosing 2 puts the third name first and
    // moves the former entries 0 and 1 to 1 and 2, while 3 and 4 stay. Choosing 0 while 3 is
    // current reports a change although the order stays, because the selection moves. Index 5 lies
    // just past the five entries and is refused.
    struct Case {
        const char *what;
        int current;
        int chosen;
        bool changed;
        std::vector<std::wstring> order;
    };
    const std::vector<std::wstring> unchanged = Names(PointFixture);
    const Case cases[] = {
        {"first entry, already current", 0, 0, false, unchanged},
        {"middle entry", 0, 2, true, {L"路灯", L"控制点", L"房屋", L"独立树", L"水井"}},
        {"last entry", 0, 4, true, {L"水井", L"控制点", L"房屋", L"路灯", L"独立树"}},
        {"the entry already selected further down", 3, 3, false, unchanged},
        {"the first entry while another is current", 3, 0, true, unchanged},
        {"an entry that is not in the table", 0, 5, false, unchanged},
    };
    for (const Case &c : cases) {
        FeatureCodeTable table = PointFixture;
        int current = c.current;
        // A code found in neither table, so that a refused choice can be seen to leave the record
        // as it was.
        FeatureCodeRecord chosen = Code(999999, L"旧的");
        EXPECT_EQ(PromoteCodeRecord(table, c.chosen, current, chosen), c.changed) << c.what;
        EXPECT_EQ(Names(table), c.order) << c.what;
        if (c.changed) {
            EXPECT_EQ(current, 0) << c.what;
            // The expected record comes from the untouched fixture, since the chosen index no
            // longer points at it in the reordered table.
            EXPECT_EQ(chosen.code, PointFixture[std::size_t(c.chosen)].code) << c.what;
            EXPECT_EQ(chosen.layer, PointFixture[std::size_t(c.chosen)].layer) << c.what;
        } else {
            EXPECT_EQ(current, c.current) << c.what;
            EXPECT_EQ(chosen.code, 999999.0) << c.what << ": the current code stays";
        }
    }
}

TEST_F(CodeCombo, FillListsTheTableOfTheCurrentKindInOrderAndSelectsTheCurrentCode) {
    g_nPointCodeIndex = 2;
    m_host.m_codes.Fill();
    EXPECT_EQ(Names(m_host.m_codes), Names(PointFixture));
    EXPECT_EQ(m_host.m_codes.GetCurSel(), 2);
    EXPECT_EQ(g_curCode.code, 151300.0);

    g_nCodeListKind = kLineCodeList;
    m_host.m_codes.Fill();
    EXPECT_EQ(Names(m_host.m_codes), Names(LineFixture));
    EXPECT_EQ(m_host.m_codes.GetCurSel(), 0);
    EXPECT_EQ(g_curCode.code, 143411.0);
    EXPECT_EQ(Names(g_pointCodes), Names(PointFixture)) << "filling reorders nothing";
}

TEST_F(CodeCombo, FillStartsAgainAtTheFirstCodeWhenTheIndexIsBeyondTheTableAndLeavesAnEmptyTableEmpty) {
    // The five point codes have indexes 0 to 4, so 7 is out of range and has to be written back as
    // 0, not merely shown as 0.
    g_nPointCodeIndex = 7;
    m_host.m_codes.Fill();
    EXPECT_EQ(m_host.m_codes.GetCurSel(), 0);
    EXPECT_EQ(g_nPointCodeIndex, 0);
    EXPECT_EQ(g_curCode.code, 131100.0);

    // Emptied after a successful fill, so the current code still holds 131100 from before, and the
    // box must lose its old rows.
    g_pointCodes.clear();
    m_host.m_codes.Fill();
    EXPECT_EQ(m_host.m_codes.GetCount(), 0);
    EXPECT_EQ(m_host.m_codes.GetCurSel(), CB_ERR);
    EXPECT_EQ(g_curCode.code, 131100.0) << "no record to take";
}

TEST_F(CodeCombo, TheSurveyorsChoiceComesFirstAndChoosingTheSelectedEntryChangesNothing) {
    m_host.m_codes.Fill();
    // Index 4 is the last point code, 183500. After the choice it stands at index 0 in both the
    // table and the box.
    ASSERT_TRUE(platform::testing::ChooseItem(m_host, int(IDC_CODES), 4));
    const std::vector<std::wstring> promoted = {L"水井", L"控制点", L"房屋", L"路灯", L"独立树"};
    EXPECT_EQ(Names(g_pointCodes), promoted);
    EXPECT_EQ(Names(m_host.m_codes), promoted) << "the box is filled again";
    EXPECT_EQ(m_host.m_codes.GetCurSel(), 0);
    EXPECT_EQ(g_curCode.code, 183500.0);
    EXPECT_EQ(g_nPointCodeIndex, 0);

    // Index 0 is now the entry just promoted and already selected, so a second choice of it must
    // not reorder again.
    ASSERT_TRUE(platform::testing::ChooseItem(m_host, int(IDC_CODES), 0));
    EXPECT_EQ(Names(g_pointCodes), promoted);
    EXPECT_EQ(Names(m_host.m_codes), promoted);
    EXPECT_EQ(g_curCode.code, 183500.0);

    g_nCodeListKind = kLineCodeList;
    m_host.m_codes.Fill();
    ASSERT_TRUE(platform::testing::ChooseItem(m_host, int(IDC_CODES), 2));
    EXPECT_EQ(Names(g_lineCodes), (std::vector<std::wstring>{L"围墙", L"陡坎", L"公路"}));
    EXPECT_EQ(Names(g_pointCodes), promoted) << "the point table is left alone";
    EXPECT_EQ(g_curCode.code, 204401.0);
}

TEST_F(CodeCombo, DroppedListIsAtLeastAsWideAsAsked) {
    EXPECT_EQ(m_host.m_codes.SetDroppedWidth(120), 120);
    EXPECT_EQ(m_host.m_codes.GetDroppedWidth(), 120);
    // The return value is the width asked for, 10, while the list itself stays at the 65 of the
    // box created in SetUp.
    EXPECT_EQ(m_host.m_codes.SetDroppedWidth(10), 10);
    EXPECT_EQ(m_host.m_codes.GetDroppedWidth(), 65) << "never narrower than the box";
}

TEST_F(CodeCombo, TypedKeyMatchesTheMnemonicInAnyCaseAndFindsItsPointOrLineRecord) {
    // The mnemonics are in mixed case, KZD occurs twice with different codes, and 999000 is in
    // neither table, so its key is known but its code is not.
    g_codeMnemonics = {{L"KZD", 131100}, {L"dk", 143411}, {L"Wq", 204401}, {L"xx", 999000}, {L"kzd", 164600}};
    struct Case {
        const wchar_t *typed;
        TypedCodeResult result;
        double code;
        int kind;
    };
    const Case cases[] = {
        {L"kzd", TypedCodeResult::Found, 131100, kPointCodeList}, // the first equal mnemonic wins
        {L"DK", TypedCodeResult::Found, 143411, kLineCodeList},
        {L"wQ", TypedCodeResult::Found, 204401, kLineCodeList},
        {L"xx", TypedCodeResult::UnknownCode, 0, 0},
        {L"kz", TypedCodeResult::UnknownKey, 0, 0},
        {L"", TypedCodeResult::UnknownKey, 0, 0},
    };
    for (const Case &c : cases) {
        // Made new for each case, so a failed lookup is seen to leave both code and kind at 0. The
        // current list kind stays on points throughout, yet DK gives the line kind: the kind
        // follows the table that holds the code.
        FeatureCodeRecord record;
        int kind = 0;
        EXPECT_EQ(FindTypedCode(c.typed, record, kind), c.result) << CString(c.typed).GetString();
        EXPECT_EQ(record.code, c.code) << CString(c.typed).GetString();
        EXPECT_EQ(kind, c.kind) << CString(c.typed).GetString();
    }
}
