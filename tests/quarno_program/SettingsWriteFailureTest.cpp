// A full card while the surveyor changes settings through the menu of the running program: each settings
// file that is there and cannot be written over says "写入…文件错误", not "创建…" (nothing was being made),
// and the file keeps what it held. A new job whose files cannot be made still says "创建…".
#include "geodesy/ui/CParamEntryDlgs.h"
#include "platform/testing/FullCard.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CCommandBar.h"
#include "points/ui/PointsResource.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CInfoBarSetDlg.h"
#include "receiver/ui/ReceiverResource.h"
#include "receiver/ui/ReceiverSetupIds.h"
#include "tests/quarno_program/QuarnoProgramTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
namespace settings_write_failure_test {

using platform::testing::Click;
using platform::testing::FullCard;
using platform::testing::ModalDriver;
using platform::testing::ScriptedMessageBox;

constexpr const char *kJobFolder = "Program Files/Quarno/Project/ngraph/";
constexpr const char *kSystemFile = "Program Files/Quarno/esystem.sys";

class SettingsWriteFailure : public quarno_test::QuarnoProgram {};

TEST_F(SettingsWriteFailure, ASettingsFileThatCannotBeWrittenOverSaysSoAndKeepsItsBytes) {
    const struct {
        const char *what;
        UINT command;
        UINT dialog;
        std::string file;
        const wchar_t *message;
    } cases[] = {
        {"四参数", ID_FOUR_PARAMS, CSetFourParamDlg::IDD, std::string(kJobFolder) + "ngraph.par",
         L"写入par文件错误,请检查错误!"},
        {"存储设置", ID_STORAGE_SETTINGS, IDD_STORE_TYPE, std::string(kJobFolder) + "ngraph.ini",
         L"写入Ini文件错误,请检查错误!"},
        {"时区设置", ID_TIME_ZONE, IDD_TIME_ZONE, std::string(kJobFolder) + "ngraph.ini",
         L"写入Ini文件错误,请检查错误!"},
        {"信息颜色", ID_INFOBAR_SETTINGS, CInfoBarSetDlg::IDD, std::string(kJobFolder) + "ngraph.sys",
         L"写入图形配置文件错误!"},
        {"连接仪器", ID_CONNECT_RECEIVER, IDD_CONNECT_SETUP, kSystemFile, L"写入esystem.sys文件错误,请检查!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = m_root.ReadFile(c.file);
        ASSERT_FALSE(before.empty());
        ModalDriver driver;
        ScriptedMessageBox boxes;
        boxes.Answer(IDYES);
        driver.When(c.dialog, [](CDialog &d) { Click(d, IDOK); });
        {
            FullCard card(0);
            ASSERT_TRUE(ChooseFromMenu(c.command));
        }
        std::vector<CString> texts;
        for (const auto &box : boxes.Shown())
            texts.push_back(box.text);
        EXPECT_NE(std::find(texts.begin(), texts.end(), CString(c.message)), texts.end())
            << "shown: " << texts.size();
        for (const CString &text : texts)
            EXPECT_NE(text.Left(2), CString(L"创建")) << "nothing was being made";
        EXPECT_EQ(m_root.ReadFile(c.file), before);
    }
}

} // namespace settings_write_failure_test
} // namespace
