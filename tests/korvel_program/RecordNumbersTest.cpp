// The numbers of a stored point edited in 查看测量点 → 编辑 (数据编辑): a text that is not wholly one number
// ("0x10", "1,5", "nan", "inf") or a value the record cannot mean (1e39, a negative width) is refused with
// the system's message where it is typed, the field kept and the point file untouched; a sound number is
// written into the point's line. The fixture's J1 is a 道亨 crossing (角度 12.345, 量高 7.250), S1 a 思维
// point (宽 12.5, 高 3, as its code GSL-12.50-3.00 says).
#include "KorvelProgramTest.h"
#include "ResultFixtures.h"
#include "korvel/job/PointFile.h"
#include "korvel/res/KorvelResource.h"
#include "platform/Utf8.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/HandInput.h"
#include "tests/MenuRoad.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace record_numbers_test {

using platform::testing::ModalDriver;

constexpr const char *PointFile = "SystemCF/Jobs/vemla/data/vemla.xyh";
constexpr const wchar_t *kNotANumber = L"请输入一个数字。";

class RecordNumbers : public korvel_test::KorvelProgram {
protected:
    void SetUp() override {
        KorvelProgram::SetUp();
        m_root.WriteFile(PointFile, korvel_test::ResultFixture("job.xyh"));
    }
    // 查看测量点 from the menu, the row tapped and 编辑 tapped, the script run in 数据编辑, the view closed.
    void EditRow(int row, const std::function<void(CDialog &)> &script) {
        ModalDriver driver;
        driver.When(IDD_POINT_VIEW, [&](CDialog &view) {
            driver.When(IDD_RECORD_EDIT, script);
            ASSERT_TRUE(platform::testing::ChooseItem(view, IDC_VIEW_LIST, row));
            EXPECT_TRUE(hand::TapControl(view, IDC_VIEW_EDIT));
            EXPECT_TRUE(hand::TapControl(view, IDCANCEL));
        });
        ASSERT_TRUE(
            menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, ID_VIEW_POINTS));
        EXPECT_TRUE(driver.LeftOpen().empty());
        EXPECT_TRUE(driver.Unexpected().empty());
    }
    // The line of the point named in the point file.
    std::string Line(const std::string &name) const {
        std::istringstream in(m_root.ReadFile(PointFile));
        for (std::string line; std::getline(in, line);)
            if (line.rfind(name + ",", 0) == 0)
                return line;
        return {};
    }
};

TEST_F(RecordNumbers, TheRecordEditRefusesWhatThePointFileCannotKeepWhereItIsTyped) {
    const std::string before = m_root.ReadFile(PointFile);
    const CString outside(L"请输入一个介于 0 和 100000 之间的数。");
    const struct {
        int row; // newest first: J1 is row 9, S1 row 6
        int field;
        const wchar_t *typed, *message;
    } refused[] = {
        {9, IDC_RECEDIT_ANGLE, L"0x10", kNotANumber},
        {9, IDC_RECEDIT_ANGLE, L"1,5", kNotANumber},
        {9, IDC_RECEDIT_ANGLE, L"nan", kNotANumber},
        {9, IDC_RECEDIT_ANGLE, L"1e39", L"请输入一个介于 -100000 和 100000 之间的数。"},
        {9, IDC_RECEDIT_MEASURED, L"inf", kNotANumber},
        {9, IDC_RECEDIT_MEASURED, L"-5", outside},
        {9, IDC_RECEDIT_ANTENNA, L"1e39", L"请输入一个介于 -100 和 100 之间的数。"},
        {9, IDC_RECEDIT_ANTENNA, L"0x10", kNotANumber},
        {6, IDC_RECEDIT_WIDTH, L"1e39", outside},
        {6, IDC_RECEDIT_WIDTH, L"-5", outside},
        {6, IDC_RECEDIT_HEIGHT, L"4418O02.5", kNotANumber},
        {6, IDC_RECEDIT_ANGLE, L"1e9", L"请输入一个介于 -360 和 360 之间的数。"},
        {6, IDC_RECEDIT_ANGLE, L"-1e39", L"请输入一个介于 -360 和 360 之间的数。"},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(platform::ToUtf8(r.typed));
        m_boxes->Clear();
        bool open = false;
        CString kept;
        EditRow(r.row, [&](CDialog &edit) {
            EXPECT_TRUE(hand::TypeIntoControl(edit, r.field, r.typed));
            EXPECT_TRUE(hand::TapControl(edit, IDOK));
            open = edit.IsWindowVisible() != FALSE;
            edit.GetDlgItemText(r.field, kept);
            if (open)
                EXPECT_TRUE(hand::TapControl(edit, IDCANCEL));
        });
        EXPECT_TRUE(open);
        EXPECT_EQ(kept, CString(r.typed).MakeLower());
        ASSERT_EQ(m_boxes->Shown().size(), 1u);
        EXPECT_EQ(m_boxes->Shown()[0].text, CString(r.message));
        EXPECT_EQ(m_root.ReadFile(PointFile), before);
    }
    // Sound numbers are written into the point's line: J1's angle field (20) and measured height (25),
    // S1's angle after a yes to the question.
    const struct {
        int row;
        const char *name;
        int field;
        const wchar_t *typed;
        std::size_t column;
        const char *written;
    } taken[] = {
        {9, "J1", IDC_RECEDIT_ANGLE, L"1e3", 20, "1000.000"},
        {9, "J1", IDC_RECEDIT_MEASURED, L"0", 25, "0.000"},
        {6, "S1", IDC_RECEDIT_ANGLE, L"-5", 20, "-5.000"},
    };
    for (const auto &t : taken) {
        SCOPED_TRACE(platform::ToUtf8(t.typed));
        m_boxes->Answer(IDYES);
        EditRow(t.row, [&](CDialog &edit) {
            EXPECT_TRUE(hand::TypeIntoControl(edit, t.field, t.typed));
            EXPECT_TRUE(hand::TapControl(edit, IDOK));
        });
        std::vector<std::string> fields;
        std::istringstream line(Line(t.name));
        for (std::string f; std::getline(line, f, ',');)
            fields.push_back(f);
        ASSERT_GT(fields.size(), t.column) << Line(t.name);
        EXPECT_EQ(fields[t.column], t.written) << Line(t.name);
    }
}

// A remark that would make the point's line longer than the point file keeps is refused where it is typed,
// naming the characters it may have; that many are written whole.
TEST_F(RecordNumbers, ARemarkWhoseLineThePointFileCannotKeepIsRefusedWhereItIsTyped) {
    const std::string before = m_root.ReadFile(PointFile);
    const CString tooLong(std::wstring(1200, L'a').c_str());
    bool open = false;
    CString kept;
    int room = -1;
    EditRow(9, [&](CDialog &edit) {
        EXPECT_TRUE(hand::TypeIntoControl(edit, IDC_RECEDIT_REMARK, tooLong));
        EXPECT_TRUE(hand::TapControl(edit, IDOK));
        open = edit.IsWindowVisible() != FALSE;
        edit.GetDlgItemText(IDC_RECEDIT_REMARK, kept);
        const auto shown = m_boxes->Shown();
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_EQ(std::swscanf(shown[0].text.GetString(), L"请输入不超过 %d 个字符。", &room), 1);
        EXPECT_EQ(m_root.ReadFile(PointFile), before);
        m_boxes->Answer(IDYES);
        EXPECT_TRUE(hand::TypeIntoControl(edit, IDC_RECEDIT_REMARK,
                                          CString(std::wstring(std::size_t(room), L'a').c_str())));
        EXPECT_TRUE(hand::TapControl(edit, IDOK));
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(kept, tooLong);
    ASSERT_GT(room, 0);
    const std::string line = Line("J1");
    EXPECT_LE(line.size(), 1000u + 1); // the line and its CR
    EXPECT_NE(line.find("," + std::string(std::size_t(room), 'a') + ","), std::string::npos) << line;
}

} // namespace record_numbers_test
} // namespace
