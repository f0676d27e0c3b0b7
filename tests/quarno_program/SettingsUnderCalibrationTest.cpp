// Every setting a calibration is made on, changed with the keys through the parameter entry that sets it,
// on a job calibrated in the two ways a calibration leaves a job: a plane shift (one calibration point),
// or four parameters solved from the points with only a height shift beside them (two points or more).
// The surveyor is asked, naming the setting; kept (否), the job's ".par" stays byte for byte as it was;
// dropped (是), it holds the new setting, no shift, and no four parameters that were the calibration's.
// (The projection kind has no entry here: every kind is Gauss-Krueger.)
#include "geodesy/ui/CParamEntryDlgs.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "quarno/res/QuarnoResource.h"
#include "tests/quarno_program/KeyedEntry.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include "tests/JobFileKeys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace {
namespace settings_under_calibration_test {

using job_file_keys::KeyValue;
using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;

constexpr const char *kParFile = "Program Files/Quarno/Project/ngraph/ngraph.par";

struct Calibration {
    const char *name;
    std::function<void(CCoordSysParam &)> set;
};

const Calibration kCalibrations[] = {
    {"plane shift",
     [](CCoordSysParam &c) { c.szdCorrectionX = 5.988, c.szdCorrectionY = 29.06, c.szdCorrectionH = 0.5; }},
    {"four parameters",
     [](CCoordSysParam &c) {
         c.nDifang = 1;
         c.szdCx1 = 35.5, c.szdCy1 = -18.25, c.szdCa1 = 0.0004, c.szdCk1 = 1.00003;
         c.szdCorrectionX = c.szdCorrectionY = 0.0;
         c.szdCorrectionH = 0.5;
     }},
};

struct Setting {
    const char *name; // as the question names it
    UINT command, dialog;
    std::function<void(CDialog &)> change;
    const char *key; // of the ".par" that shows the change
};

void SwitchOn(CDialog &d, int id) {
    if (d.IsDlgButtonChecked(id) != BST_CHECKED)
        quarno_test::TapButton(d, id);
}

using P = CProjectionParamDlg;
using F = CSetFourParamDlg;
using S = CSetSevenParamDlg;
using H = CHeightFitParamDlg;

const Setting kSettings[] = {
    {"椭球", ID_PROJECTION_PARAMS, P::IDD,
     [](CDialog &d) { EXPECT_TRUE(platform::testing::ChooseItem(d, P::IDC_ELLIPSOID, 2)); }, "szdDa"},
    {"中央子午线", ID_PROJECTION_PARAMS, P::IDD,
     [](CDialog &d) { quarno_test::TypeKeys(d, P::IDC_MERIDIAN, L"115"); }, "szdCenter"},
    {"北向加常数", ID_PROJECTION_PARAMS, P::IDD,
     [](CDialog &d) { quarno_test::TypeKeys(d, P::IDC_TX, L"100"); }, "szlTx"},
    {"东向加常数", ID_PROJECTION_PARAMS, P::IDD,
     [](CDialog &d) { quarno_test::TypeKeys(d, P::IDC_TY, L"400000"); }, "szlTy"},
    {"比例因子", ID_PROJECTION_PARAMS, P::IDD,
     [](CDialog &d) { quarno_test::TypeKeys(d, P::IDC_SCALE, L"0.9996"); }, "szdTk"},
    {"投影面高程", ID_PROJECTION_PARAMS, P::IDD,
     [](CDialog &d) { quarno_test::TypeKeys(d, P::IDC_HEIGHT, L"50"); }, "szdTHigh"},
    {"基准纬度", ID_PROJECTION_PARAMS, P::IDD,
     [](CDialog &d) { quarno_test::TypeKeys(d, P::IDC_ORIGIN_LATITUDE, L"10"); }, "szdTlon"},
    {"四参数", ID_FOUR_PARAMS, F::IDD,
     [](CDialog &d) {
         SwitchOn(d, F::IDC_ENABLE);
         quarno_test::TypeKeys(d, F::IDC_DX, L"12.5");
         quarno_test::TypeKeys(d, F::IDC_SCALE, L"1");
     },
     "szdCx1"},
    {"高程拟合参数", ID_HEIGHT_FIT_PARAMS, H::IDD,
     [](CDialog &d) {
         SwitchOn(d, H::IDC_ENABLE);
         quarno_test::TypeKeys(d, H::IDC_A0, L"1.75");
     },
     "szdNiheA0"},
    {"七参数", ID_SEVEN_PARAMS, S::IDD,
     [](CDialog &d) {
         SwitchOn(d, S::IDC_ENABLE);
         quarno_test::TypeKeys(d, S::IDC_DX, L"40");
     },
     "szddx"},
};

class SettingsUnderCalibration : public quarno_test::QuarnoProgram {
protected:
    std::string Par() { return m_root.ReadFile(kParFile); }
};

TEST_F(SettingsUnderCalibration, EveryEntryAsksAndKeepsTheFileWholeOrDropsTheCalibration) {
    const CCoordSysParam job = m_doc->m_coordParam;
    for (const Calibration &calibration : kCalibrations) {
        CCoordSysParam calibrated = job;
        calibration.set(calibrated);
        for (const Setting &setting : kSettings) {
            for (const bool drop : {false, true}) {
                SCOPED_TRACE(std::string(calibration.name) + ", " + setting.name +
                             (drop ? ", dropped" : ", kept"));
                m_doc->m_coordParam = calibrated;
                ASSERT_TRUE(m_doc->SaveCoordPar());
                const std::string before = Par();
                ScriptedMessageBox boxes;
                boxes.Answer(drop ? IDYES : IDNO);
                ModalDriver driver;
                driver.When(setting.dialog, [&](CDialog &d) {
                    setting.change(d);
                    quarno_test::TapButton(d, IDOK);
                });
                ASSERT_TRUE(ChooseFromMenu(setting.command));
                EXPECT_TRUE(driver.LeftOpen().empty());
                ASSERT_EQ(boxes.Shown().size(), 1u);
                const CString question = boxes.Shown()[0].text;
                EXPECT_EQ(question.Find(L"点校正参数属于原投影"), 0)
                    << platform::ToUtf8(question.GetString());
                EXPECT_NE(question.Find(platform::FromUtf8(setting.name)), -1)
                    << platform::ToUtf8(question.GetString());
                const std::string after = Par();
                if (!drop) {
                    EXPECT_EQ(after, before);
                    continue;
                }
                EXPECT_NE(KeyValue(after, setting.key), KeyValue(before, setting.key));
                for (const char *key : {"szdCorrectionX", "szdCorrectionY", "szdCorrectionH"})
                    EXPECT_EQ(KeyValue(after, key), 0.0) << key;
                const bool fourSet = std::string(setting.name) == "四参数";
                const bool fourWereTheCalibration =
                    calibrated.nDifang != 0 && calibrated.szdCorrectionX == 0.0;
                EXPECT_EQ(KeyValue(after, "nDifang"), fourSet                  ? 1.0
                                                      : fourWereTheCalibration ? 0.0
                                                                               : double(calibrated.nDifang));
            }
        }
    }
}

} // namespace settings_under_calibration_test
} // namespace
