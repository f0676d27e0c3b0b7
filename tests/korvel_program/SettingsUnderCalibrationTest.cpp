// Every setting a calibration is made on, changed through the entry of 设置 → 坐标系统 that sets it, on a
// job calibrated in the two ways a calibration leaves a job: a plane shift (one calibration point), or
// four parameters solved from the points with only a height shift beside them (two points or more). The
// surveyor is asked, naming the setting; kept (否), the job's parameter file stays byte for byte as it
// was; dropped (是), the file holds the new setting, no shift, and no four parameters that were the
// calibration's.
#include "KorvelSimTest.h"
#include "korvel/coordsys/CKorvelParamViewDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/HandInput.h"

#include "tests/JobFileKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {
namespace settings_under_calibration_test {

using job_file_keys::KeyValue;
using platform::testing::ModalDriver;

// The job: transverse Mercator (the kind with both an origin latitude and a projection height) about
// 114 degrees east, scale 0.9996.
void TheJob(korvel::CCoordSysParam &c) {
    c.nTouYin = 2;
    c.szdCenter = 114.0;
    c.szdTk = 0.9996;
    c.szdProjectLat = 0.0;
    c.szdCx1 = 35.5, c.szdCy1 = -18.25, c.szdCa1 = 0.0004, c.szdCk1 = 1.00003;
}

struct Calibration {
    const char *name;
    std::function<void(korvel::CCoordSysParam &)> set;
};

const Calibration kCalibrations[] = {
    {"plane shift",
     [](korvel::CCoordSysParam &c) { c.szdAdjustX = 5.988, c.szdAdjustY = 29.06, c.szdAdjustH = 0.5; }},
    {"four parameters",
     [](korvel::CCoordSysParam &c) {
         c.nDifang = 1;
         c.szdAdjustX = c.szdAdjustY = 0.0;
         c.szdAdjustH = 0.5;
     }},
};

// A setting: as the question names it, the page of 坐标系统 (投影, 转换, 拟合, 七参), the entry, what is
// done there, and the key of the parameter file that shows the change.
struct Setting {
    const char *name;
    int tab;
    UINT dialog;
    std::function<void(CDialog &)> change;
    const char *key;
};

void SwitchOn(CDialog &d, int id) {
    if (d.IsDlgButtonChecked(id) != BST_CHECKED)
        EXPECT_TRUE(hand::TapControl(d, id));
}

const Setting kSettings[] = {
    {"椭球", 0, IDD_PROJECTION_SETUP,
     [](CDialog &d) { EXPECT_TRUE(platform::testing::ChooseItem(d, IDC_PS_ELLIPSOID, 2)); }, "szdDa"},
    {"投影方式", 0, IDD_PROJECTION_SETUP,
     [](CDialog &d) { EXPECT_TRUE(platform::testing::ChooseItem(d, IDC_PS_KIND, 0)); }, "nTouYin"},
    {"中央子午线", 0, IDD_PROJECTION_SETUP,
     [](CDialog &d) { EXPECT_TRUE(hand::TypeIntoControl(d, IDC_PS_MERIDIAN, L"115")); }, "szdCenter"},
    {"北向加常数", 0, IDD_PROJECTION_SETUP,
     [](CDialog &d) { EXPECT_TRUE(hand::TypeIntoControl(d, IDC_PS_TX, L"100")); }, "szlTx"},
    {"东向加常数", 0, IDD_PROJECTION_SETUP,
     [](CDialog &d) { EXPECT_TRUE(hand::TypeIntoControl(d, IDC_PS_TY, L"400000")); }, "szlTy"},
    {"比例因子", 0, IDD_PROJECTION_SETUP,
     [](CDialog &d) { EXPECT_TRUE(hand::TypeIntoControl(d, IDC_PS_SCALE, L"1")); }, "szdTk"},
    {"投影面高程", 0, IDD_PROJECTION_SETUP,
     [](CDialog &d) { EXPECT_TRUE(hand::TypeIntoControl(d, IDC_PS_HEIGHT, L"50")); }, "szdTHigh"},
    {"基准纬度", 0, IDD_PROJECTION_SETUP,
     [](CDialog &d) { EXPECT_TRUE(hand::TypeIntoControl(d, IDC_PS_LATITUDE, L"10")); }, "szdProjectLat"},
    {"四参数", 1, IDD_SET_FOUR_PARAM,
     [](CDialog &d) {
         SwitchOn(d, IDC_SF_ENABLE);
         EXPECT_TRUE(hand::TypeIntoControl(d, IDC_SF_DX, L"12.5"));
     },
     "szdCx1"},
    {"高程拟合参数", 2, IDD_KORVEL_HEIGHT_FIT,
     [](CDialog &d) {
         SwitchOn(d, IDC_KHF_ENABLE);
         EXPECT_TRUE(hand::TypeIntoControl(d, IDC_KHF_A0, L"1.75"));
     },
     "szdNiheA0"},
    {"七参数", 3, IDD_SEVEN_PARAM,
     [](CDialog &d) {
         SwitchOn(d, IDC_SP_ENABLE);
         EXPECT_TRUE(hand::TypeIntoControl(d, IDC_SP_DX, L"40"));
     },
     "szddx"},
};

class SettingsUnderCalibration : public korvel_test::KorvelTicked {
protected:
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteVemlaJob(m_root, TheJob));
        KorvelTicked::SetUp();
    }
    std::string Kva() { return m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva"); }
};

TEST_F(SettingsUnderCalibration, EveryEntryAsksAndKeepsTheFileWholeOrDropsTheCalibration) {
    const korvel::CCoordSysParam job = m_frame->m_coordParam;
    for (const Calibration &calibration : kCalibrations) {
        korvel::CCoordSysParam calibrated = job;
        calibration.set(calibrated);
        for (const Setting &setting : kSettings) {
            for (const bool drop : {false, true}) {
                SCOPED_TRACE(std::string(calibration.name) + ", " + setting.name +
                             (drop ? ", dropped" : ", kept"));
                m_frame->m_coordParam = calibrated;
                ASSERT_TRUE(m_frame->GetJobStore().SaveCoordPar(calibrated));
                m_frame->ApplyCoordSysParams();
                const std::string before = Kva();
                m_boxes->Clear();
                m_boxes->Answer(drop ? IDYES : IDNO);
                ModalDriver driver;
                driver.When(IDD_KORVEL_PARAM_VIEW, [&](CDialog &d) {
                    auto &view = dynamic_cast<CKorvelParamViewDlg &>(d);
                    CWnd *pages[] = {&view.m_projectionPage, &view.m_fourParamPage, &view.m_heightFitPage,
                                     &view.m_sevenParamPage};
                    EXPECT_TRUE(platform::testing::ChooseTab(view.m_tabs, setting.tab));
                    EXPECT_TRUE(hand::TapControl(*pages[setting.tab], IDC_KPV_SET));
                    EXPECT_TRUE(platform::testing::TapTitleBarClose(d));
                    platform::testing::ProcessEvents();
                });
                driver.When(setting.dialog, [&](CDialog &d) {
                    setting.change(d);
                    EXPECT_TRUE(hand::TapControl(d, IDOK));
                });
                ASSERT_TRUE(Choose(ID_COORD_SYSTEM));
                EXPECT_TRUE(driver.Unexpected().empty());
                const auto boxes = m_boxes->Shown();
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_EQ(boxes[0].text.Find(L"点校正参数属于原投影"), 0)
                    << platform::ToUtf8(boxes[0].text.GetString());
                EXPECT_NE(boxes[0].text.Find(platform::FromUtf8(setting.name)), -1)
                    << platform::ToUtf8(boxes[0].text.GetString());
                const std::string after = Kva();
                if (!drop) {
                    EXPECT_EQ(after, before);
                    continue;
                }
                EXPECT_NE(KeyValue(after, setting.key), KeyValue(before, setting.key));
                for (const char *key : {"szdAdjustX", "szdAdjustY", "szdAdjustH"})
                    EXPECT_EQ(KeyValue(after, key), 0.0) << key;
                // Four parameters that were the calibration's go with it, unless the change set them.
                const bool fourSet = std::string(setting.name) == "四参数";
                const bool fourWereTheCalibration = calibrated.nDifang != 0 && calibrated.szdAdjustX == 0.0;
                EXPECT_EQ(KeyValue(after, "nDifang"), fourSet                  ? 1.0
                                                      : fourWereTheCalibration ? 0.0
                                                                               : calibrated.nDifang);
            }
        }
    }
}

} // namespace settings_under_calibration_test
} // namespace
