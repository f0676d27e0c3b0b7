// The feature-code combo of the running program: the map view takes over the command bar's combo box
// 50053 at start and fills it with the job's point codes; the surveyor's choice reorders the table, and
// the symbol settings change which codes it offers.
#include "QuarnoProgramTest.h"
#include "mapmodel/FeatureCodes.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListBox.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/view/CCodeComboBox.h"
#include "quarno/view/CQuarnoView.h"
#include "quarno/view/CSymbolSetDlg.h"
#include "quarno/view/CurrentCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One record of a code table file, written from its layout: code (double), layer, kind, symbol index
// (int16 each), then nine UTF-16 units of name, all little-endian.
std::string RecordBytes(double code, std::int16_t layer, const std::u16string &name) {
    std::string bytes(32, '\0');
    std::uint64_t bits = 0;
    std::memcpy(&bits, &code, sizeof bits);
    for (int i = 0; i < 8; ++i)
        bytes[std::size_t(i)] = char((bits >> (8 * i)) & 0xFF);
    bytes[8] = char(layer & 0xFF);
    bytes[9] = char((layer >> 8) & 0xFF);
    for (std::size_t i = 0; i < name.size(); ++i) {
        bytes[14 + 2 * i] = char(name[i] & 0xFF);
        bytes[15 + 2 * i] = char(name[i] >> 8);
    }
    return bytes;
}

std::vector<std::wstring> Names(const CComboBox &combo) {
    std::vector<std::wstring> names;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        names.emplace_back(text.GetString());
    }
    return names;
}

class CodeComboProgram : public quarno_test::QuarnoProgram {
protected:
    void SetUp() override {
        // The code tables live for the whole run; start from the job's files alone.
        g_pointCodes.clear();
        g_lineCodes.clear();
        g_workPointCodes.clear();
        g_workLineCodes.clear();
        g_nCodeListKind = kPointCodeList;
        g_nPointCodeIndex = 0;
        g_nLineCodeIndex = 0;
        m_root.WriteFile("Program Files/Quarno/work.pnt", RecordBytes(131100, 3, u"控制点") +
                                                              RecordBytes(141101, 4, u"房屋") +
                                                              RecordBytes(183500, 8, u"水井"));
        m_root.WriteFile("Program Files/Quarno/UseWork.pnt",
                         RecordBytes(131100, 3, u"控制点") + RecordBytes(183500, 8, u"水井"));
        m_root.WriteFile("Program Files/Quarno/work.lin",
                         RecordBytes(143411, 10, u"陡坎") + RecordBytes(204401, 4, u"围墙"));
        QuarnoProgram::SetUp();
    }
    void TearDown() override {
        QuarnoProgram::TearDown();
        g_pointCodes.clear();
        g_lineCodes.clear();
        g_workPointCodes.clear();
        g_workLineCodes.clear();
    }
};

TEST_F(CodeComboProgram, TheCommandBarComboShowsTheJobsPointCodesAndTakesTheSurveyorsChoice) {
    CQuarnoView *view = m_view;
    ASSERT_NE(view, nullptr);
    CComboBox *combo = m_frame->GetFeatureClassCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo, &view->GetCodeCombo()) << "the view handles the frame's combo box";
    EXPECT_EQ(combo->GetDlgCtrlID(), int(IDC_FEATURE_CLASS));
    EXPECT_EQ(Names(*combo), (std::vector<std::wstring>{L"控制点", L"水井"}));
    EXPECT_EQ(combo->GetCurSel(), 0);
    EXPECT_EQ(combo->GetDroppedWidth(), 120);
    EXPECT_EQ(g_curCode.code, 131100.0);

    ASSERT_NE(combo->GetParent(), nullptr);
    ASSERT_TRUE(platform::testing::ChooseItem(*combo->GetParent(), int(IDC_FEATURE_CLASS), 1));
    EXPECT_EQ(Names(*combo), (std::vector<std::wstring>{L"水井", L"控制点"}));
    EXPECT_EQ(combo->GetCurSel(), 0);
    EXPECT_EQ(g_curCode.code, 183500.0);
    ASSERT_EQ(g_pointCodes.size(), 2u);
    EXPECT_EQ(g_pointCodes[0].code, 183500.0);
    EXPECT_EQ(g_pointCodes[0].layer, 8);
}

TEST_F(CodeComboProgram, SymbolSettingsAddACodeThatTheComboListsLastAndMarkTheMapEdited) {
    CQuarnoView *view = m_view;
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetDocument(), nullptr);
    view->GetDocument()->SetModifiedFlag(FALSE);
    platform::testing::ModalDriver driver;
    driver.When(CSymbolSetDlg::IDD, [](CDialog &dlg) {
        platform::testing::ChooseItem(dlg, CSymbolSetDlg::IDC_LAYER, 2); // the house's layer 4
        EXPECT_TRUE(platform::testing::ChooseItem(dlg, CSymbolSetDlg::IDC_LIBRARY_LIST, 0));
        EXPECT_TRUE(platform::testing::Click(dlg, CSymbolSetDlg::IDC_ADD));
        EXPECT_TRUE(platform::testing::Click(dlg, IDOK));
    });
    ASSERT_TRUE(ChooseFromMenu(ID_SYMBOL_SETTINGS));
    EXPECT_EQ(driver.Opened(), std::vector<UINT>{CSymbolSetDlg::IDD});
    EXPECT_EQ(Names(view->GetCodeCombo()), (std::vector<std::wstring>{L"控制点", L"水井", L"房屋"}));
    EXPECT_EQ(view->GetCodeCombo().GetCurSel(), 0);
    EXPECT_TRUE(view->GetDocument()->IsModified()) << "the tables in use are saved with the map";
}

// The surveyor's line codes in a file of which no record can be read (bytes of another file written over
// it, say): the start names it, and the map's next save, which writes the code tables, leaves the file's
// bytes beside it for the surveyor to look at, as the message says, instead of putting an empty table in
// their only place.
class DamagedUserCodes : public CodeComboProgram {
protected:
    void SetUp() override {
        // Two records of layer 99 and 4000: no layer of the map.
        m_root.WriteFile(kFile, RecordBytes(204401, 99, u"围墙") + RecordBytes(143411, 4000, u"陡坎"));
        CodeComboProgram::SetUp();
    }
    static constexpr const char *kFile = "Program Files/Quarno/UseWork.lin";
};

TEST_F(DamagedUserCodes, AreKeptBesideTheTableTheSaveWrites) {
    const std::string damaged = m_root.ReadFile(kFile);
    std::vector<std::wstring> texts;
    for (const auto &box : m_startBoxes.Shown())
        texts.emplace_back(box.text.GetString());
    const std::wstring path = (m_doc->m_strProgramFolder + L"UseWork.lin").GetString();
    const auto named = std::find_if(texts.begin(), texts.end(), [&](const std::wstring &t) {
        return t.find(L"已损坏,其中2条编码无法读取") != std::wstring::npos;
    });
    ASSERT_NE(named, texts.end());
    EXPECT_NE(named->find(path + L".bad"), std::wstring::npos) << "the message names the kept copy";

    m_doc->SetModifiedFlag(TRUE);
    ASSERT_TRUE(ChooseFromMenu(ID_SAVE_MAP));
    EXPECT_EQ(m_root.ReadFile(std::string(kFile) + ".bad"), damaged);
}

} // namespace
