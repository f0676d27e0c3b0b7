// Korvel's dialogs where a point name is typed, each through the modal driver as the surveyor uses it:
// every one takes the storage dialogs' rule (no blank inside or around the name, no ',', '"' or '['),
// refuses with the rule's message and keeps the dialog open, and takes the corrected name as typed.
#include "KorvelProgramTest.h"
#include "korvel/output/CRecordEditDlg.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/stakeout/CStakeLibraryDlg.h"
#include "korvel/stakeout/CStakeLineLibDlg.h"
#include "korvel/stakeout/SurveyDialogs.h"
#include "korvel/stakeout/TowerStakeoutDialogs.h"
#include "korvel/survey/SurveyOffsetDlgs.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "points/PointStoreTexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;

void TypeAll(CDialog &dlg, std::initializer_list<int> ids, const wchar_t *text) {
    for (int id : ids)
        TypeText(dlg, id, text);
}

// One dialog: its template, the name's field, what else it needs typed to be accepted, how it is run and
// the name it gives back after OK.
struct NameEntry {
    const char *what;
    UINT idd;
    int nameId;
    std::function<void(CDialog &)> fill;
    std::function<INT_PTR(CString &accepted)> run;
    bool asks = false; // OK asks a Yes/No question before it closes
};

class KorvelNameEntry : public korvel_test::KorvelProgram {};

// The stake-out line library's 增加, with the start's or the end's name typed (the other end named and
// every coordinate typed).
NameEntry StakeLineEntry(bool end) {
    using Ids = StakeLineEditDlgIds;
    return {end ? "stake-out line, end" : "stake-out line, start", Ids::IDD_ADD,
            end ? Ids::IDC_END_NAME : Ids::IDC_START_NAME,
            [end](CDialog &d) {
                TypeAll(d,
                        {Ids::IDC_START_X, Ids::IDC_START_Y, Ids::IDC_START_H, Ids::IDC_END_X, Ids::IDC_END_Y,
                         Ids::IDC_END_H},
                        L"1");
                TypeText(d, end ? Ids::IDC_START_NAME : Ids::IDC_END_NAME, L"S");
            },
            [end](CString &accepted) {
                CStakeLineEditDlg dlg(true);
                const INT_PTR result = dlg.DoModal();
                accepted = end ? dlg.m_strEndName : dlg.m_strStartName;
                return result;
            }};
}

TEST_F(KorvelNameEntry, EveryDialogWhereANameIsTypedRefusesWhatTheRowsCannotTake) {
    using SurveyIds = SurveyLineEditDlgIds;
    CSurveyRecord reference;
    reference.szPointName = L"K1";
    reference.nPointClass = 1;
    reference.dAntennaHeight = 1.8;
    const std::vector<NameEntry> entries = {
        StakeLineEntry(false),
        StakeLineEntry(true),
        {"survey line", SurveyIds::IDD, SurveyIds::IDC_START_NAME,
         [](CDialog &d) {
             TypeAll(d,
                     {SurveyIds::IDC_START_X, SurveyIds::IDC_START_Y, SurveyIds::IDC_START_H,
                      SurveyIds::IDC_END_X, SurveyIds::IDC_END_Y, SurveyIds::IDC_END_H},
                     L"1");
             TypeText(d, SurveyIds::IDC_END_NAME, L"E");
         },
         [](CString &accepted) {
             CSurveyLineEditDlg dlg;
             const INT_PTR result = dlg.DoModal();
             accepted = dlg.m_strStartName;
             return result;
         }},
        {"offset along a line", COffsetAlongLineDlg::IDD, COffsetAlongLineDlg::IDC_END_NAME,
         [](CDialog &d) {
             TypeAll(d, {SurveyIds::IDC_START_X, SurveyIds::IDC_START_Y, SurveyIds::IDC_START_H}, L"0");
             TypeText(d, SurveyIds::IDC_END_X, L"100");
             TypeAll(d, {SurveyIds::IDC_END_Y, SurveyIds::IDC_END_H}, L"0");
             TypeText(d, SurveyIds::IDC_START_NAME, L"S");
         },
         [](CString &accepted) {
             COffsetAlongLineDlg dlg;
             const INT_PTR result = dlg.DoModal();
             accepted = dlg.m_strEndName;
             return result;
         }},
        {"stake library", StakeEditDlgIds::IDD, StakeEditDlgIds::IDC_NAME,
         [](CDialog &d) {
             TypeAll(d, {StakeEditDlgIds::IDC_X, StakeEditDlgIds::IDC_Y, StakeEditDlgIds::IDC_H}, L"1");
         },
         [](CString &accepted) {
             CStakeEditDlg dlg;
             const INT_PTR result = dlg.DoModal();
             accepted = dlg.m_strName;
             return result;
         }},
        {"specified point", SpecifiedPointDlgIds::IDD, SpecifiedPointDlgIds::IDC_NAME, [](CDialog &) {},
         [](CString &accepted) {
             CSpecifiedPointDlg dlg;
             const INT_PTR result = dlg.DoModal();
             accepted = dlg.m_strName;
             return result;
         }},
        {"added peg", AddPegDlgIds::IDD, AddPegDlgIds::IDC_PEG_NAME, [](CDialog &) {},
         [](CString &accepted) {
             CAddPegDlg dlg;
             const INT_PTR result = dlg.DoModal();
             accepted = dlg.m_strPegName;
             return result;
         }},
        {"recorded point edit", IDD_RECORD_EDIT, int(IDC_RECEDIT_NAME), [](CDialog &) {},
         [&](CString &accepted) {
             CRecordEditDlg dlg;
             dlg.m_record = reference;
             const INT_PTR result = dlg.DoModal();
             accepted = dlg.m_record.szPointName;
             return result;
         },
         true},
    };
    const struct {
        const wchar_t *typed, *message;
    } refused[] = {{L"A 1", storetext::kRowBreakInName},  {L" A1", storetext::kRowBreakInName},
                   {L"A1 ", storetext::kRowBreakInName},  {L"A,1", storetext::kRowBreakInName},
                   {L"A\"1", storetext::kRowBreakInName}, {L"A[1", storetext::kBracketInName}};
    for (const NameEntry &entry : entries) {
        std::vector<CString> shown;
        ModalDriver driver;
        driver.When(entry.idd, [&](CDialog &d) {
            entry.fill(d);
            for (const auto &r : refused) {
                m_boxes->Clear();
                TypeText(d, entry.nameId, r.typed);
                Click(d, IDOK);
                shown.push_back(m_boxes->Shown().empty() ? CString() : m_boxes->Shown()[0].text);
            }
            m_boxes->Clear();
            if (entry.asks)
                m_boxes->Answer(IDYES); // the edit dialog's "确定编辑吗?"
            TypeText(d, entry.nameId, L"A1");
            Click(d, IDOK);
        });
        CString accepted;
        EXPECT_EQ(entry.run(accepted), IDOK) << entry.what;
        EXPECT_TRUE(driver.Unexpected().empty()) << entry.what;
        EXPECT_EQ(accepted, CString(L"A1")) << entry.what;
        ASSERT_EQ(shown.size(), std::size(refused)) << entry.what;
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], CString(refused[i].message))
                << entry.what << ": " << platform::ToUtf8(refused[i].typed);
    }
}

// The grid coordinates typed in the survey screen's point dialogs: one no grid holds (1e308 for 1e3, an
// exponent typed wrong) is refused with the message for a number that is not one and the dialog stays
// open; a coordinate of a real grid (999 999 999 m) is taken. Staked out or drawn, the first would show
// its distances as "inf".
TEST_F(KorvelNameEntry, AGridCoordinateBeyondAnyGridIsRefusedWhereItIsTyped) {
    using P = SpecifiedPointDlgIds;
    using D = DeflectPointDlgIds;
    const struct {
        const char *what;
        UINT idd;
        std::vector<int> coordinates;
        std::function<INT_PTR()> run;
    } entries[] = {
        {"specified point",
         P::IDD,
         {P::IDC_NORTH, P::IDC_EAST, P::IDC_HEIGHT},
         [] {
             CSpecifiedPointDlg dlg;
             return dlg.DoModal();
         }},
        {"deflection point",
         D::IDD,
         {D::IDC_START_X, D::IDC_START_Y, D::IDC_END_X, D::IDC_END_Y},
         [] {
             CDeflectPointDlg dlg;
             return dlg.DoModal();
         }},
    };
    for (const auto &entry : entries) {
        SCOPED_TRACE(entry.what);
        std::vector<CString> shown;
        ModalDriver driver;
        driver.When(entry.idd, [&](CDialog &d) {
            TypeText(d, entry.idd == P::IDD ? int(P::IDC_NAME) : int(D::IDC_START_NAME), L"A1");
            for (const wchar_t *far : {L"1e308", L"-2e9"})
                for (int bad : entry.coordinates) {
                    for (int id : entry.coordinates)
                        TypeText(d, id, id == bad ? far : L"999999999");
                    m_boxes->Clear();
                    Click(d, IDOK);
                    shown.push_back(m_boxes->Shown().empty() ? CString() : m_boxes->Shown()[0].text);
                }
            for (int id : entry.coordinates)
                TypeText(d, id, L"999999999");
            TypeText(d, entry.coordinates.back(), L"999999000");
            Click(d, IDOK);
        });
        EXPECT_EQ(entry.run(), IDOK);
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_EQ(shown, std::vector<CString>(2 * entry.coordinates.size(), L"请输入一个数字。"));
    }
}

} // namespace
