// Values typed into Korvel's coordinate-system entries and tools that no file or map keeps are refused
// where they are typed, with the range named and the field kept: X常数 and Y常数 of 坐标系统 → 设置 and of
// the new-job wizard hold to the range the job's file is read with (what they take is read back equal
// after a restart), the wizard's four-parameter scale to the projection scale's range, and the
// coordinate conversion tool shows and saves no plane result beyond any map.
#include "KorvelSimTest.h"
#include "korvel/coordsys/CCoordConvertToolDlg.h"
#include "korvel/coordsys/CCoordSysDlgs.h"
#include "korvel/coordsys/CKorvelParamViewDlg.h"
#include "korvel/coordsys/CKorvelParamWizardDlg.h"
#include "korvel/frame/CNewJobDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/HandInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace {
namespace typed_ranges_test {

using platform::testing::ModalDriver;

constexpr const wchar_t *kGridRangeText = L"请输入一个介于 -1000000000 和 1000000000 之间的数。";

std::vector<CString> BoxTexts(const platform::testing::ScriptedMessageBox &boxes) {
    std::vector<CString> texts;
    for (const auto &box : boxes.Shown())
        texts.push_back(box.text);
    return texts;
}

CString Text(CWnd &dlg, int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
}

// The job in the zone of 147 degrees east (the grid constants 0 and 500 000).
class TypedRanges : public korvel_test::KorvelTicked {
protected:
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteJobAtMeridian(m_root, 147.0));
        KorvelTicked::SetUp();
    }
    std::string Kva(const std::string &job = "vemla") {
        return m_root.ReadFile("SystemCF/Jobs/" + job + "/" + job + ".kva");
    }
    // 设置 → 坐标系统 → 设置: the projection entry is opened from the view's page, and the view closed after.
    static void OpenTheProjectionEntry(ModalDriver &driver) {
        driver.When(IDD_KORVEL_PARAM_VIEW, [](CDialog &dlg) {
            auto &view = dynamic_cast<CKorvelParamViewDlg &>(dlg);
            EXPECT_TRUE(hand::TapControl(view.m_projectionPage, IDC_KPV_SET));
            EXPECT_TRUE(platform::testing::TapTitleBarClose(dlg));
            platform::testing::ProcessEvents();
        });
    }
    // 设置 → 坐标系统 → 设置 with one grid constant typed and OK tapped: whether the entry stayed open, the
    // field's text then, and the message boxes shown.
    bool TypeOnTheEntry(int field, const CString &typed, CString *kept) {
        return OnTheEntry([&](CDialog &dlg) { EXPECT_TRUE(hand::TypeIntoControl(dlg, field, typed)); }, field,
                          kept);
    }
    // The same with what is done on the entry before OK given.
    bool OnTheEntry(const std::function<void(CDialog &)> &done, int field, CString *kept) {
        ModalDriver driver;
        bool open = false;
        OpenTheProjectionEntry(driver);
        driver.When(IDD_PROJECTION_SETUP, [&](CDialog &dlg) {
            done(dlg);
            EXPECT_TRUE(hand::TapControl(dlg, IDOK));
            open = dlg.IsWindowVisible() != FALSE;
            *kept = Text(dlg, field);
            if (open)
                EXPECT_TRUE(hand::TapControl(dlg, IDCANCEL));
        });
        EXPECT_TRUE(Choose(ID_COORD_SYSTEM));
        EXPECT_TRUE(driver.Unexpected().empty());
        return open;
    }
    void Restart() {
        Close();
        Start();
    }
};

TEST_F(TypedRanges, GridConstantsBeyondWhatTheJobFileKeepsAreRefusedWhereTheyAreTyped) {
    const std::string before = Kva();
    const struct {
        int field;
        const wchar_t *typed;
    } refused[] = {
        {IDC_PS_TX, L"1500000000"},
        {IDC_PS_TY, L"1500000000"},
        {IDC_PS_TX, L"-1500000000"},
        {IDC_PS_TY, L"-1000000001"},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(platform::ToUtf8(r.typed));
        m_boxes->Clear();
        CString kept;
        EXPECT_TRUE(TypeOnTheEntry(r.field, r.typed, &kept));
        EXPECT_EQ(BoxTexts(*m_boxes), std::vector<CString>{kGridRangeText});
        EXPECT_EQ(kept, CString(r.typed));
        EXPECT_EQ(Kva(), before);
    }
    // At the ends of the range the constants are taken, and the job reads them back after a restart.
    CString kept;
    EXPECT_FALSE(TypeOnTheEntry(IDC_PS_TX, L"-1000000000", &kept));
    EXPECT_FALSE(TypeOnTheEntry(IDC_PS_TY, L"1000000000", &kept));
    EXPECT_NE(Kva().find("szlTx=-1000000000"), std::string::npos) << Kva();
    Restart();
    EXPECT_EQ(m_frame->m_coordParam.szlTx, -1000000000);
    EXPECT_EQ(m_frame->m_coordParam.szlTy, 1000000000);
}

// An ellipsoid or a projection chosen while another field holds a number the entry refuses brings its
// figures and its scale all the same: the job keeps the name with its own figures and the kind with its
// scale (WGS-84 a = 6378137 m, 1/f = 298.257223563 as PROJ's +ellps=WGS84 has them; UTM's scale 0.9996).
TEST_F(TypedRanges, AChoiceMadeWhileAnotherFieldIsRefusedStillBringsItsFiguresAndScale) {
    CString axis, flattening, scale, tx;
    const bool open = OnTheEntry(
        [&](CDialog &dlg) {
            // X常数 mistyped; WGS-84 and UTM投影 are chosen before it is put right.
            EXPECT_TRUE(hand::TypeIntoControl(dlg, IDC_PS_TX, L"1500000000"));
            EXPECT_TRUE(platform::testing::ChooseItem(dlg, IDC_PS_ELLIPSOID, 2));
            EXPECT_TRUE(platform::testing::ChooseItem(dlg, IDC_PS_KIND, 1));
            EXPECT_TRUE(hand::TypeIntoControl(dlg, IDC_PS_TX, L"0"));
            axis = Text(dlg, IDC_PS_AXIS);
            flattening = Text(dlg, IDC_PS_FLATTENING);
            scale = Text(dlg, IDC_PS_SCALE);
            m_boxes->Clear();
        },
        IDC_PS_TX, &tx);
    EXPECT_FALSE(open);
    EXPECT_TRUE(m_boxes->Shown().empty());
    EXPECT_EQ(std::wcstod(axis.GetString(), nullptr), 6378137.0) << platform::ToUtf8(axis.GetString());
    EXPECT_EQ(std::wcstod(flattening.GetString(), nullptr), 298.257223563)
        << platform::ToUtf8(flattening.GetString());
    EXPECT_EQ(std::wcstod(scale.GetString(), nullptr), 0.9996) << platform::ToUtf8(scale.GetString());
    const std::string kva = Kva();
    for (const char *line : {"szDatum=WGS-84\r\n", "szdDa=6378137.0000000000\r\n", "szdDf=298.2572235630\r\n",
                             "nTouYin=1\r\n", "szdTk=0.9996000000\r\n", "szlTx=0\r\n"})
        EXPECT_NE(kva.find(line), std::string::npos) << line << kva;
}

TEST_F(TypedRanges, TheNewJobWizardRefusesGridConstantsBeyondWhatTheJobFileKeeps) {
    ModalDriver driver;
    driver.When(IDD_NEW_JOB, [&](CDialog &dlg) {
        EXPECT_TRUE(hand::TypeIntoControl(dlg, IDC_NEW_JOB_NAME, L"typed"));
        EXPECT_TRUE(hand::TapControl(dlg, IDOK));
    });
    std::vector<CString> kept;
    std::vector<int> openOn;
    driver.When(IDD_KORVEL_WIZARD, [&](CDialog &d) {
        auto &w = dynamic_cast<CKorvelParamWizardDlg &>(d);
        EXPECT_TRUE(hand::TapControl(d, IDC_KW_NEXT));
        const struct {
            int field;
            const wchar_t *typed;
        } refused[] = {{IDC_KW_TX, L"1500000000"}, {IDC_KW_TY, L"-1500000000"}};
        for (const auto &r : refused) {
            EXPECT_TRUE(hand::TypeIntoControl(w.m_projectionPage, r.field, r.typed));
            EXPECT_TRUE(hand::TapControl(d, IDOK));
            openOn.push_back(d.IsWindowVisible() ? w.CurrentPage() : -1);
            kept.push_back(Text(w.m_projectionPage, r.field));
            EXPECT_TRUE(hand::TypeIntoControl(w.m_projectionPage, r.field, L"0"));
        }
        EXPECT_TRUE(hand::TypeIntoControl(w.m_projectionPage, IDC_KW_TX, L"1000000"));
        EXPECT_TRUE(hand::TypeIntoControl(w.m_projectionPage, IDC_KW_TY, L"-1000000000"));
        EXPECT_TRUE(hand::TapControl(d, IDOK));
    });
    ASSERT_TRUE(Choose(ID_NEW_PROJECT));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(openOn, (std::vector<int>{1, 1}));
    EXPECT_EQ(kept, (std::vector<CString>{L"1500000000", L"-1500000000"}));
    EXPECT_EQ(BoxTexts(*m_boxes), (std::vector<CString>{kGridRangeText, kGridRangeText}));
    const std::string kva = Kva("typed");
    EXPECT_NE(kva.find("szlTx=1000000"), std::string::npos) << kva;
    Restart();
    EXPECT_EQ(m_frame->m_coordParam.szlTx, 1000000);
    EXPECT_EQ(m_frame->m_coordParam.szlTy, -1000000000);
}

TEST_F(TypedRanges, TheNewJobWizardRefusesAFourParameterScaleThatPutsThePointsBeyondAnyMap) {
    ModalDriver driver;
    driver.When(IDD_NEW_JOB, [&](CDialog &dlg) {
        EXPECT_TRUE(hand::TypeIntoControl(dlg, IDC_NEW_JOB_NAME, L"four"));
        EXPECT_TRUE(hand::TapControl(dlg, IDOK));
    });
    int openOn = -1;
    CString kept;
    driver.When(IDD_KORVEL_WIZARD, [&](CDialog &d) {
        auto &w = dynamic_cast<CKorvelParamWizardDlg &>(d);
        EXPECT_TRUE(hand::TapControl(d, IDC_KW_NEXT));
        EXPECT_TRUE(hand::TapControl(d, IDC_KW_NEXT));
        if (!w.m_fourPage.IsDlgButtonChecked(IDC_KW_SWITCH))
            EXPECT_TRUE(hand::TapControl(w.m_fourPage, IDC_KW_SWITCH));
        EXPECT_TRUE(hand::TypeIntoControl(w.m_fourPage, IDC_KW_FOUR_SCALE, L"1e39"));
        EXPECT_TRUE(hand::TapControl(d, IDOK));
        openOn = d.IsWindowVisible() ? w.CurrentPage() : -1;
        kept = Text(w.m_fourPage, IDC_KW_FOUR_SCALE);
        EXPECT_TRUE(hand::TypeIntoControl(w.m_fourPage, IDC_KW_FOUR_SCALE, L"1.0001"));
        EXPECT_TRUE(hand::TapControl(d, IDOK));
    });
    ASSERT_TRUE(Choose(ID_NEW_PROJECT));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(driver.LeftOpen().empty());
    EXPECT_EQ(openOn, 2);
    EXPECT_EQ(kept, CString(L"1e39"));
    ASSERT_GE(m_boxes->Shown().size(), 1u);
    EXPECT_EQ(m_boxes->Shown()[0].text, CString(L"请输入一个介于 0.5 和 1.5 之间的数。"));
    const std::string kva = Kva("four");
    EXPECT_NE(kva.find("szdCk1=1.0001"), std::string::npos) << kva;
}

// The job about Calgary on a double stereographic projection centred at 51° N, 114° W.
class CalgaryConversion : public korvel_test::KorvelTicked {
protected:
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteCalgaryJob(m_root));
        KorvelTicked::SetUp();
    }
};

TEST_F(CalgaryConversion, TheConversionToolShowsAndSavesNoPlaneResultBeyondAnyMap) {
    // B -51, L 66 is the antipode of the projection's centre: PROJ puts it 5 293 033 957 m north, beyond
    // any map. B 51°03', L -114°03' is near the centre and is saved.
    const std::string file = "SystemCF/Jobs/vemla/result/calcoord.xyh";
    m_root.WriteFile(file, "");
    const auto convert = [](CDialog &dlg, const wchar_t *b, const wchar_t *l) {
        EXPECT_TRUE(hand::TapControl(dlg, IDC_CONV_IN_GEODETIC));
        EXPECT_TRUE(hand::TapControl(dlg, IDC_CONV_OUT_PLANE));
        EXPECT_TRUE(hand::TypeIntoControl(dlg, IDC_CONV_IN_1, b));
        EXPECT_TRUE(hand::TypeIntoControl(dlg, IDC_CONV_IN_2, l));
        EXPECT_TRUE(hand::TypeIntoControl(dlg, IDC_CONV_IN_3, L"0"));
        EXPECT_TRUE(hand::TapControl(dlg, IDC_CONV_CONVERT));
    };
    std::vector<CString> far;
    ModalDriver driver;
    driver.When(IDD_COORD_CONVERT_TOOL, [&](CDialog &dlg) {
        EXPECT_TRUE(hand::TypeIntoControl(dlg, IDC_CONV_NAME, L"1"));
        convert(dlg, L"-51", L"66");
        for (int id : {IDC_CONV_OUT_1, IDC_CONV_OUT_2, IDC_CONV_OUT_3})
            far.push_back(Text(dlg, id));
        EXPECT_TRUE(hand::TapControl(dlg, IDC_CONV_SAVE));
        convert(dlg, L"51.03", L"-114.03");
        EXPECT_TRUE(hand::TapControl(dlg, IDC_CONV_SAVE));
        dlg.EndDialog(IDOK);
    });
    ASSERT_TRUE(Choose(ID_COORD_CONVERT));
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(far, (std::vector<CString>{L"", L"", L""}));
    EXPECT_EQ(BoxTexts(*m_boxes),
              (std::vector<CString>{L"计算点超出图形范围！", L"请计算后再保存坐标!", L"保存成功"}));
    // Only the point near the centre is in the file, where PROJ puts it: echo '-114.05 51.05 0' | cs2cs
    // +proj=longlat +ellps=WGS84 +to +proj=sterea +lat_0=51 +lon_0=-114 +k_0=0.9999 +x_0=500000
    // +y_0=1000000 +ellps=WGS84 gives east 496494.2400, north 1005563.0711.
    const std::string saved = m_root.ReadFile(file);
    ASSERT_EQ(saved.rfind("1,", 0), 0u) << saved;
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 1) << saved;
    double north = 0, east = 0;
    ASSERT_EQ(std::sscanf(saved.c_str(), "1,%lf,%lf,", &north, &east), 2) << saved;
    EXPECT_NEAR(north, 1005563.0711, 0.002);
    EXPECT_NEAR(east, 496494.2400, 0.002);
}

} // namespace typed_ranges_test
} // namespace
