// 新建工程's job name in Korvel holds to the length a new job takes in either program: every file of the job
// is named after it, and a longer name made a job whose parameter and project files could not be written
// ("创建kva文件错误", "创建kvs文件错误") once the wizard was done. A name too long is refused where it is
// typed, the dialog kept open with the name, and no job is made; the longest taken makes its job.
#include "KorvelProgramTest.h"
#include "korvel/res/KorvelResource.h"
#include "tests/WizardWalk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {
namespace new_job_name_test {

class KorvelNewJobName : public korvel_test::KorvelProgram {};

TEST_F(KorvelNewJobName, ANameLongerThanAJobTakesIsRefusedWhereItIsTyped) {
    const struct {
        int length;
        bool refused;
    } cases[] = {{600, true}, {65, true}, {64, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        const std::string name(std::size_t(c.length), 'n');
        const CString typed(std::wstring(std::size_t(c.length), L'n').c_str());
        field_walk::YesToEveryQuestion boxes;
        bool open = false, wizard = false;
        CString kept;
        field_walk::ChooseServing([&] { return Choose(ID_NEW_PROJECT); },
                                  [&](CDialog &d, int) {
                                      if (d.GetTemplateId() != IDD_NEW_JOB) {
                                          wizard = true;
                                          dialog_input::TapControl(d, IDOK);
                                          return;
                                      }
                                      EXPECT_TRUE(field_walk::TypeInto(d, IDC_NEW_JOB_NAME, typed));
                                      dialog_input::TapControl(d, IDOK);
                                      open = d.IsWindowVisible() != FALSE;
                                      d.GetDlgItemText(IDC_NEW_JOB_NAME, kept);
                                  });
        std::error_code error;
        const bool made =
            std::filesystem::exists(m_root.HostPath("SystemCF/Jobs/" + name + "/" + name + ".kva"), error);
        if (c.refused) {
            EXPECT_TRUE(open);
            EXPECT_EQ(kept, typed);
            ASSERT_EQ(boxes.m_messages.size(), 1u);
            EXPECT_EQ(boxes.m_messages[0], CString(L"作业名称不能超过64个字符,请重新输入!"));
            EXPECT_FALSE(wizard);
            EXPECT_FALSE(made);
        } else {
            EXPECT_FALSE(open);
            EXPECT_TRUE(boxes.m_messages.empty());
            EXPECT_TRUE(made);
        }
    }
}

} // namespace new_job_name_test
} // namespace
