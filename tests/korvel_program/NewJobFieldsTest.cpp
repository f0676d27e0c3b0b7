// 新建工程's job name in Korvel holds to what a new job's name must be in either program: every file of the
// job is named after it, and the system file keeps the job's path in code page 936. A longer name made a
// job whose parameter and project files could not be written ("创建kva文件错误", "创建kvs文件错误") once the
// wizard was done; a name with a character the code page lacks was kept in the system file as '?', and the
// next start could not find the job ("kvsys.sys中的工程路径无法识别,已打开默认工程!"). Such a name is
// refused where it is typed, the dialog kept open with the name, and no job is made; the longest name, and
// one of characters the code page holds, make their job, which the next start opens without a word. The
// same holds for 作业路径: a path that names no folder there for the job's folder (not from the storage's
// root, a folder missing, a name longer than the storage holds) or one the code page cannot keep made a
// job whose files could not be written and which the next start could not find.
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

// 新建工程 with the name and the path typed (the path left as the dialog offers it when path is null), OK
// tapped and the wizard finished as it opens: refused with the message refusal (the dialog kept open with
// the text, no wizard, no job made), or with an empty refusal the job made in folder (a device-root path)
// and opened by the next start without a word.
class KorvelNewJobFields : public korvel_test::KorvelProgram {
protected:
    void Try(const CString &name, const CString *path, int field, const CString &refusal,
             const std::string &folder) {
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
                                      EXPECT_TRUE(field_walk::TypeInto(d, IDC_NEW_JOB_NAME, name));
                                      if (path)
                                          EXPECT_TRUE(field_walk::TypeInto(d, IDC_NEW_JOB_PATH, *path));
                                      dialog_input::TapControl(d, IDOK);
                                      open = d.IsWindowVisible() != FALSE;
                                      d.GetDlgItemText(field, kept);
                                  });
        const std::string job = platform::ToUtf8(name.GetString());
        std::error_code error;
        const bool made = std::filesystem::exists(m_root.HostPath(folder + job + "/" + job + ".kva"), error);
        if (!refusal.IsEmpty()) {
            EXPECT_TRUE(open);
            EXPECT_EQ(kept, field == IDC_NEW_JOB_NAME ? name : *path);
            EXPECT_EQ(boxes.m_messages, std::vector<CString>{refusal});
            EXPECT_FALSE(wizard);
            EXPECT_FALSE(made);
            return;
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
};

TEST_F(KorvelNewJobFields, ANameNoJobCanKeepIsRefusedWhereItIsTyped) {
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
        SCOPED_TRACE(c.typed.GetLength());
        Try(c.typed, nullptr, IDC_NEW_JOB_NAME, c.refusal, "SystemCF/Jobs/");
    }
}

TEST_F(KorvelNewJobFields, APathWhereNoJobCanBeMadeIsRefusedWhereItIsTyped) {
    const CString bad = L"作业路径错误,请重新输入!";
    const struct {
        CString path;
        CString refusal; // empty: taken
        const char *folder;
    } cases[] = {
        {L"1e39", bad, ""},
        {L"\\Nowhere\\deep\\", bad, "Nowhere/deep/"},
        {(L"\\SystemCF\\" + std::wstring(300, L'p')).c_str(), bad, "SystemCF/"},
        {L"\\SystemCF\\a\U0001F600\\", bad, "SystemCF/"},
        {L"\\SystemCF\\Jobs", CString(), "SystemCF/Jobs/"},
        {L"\\SystemCF\\", CString(), "SystemCF/"},
    };
    int job = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.path.GetString()).substr(0, 40));
        Try(FormatString(L"p%d", ++job), &c.path, IDC_NEW_JOB_PATH, c.refusal, c.folder);
    }
}

} // namespace new_job_name_test
} // namespace
