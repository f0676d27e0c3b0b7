// 新建工程's job name in Korvel holds to what a new job's name must be in either program: every file of the
// job is named after it, and the system file keeps the job's path in code page 936. A longer name made a
// job whose parameter and project files could not be written ("创建kva文件错误", "创建kvs文件错误") once the
// wizard was done; a name with a character the code page lacks was kept in the system file as '?', and the
// next start could not find the job ("kvsys.sys中的工程路径无法识别,已打开默认工程!"). Such a name is
// refused where it is typed, the dialog kept open with the name, and no job is made; the longest name, and
// one of characters the code page holds, make their job, which the next start opens without a word.
#include "KorvelProgramTest.h"
#include "korvel/res/KorvelResource.h"
#include "platform/Utf8.h"
#include "tests/WizardWalk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {
namespace new_job_name_test {

class KorvelNewJobName : public korvel_test::KorvelProgram {};

TEST_F(KorvelNewJobName, ANameNoJobCanKeepIsRefusedWhereItIsTyped) {
    const CString tooLong = L"作业名称不能超过64个字符,请重新输入!";
    const CString noCodePage = L"作业名称含有设置文件无法保存的字符,请重新输入!";
    const struct {
        CString typed;
        CString refusal; // empty: taken
    } cases[] = {
        {std::wstring(600, L'n').c_str(), tooLong},
        {std::wstring(65, L'n').c_str(), tooLong},
        {L"a\U0001F600b", noCodePage},
        {std::wstring(64, L'n').c_str(), CString()},
        {L"测量一队", CString()},
    };
    for (const auto &c : cases) {
        const std::string name = platform::ToUtf8(c.typed.GetString());
        SCOPED_TRACE(name.size() > 24 ? std::to_string(c.typed.GetLength()) + " characters" : name);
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
                                      EXPECT_TRUE(field_walk::TypeInto(d, IDC_NEW_JOB_NAME, c.typed));
                                      dialog_input::TapControl(d, IDOK);
                                      open = d.IsWindowVisible() != FALSE;
                                      d.GetDlgItemText(IDC_NEW_JOB_NAME, kept);
                                  });
        std::error_code error;
        const bool made =
            std::filesystem::exists(m_root.HostPath("SystemCF/Jobs/" + name + "/" + name + ".kva"), error);
        if (!c.refusal.IsEmpty()) {
            EXPECT_TRUE(open);
            EXPECT_EQ(kept, c.typed);
            EXPECT_EQ(boxes.m_messages, std::vector<CString>{c.refusal});
            EXPECT_FALSE(wizard);
            EXPECT_FALSE(made);
            continue;
        }
        EXPECT_FALSE(open);
        EXPECT_TRUE(boxes.m_messages.empty());
        EXPECT_TRUE(made);
        // The next start opens the job without a word.
        Close();
        Start();
        EXPECT_TRUE(boxes.m_messages.empty());
        EXPECT_EQ(m_root.ReadFile("SystemCF/kvsys.sys").find("?"), std::string::npos);
    }
}

} // namespace new_job_name_test
} // namespace
