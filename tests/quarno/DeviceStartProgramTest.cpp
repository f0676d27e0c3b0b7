// What a start leaves on the handheld beyond the job (the desktop's shortcuts, the input method's value),
// and opening a map file from the file dialog of the open command.
#include "QuarnoProgramTest.h"
#include "platform/Registry.h"
#include "platform/Shortcut.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CWinApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using quarno_test::QuarnoProgram;

constexpr const char *kImeKey =
    "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Layouts\\e0020804]\n"
    "\"Ime File\"=sz:\\\\windows\\\\pyime.dll\n";

// A handheld whose desktop has neither shortcut yet; its programs menu is "programs" or "程序".
class DeviceStart : public quarno_test::QuarnoProgram {
protected:
    void PrepareRoot() override {
        m_root.MakeFolder("windows/桌面");
        m_root.WriteFile("windows/Registry.txt", kImeKey);
        m_root.WriteFile("windows/程序/ActiveSync/Direct.lnk", "19#\"\\windows\\repllog.exe\"");
    }
};

TEST_F(DeviceStart, TheDesktopGetsBothShortcutsAndTheInputMethodAnEmptyFile) {
    CString target;
    ASSERT_TRUE(SHGetShortcutTarget(L"\\windows\\桌面\\Quarno2.0.lnk", target));
    EXPECT_EQ(target, CString(L"\"\\Program Files\\Quarno\\quarno.exe\""));
    // Without a "programs" folder the connection shortcut comes from "程序".
    EXPECT_EQ(m_root.ReadFile("windows/桌面/Direct.lnk"), "19#\"\\windows\\repllog.exe\"");
    CString ime = L"unread";
    ASSERT_TRUE(platform::RegistryReadString(
        HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet\\Control\\Layouts\\e0020804", L"Ime File", ime));
    EXPECT_EQ(ime, CString());
}

TEST_F(DeviceStart, ShortcutsOnTheDesktopAreKeptAndTheProgramsFolderIsPreferred) {
    Quit();
    m_root.WriteFile("windows/桌面/Quarno2.0.lnk", "9#\"\\a.exe\"");
    m_root.WriteFile("windows/桌面/Direct.lnk", "9#\"\\b.exe\"");
    m_root.WriteFile("windows/programs/ActiveSync/Direct.lnk", "9#\"\\c.exe\"");
    Start();
    EXPECT_EQ(m_root.ReadFile("windows/桌面/Quarno2.0.lnk"), "9#\"\\a.exe\"");
    EXPECT_EQ(m_root.ReadFile("windows/桌面/Direct.lnk"), "9#\"\\b.exe\"");

    Quit();
    std::filesystem::remove(m_root.HostPath("windows/桌面/Direct.lnk"));
    Start();
    EXPECT_EQ(m_root.ReadFile("windows/桌面/Direct.lnk"), "9#\"\\c.exe\"");
}

TEST_F(QuarnoProgram, TheOpenCommandOpensAMapChosenInTheJobsDataFolder) {
    // A map of one point saved in the data folder beside a file of another kind; then an empty map.
    m_doc->AddDian(0.0, 0, 1, 500.0, 300.0, 0.0, 0.0);
    const CString other = m_doc->m_strDataFolder + L"other.map";
    ASSERT_TRUE(m_doc->OnSaveDocument(other));
    m_root.WriteFile("Program Files/Quarno/Project/ngraph/data/notes.txt", "x");
    m_doc->DeleteContents();
    m_doc->SetModifiedFlag(FALSE);
    ASSERT_EQ(m_doc->GetLastIndex(1), -1);

    ModalDriver driver;
    CString shown, all, folder;
    driver.When(CFileDialog::IDD, [&](CDialog &d) {
        auto &list = *static_cast<CListBox *>(d.GetDlgItem(CFileDialog::IDC_ENTRIES));
        // The entries shown, one line each.
        auto list_texts = [&list] {
            CString texts;
            for (int i = 0; i < list.GetCount(); ++i) {
                CString text;
                list.GetText(i, text);
                texts += text + L"\n";
            }
            return texts;
        };
        shown = list_texts();
        d.GetDlgItemText(CFileDialog::IDC_FOLDER, folder);
        platform::testing::ChooseItem(d, CFileDialog::IDC_FILTER, 1); // "All Files (*.*)"
        all = list_texts();
        platform::testing::ChooseItem(d, CFileDialog::IDC_FILTER, 0);
        Click(d, IDOK); // nothing chosen: the dialog stays
        ASSERT_TRUE(d.IsWindowVisible());
        list.SetCurSel(list.FindStringExact(-1, L"other.map"));
        Click(d, IDOK);
    });
    m_frame->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_EQ(folder, CString(L"data"));
    EXPECT_EQ(shown.str(), L"[..]\nother.map\n");
    // Every file with "All Files": the other kind too (and what the save keeps beside a map).
    EXPECT_EQ(all.Left(15), CString(L"[..]\nnotes.txt\n"));
    EXPECT_NE(all.Find(L"\nother.map\n"), -1);
    EXPECT_EQ(m_doc->GetPathName(), other);
    EXPECT_EQ(m_doc->GetLastIndex(1), 0);
}

} // namespace
