// The four parameters' scale, the height surface's terms and the calibration shift hold to the ranges
// declared for them (common/SettingsRanges.h) wherever they enter a job: typed with the keys into the
// entries of 参数设置 (四参数, 高程拟合参数, 校正参数), a value one past either end is refused with the range
// message and the job's parameter file keeps every byte; the end itself is taken and written. Written into
// the parameter file, a value one past either end is named when the job opens and the key's default taken.
#include "common/SettingsRanges.h"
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
#include <string>
#include <vector>

namespace {
namespace parameter_ranges_test {

using job_file_keys::KeyValue;
using job_file_keys::OnePast;
using job_file_keys::Text;
using job_file_keys::WithValue;
using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;

constexpr const char *kPar = "Program Files/Quarno/Project/ngraph/ngraph.par";

struct Field {
    const char *key; // of the job's ".par"
    UINT command, dialog;
    int enable; // the switch the field waits for (0: none)
    int id;
    ValueRange typed; // what the entry takes
    ValueRange read;  // what the file's key takes
    double readDefault;
};

using F = CSetFourParamDlg;
using H = CHeightFitParamDlg;
using C = CCalibParamDlg;

class ParameterRanges : public quarno_test::QuarnoProgram {
protected:
    std::string Par() { return m_root.ReadFile(kPar); }
    std::vector<Field> Fields() const {
        const CCoordSysParam &c = m_doc->m_coordParam;
        std::vector<Field> fields = {
            {"szdCk1", ID_FOUR_PARAMS, F::IDD, F::IDC_ENABLE, F::IDC_SCALE, kFourParamScaleRange,
             kFourParamScaleRange, 1.0},
            {"szdCorrectionX", ID_CALIB_PARAMS, C::IDD, 0, C::IDC_DX,
             CalibShiftRange(c.szdBaseX, kCalibShiftRange), kCalibShiftRange, 0.0},
            {"szdCorrectionY", ID_CALIB_PARAMS, C::IDD, 0, C::IDC_DY,
             CalibShiftRange(c.szdBaseY, kCalibShiftRange), kCalibShiftRange, 0.0},
            {"szdCorrectionH", ID_CALIB_PARAMS, C::IDD, 0, C::IDC_DH,
             CalibShiftRange(c.szdBaseH, kCalibHeightShiftRange), kCalibHeightShiftRange, 0.0},
        };
        const int terms[] = {H::IDC_A0, H::IDC_A1, H::IDC_A2, H::IDC_A3, H::IDC_A4, H::IDC_A5};
        static const char *keys[] = {"szdNiheA0", "szdNiheA1", "szdNiheA2",
                                     "szdNiheA3", "szdNiheA4", "szdNiheA5"};
        for (int i = 0; i < 6; ++i)
            fields.push_back({keys[i], ID_HEIGHT_FIT_PARAMS, H::IDD, H::IDC_ENABLE, terms[i],
                              kHeightFitTermRanges[i], kHeightFitTermRanges[i], 0.0});
        return fields;
    }
    // The field typed with the keys on its entry and OK tapped; whether the entry stayed open.
    bool Type(const Field &f, const std::string &text) {
        ModalDriver driver;
        bool open = false;
        driver.When(f.dialog, [&](CDialog &d) {
            if (f.enable && d.IsDlgButtonChecked(f.enable) != BST_CHECKED)
                quarno_test::TapButton(d, f.enable);
            quarno_test::TypeKeys(d, f.id, platform::FromUtf8(text));
            quarno_test::TapButton(d, IDOK);
            open = d.IsWindowVisible() != FALSE;
            if (open)
                quarno_test::TapButton(d, IDCANCEL);
        });
        EXPECT_TRUE(ChooseFromMenu(f.command));
        EXPECT_TRUE(driver.LeftOpen().empty());
        return open;
    }
};

TEST_F(ParameterRanges, AValueOnePastEitherEndIsRefusedWhereItIsTypedAndTheEndIsTaken) {
    for (const Field &f : Fields()) {
        for (const bool high : {false, true}) {
            SCOPED_TRACE(std::string(f.key) + (high ? " above" : " below"));
            const double past = OnePast(f.typed, high);
            ASSERT_FALSE(InRange(f.typed, past));
            const std::string before = Par();
            ScriptedMessageBox refused;
            EXPECT_TRUE(Type(f, Text(past)));
            ASSERT_EQ(refused.Shown().size(), 1u);
            EXPECT_EQ(refused.Shown()[0].text,
                      FormatString(L"请输入一个介于 %.15g 和 %.15g 之间的数。", f.typed.low, f.typed.high));
            EXPECT_EQ(Par(), before);

            // The end itself (the change question, and for a four-parameter scale the unusual scale's,
            // answered Yes).
            const double end = high ? f.typed.high : f.typed.low;
            ScriptedMessageBox taken;
            taken.Answer(IDYES);
            taken.Answer(IDYES);
            EXPECT_FALSE(Type(f, Text(end)));
            EXPECT_NEAR(KeyValue(Par(), f.key), end, 1e-9 * std::fabs(end));
        }
    }
}

// A four-parameter scale within its range but outside the usual 0.95 to 1.05 is asked about before the job
// takes it: declined, the entry stays open and the file keeps every byte; confirmed, the file holds it.
TEST_F(ParameterRanges, AnUnusualFourParameterScaleIsAskedAboutBeforeItIsStored) {
    const Field scale = Fields()[0];
    const std::string before = Par();
    {
        ScriptedMessageBox boxes;
        boxes.Answer(IDNO);
        EXPECT_TRUE(Type(scale, "1.2"));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_NE(boxes.Shown()[0].text.Find(L"(0.95~1.05)"), -1)
            << platform::ToUtf8(boxes.Shown()[0].text.GetString());
        EXPECT_EQ(Par(), before);
    }
    ScriptedMessageBox boxes;
    boxes.Answer(IDYES);
    EXPECT_FALSE(Type(scale, "1.2"));
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(KeyValue(Par(), "szdCk1"), 1.2);
    EXPECT_EQ(KeyValue(Par(), "nDifang"), 1.0);
}

TEST_F(ParameterRanges, AValueOnePastEitherEndInTheJobFileIsNamedAndTheDefaultTaken) {
    const std::vector<Field> fields = Fields();
    // Five keys a time, so that the message lists every one.
    for (std::size_t first = 0; first < fields.size(); first += 5) {
        for (const bool high : {false, true}) {
            std::string file = Par();
            for (std::size_t i = first; i < first + 5 && i < fields.size(); ++i)
                file = WithValue(file, fields[i].key, Text(OnePast(fields[i].read, high)));
            Quit();
            m_root.WriteFile(kPar, file);
            ScriptedMessageBox boxes;
            Start();
            ASSERT_GE(boxes.Shown().size(), 1u)
                << m_doc->m_coordParam.szdNiheA0 << " "
                << platform::ToUtf8((m_doc->m_strJobFolder + m_doc->m_strParFile).GetString());
            const CString message = boxes.Shown()[0].text;
            for (std::size_t i = first; i < first + 5 && i < fields.size(); ++i) {
                const Field &f = fields[i];
                SCOPED_TRACE(std::string(f.key) + (high ? " above" : " below"));
                EXPECT_NE(
                    message.Find(platform::FromUtf8(std::string(f.key) + "=" + Text(OnePast(f.read, high)))),
                    -1)
                    << platform::ToUtf8(message.GetString());
                EXPECT_EQ(KeyValue(Par(), f.key), KeyValue(file, f.key)); // the file is left as it is
            }
            const CCoordSysParam &c = m_doc->m_coordParam;
            const double read[] = {c.szdCk1,    c.szdCorrectionX, c.szdCorrectionY, c.szdCorrectionH,
                                   c.szdNiheA0, c.szdNiheA1,      c.szdNiheA2,      c.szdNiheA3,
                                   c.szdNiheA4, c.szdNiheA5};
            for (std::size_t i = first; i < first + 5 && i < fields.size(); ++i)
                EXPECT_EQ(read[i], fields[i].readDefault) << fields[i].key;
        }
    }
}

} // namespace parameter_ranges_test
} // namespace
