// The four parameters' scale, the height surface's terms and the calibration shift hold to the ranges
// declared for them (common/SettingsRanges.h) wherever they enter a job: typed with the keys into the
// entries of 设置 → 坐标系统, a value one past either end is refused with the range message and the job's
// parameter file keeps every byte; the end itself is taken and written. Written into the parameter file,
// a value one past either end is named when the job opens and the key's default taken.
#include "KorvelSimTest.h"
#include "common/SettingsRanges.h"
#include "korvel/coordsys/CKorvelParamViewDlg.h"
#include "korvel/res/KorvelResource.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/HandInput.h"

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

constexpr const char *kKva = "SystemCF/Jobs/vemla/vemla.kva";

struct Field {
    const char *key; // of the parameter file
    int tab;         // of 坐标系统: 投影, 转换, 拟合, 七参
    UINT dialog;
    int enable; // the switch the field waits for (0: none)
    int id;
    ValueRange typed; // what the entry takes
    ValueRange read;  // what the file's key takes
    double readDefault;
};

class ParameterRanges : public korvel_test::KorvelTicked {
protected:
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteJobAtMeridian(m_root, 114.0));
        KorvelTicked::SetUp();
    }
    std::string Kva() { return m_root.ReadFile(kKva); }
    std::vector<Field> Fields() const {
        const korvel::CCoordSysParam &c = m_frame->m_coordParam;
        std::vector<Field> fields = {
            {"szdCk1", 1, IDD_SET_FOUR_PARAM, IDC_SF_ENABLE, IDC_SF_SCALE, kFourParamScaleRange,
             kFourParamScaleRange, 1.0},
            {"szdAdjustX", 1, IDD_SET_FOUR_PARAM, 0, IDC_SF_CORRECTION_X,
             CalibShiftRange(c.szdBaseX, kCalibShiftRange), kCalibShiftRange, 0.0},
            {"szdAdjustY", 1, IDD_SET_FOUR_PARAM, 0, IDC_SF_CORRECTION_Y,
             CalibShiftRange(c.szdBaseY, kCalibShiftRange), kCalibShiftRange, 0.0},
            {"szdAdjustH", 1, IDD_SET_FOUR_PARAM, 0, IDC_SF_CORRECTION_H,
             CalibShiftRange(c.szdBaseH, kCalibHeightShiftRange), kCalibHeightShiftRange, 0.0},
        };
        const int terms[] = {IDC_KHF_A0, IDC_KHF_A1, IDC_KHF_A2, IDC_KHF_A3, IDC_KHF_A4, IDC_KHF_A5};
        static const char *keys[] = {"szdNiheA0", "szdNiheA1", "szdNiheA2",
                                     "szdNiheA3", "szdNiheA4", "szdNiheA5"};
        for (int i = 0; i < 6; ++i)
            fields.push_back({keys[i], 2, IDD_KORVEL_HEIGHT_FIT, IDC_KHF_ENABLE, terms[i],
                              kHeightFitTermRanges[i], kHeightFitTermRanges[i], 0.0});
        return fields;
    }
    // The field typed with the keys on its entry and OK tapped; whether the entry stayed open.
    bool Type(const Field &f, const std::string &text) {
        ModalDriver driver;
        bool open = false;
        driver.When(IDD_KORVEL_PARAM_VIEW, [&](CDialog &d) {
            auto &view = dynamic_cast<CKorvelParamViewDlg &>(d);
            CWnd *pages[] = {&view.m_projectionPage, &view.m_fourParamPage, &view.m_heightFitPage,
                             &view.m_sevenParamPage};
            EXPECT_TRUE(platform::testing::ChooseTab(view.m_tabs, f.tab));
            EXPECT_TRUE(hand::TapControl(*pages[f.tab], IDC_KPV_SET));
            EXPECT_TRUE(platform::testing::TapTitleBarClose(d));
            platform::testing::ProcessEvents();
        });
        driver.When(f.dialog, [&](CDialog &d) {
            if (f.enable && d.IsDlgButtonChecked(f.enable) != BST_CHECKED)
                EXPECT_TRUE(hand::TapControl(d, f.enable));
            EXPECT_TRUE(hand::TypeIntoControl(d, f.id, platform::FromUtf8(text)));
            EXPECT_TRUE(hand::TapControl(d, IDOK));
            open = d.IsWindowVisible() != FALSE;
            if (open)
                EXPECT_TRUE(hand::TapControl(d, IDCANCEL));
        });
        EXPECT_TRUE(Choose(ID_COORD_SYSTEM));
        EXPECT_TRUE(driver.Unexpected().empty());
        return open;
    }
};

TEST_F(ParameterRanges, AValueOnePastEitherEndIsRefusedWhereItIsTypedAndTheEndIsTaken) {
    for (const Field &f : Fields()) {
        for (const bool high : {false, true}) {
            SCOPED_TRACE(std::string(f.key) + (high ? " above" : " below"));
            const double past = OnePast(f.typed, high);
            ASSERT_FALSE(InRange(f.typed, past));
            const std::string before = Kva();
            m_boxes->Clear();
            EXPECT_TRUE(Type(f, Text(past)));
            ASSERT_EQ(m_boxes->Shown().size(), 1u);
            EXPECT_EQ(m_boxes->Shown()[0].text,
                      FormatString(L"请输入一个介于 %.15g 和 %.15g 之间的数。", f.typed.low, f.typed.high));
            EXPECT_EQ(Kva(), before);

            // The end itself (an unusual four-parameter scale asked about and confirmed).
            const double end = high ? f.typed.high : f.typed.low;
            m_boxes->Clear();
            m_boxes->Answer(IDYES);
            EXPECT_FALSE(Type(f, Text(end)));
            EXPECT_NEAR(KeyValue(Kva(), f.key), end, 1e-9 * std::fabs(end));
        }
    }
}

// A four-parameter scale within its range but outside the usual 0.95 to 1.05 is asked about before the job
// takes it: declined, the entry stays open and the file keeps every byte; confirmed, the file holds it.
TEST_F(ParameterRanges, AnUnusualFourParameterScaleIsAskedAboutBeforeItIsStored) {
    const Field scale = Fields()[0];
    const std::string before = Kva();
    m_boxes->Clear();
    m_boxes->Answer(IDNO);
    EXPECT_TRUE(Type(scale, "1.2"));
    ASSERT_EQ(m_boxes->Shown().size(), 1u);
    EXPECT_NE(m_boxes->Shown()[0].text.Find(L"(0.95~1.05)"), -1)
        << platform::ToUtf8(m_boxes->Shown()[0].text.GetString());
    EXPECT_EQ(Kva(), before);
    m_boxes->Clear();
    m_boxes->Answer(IDYES);
    EXPECT_FALSE(Type(scale, "1.2"));
    EXPECT_EQ(m_boxes->Shown().size(), 1u);
    EXPECT_EQ(KeyValue(Kva(), "szdCk1"), 1.2);
    EXPECT_EQ(KeyValue(Kva(), "nDifang"), 1.0);
}

TEST_F(ParameterRanges, AValueOnePastEitherEndInTheJobFileIsNamedAndTheDefaultTaken) {
    const std::vector<Field> fields = Fields();
    // Five keys a time, so that the message lists every one.
    for (std::size_t first = 0; first < fields.size(); first += 5) {
        for (const bool high : {false, true}) {
            std::string file = Kva();
            for (std::size_t i = first; i < first + 5 && i < fields.size(); ++i)
                file = WithValue(file, fields[i].key, Text(OnePast(fields[i].read, high)));
            m_root.WriteFile(kKva, file);
            Close();
            m_boxes->Clear();
            Start();
            ASSERT_GE(m_boxes->Shown().size(), 1u);
            const CString message = m_boxes->Shown()[0].text;
            for (std::size_t i = first; i < first + 5 && i < fields.size(); ++i) {
                const Field &f = fields[i];
                SCOPED_TRACE(std::string(f.key) + (high ? " above" : " below"));
                EXPECT_NE(
                    message.Find(platform::FromUtf8(std::string(f.key) + "=" + Text(OnePast(f.read, high)))),
                    -1)
                    << platform::ToUtf8(message.GetString());
                EXPECT_EQ(KeyValue(Kva(), f.key), KeyValue(file, f.key)); // the file is left as it is
            }
            const korvel::CCoordSysParam &c = m_frame->m_coordParam;
            const double read[] = {c.szdCk1,    c.szdAdjustX, c.szdAdjustY, c.szdAdjustH, c.szdNiheA0,
                                   c.szdNiheA1, c.szdNiheA2,  c.szdNiheA3,  c.szdNiheA4,  c.szdNiheA5};
            for (std::size_t i = first; i < first + 5 && i < fields.size(); ++i)
                EXPECT_EQ(read[i], fields[i].readDefault) << fields[i].key;
        }
    }
}

} // namespace parameter_ranges_test
} // namespace
