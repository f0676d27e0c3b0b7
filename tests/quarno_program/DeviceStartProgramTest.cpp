// What a start leaves on the handheld beyond the job (the desktop's shortcuts, the input method's value),
// and opening a map file from the file dialog of the open command.
#include "QuarnoProgramTest.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/DefaultLibrary.h"
#include "platform/Registry.h"
#include "platform/Shortcut.h"
#include "platform/testing/BadFileForms.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CWinApp.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/view/CCoordInputDlg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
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
        ASSERT_TRUE(platform::testing::ChooseItem(d, CFileDialog::IDC_ENTRIES,
                                                  list.FindStringExact(-1, L"other.map")));
        Click(d, IDOK);
    });
    // No menu item, button or key carries the framework's open command.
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

// Little-endian bytes of a map file, written field by field from its layout.
struct MapBytes {
    std::string bytes;
    template <typename T> MapBytes &Put(T v) {
        bytes.append(reinterpret_cast<const char *>(&v), sizeof v);
        return *this;
    }
    MapBytes &Text(const std::u16string &units) {
        Put(std::uint16_t(units.size()));
        for (char16_t u : units)
            Put(std::uint16_t(u));
        return *this;
    }
};

TEST_F(QuarnoProgram, AMapOfSurveyPointsOpenedFromTheMenuShowsThemAndSavesThemAsTheyWere) {
    // Header: version, scale, view origin, four reserved doubles; no entities of the seven types.
    MapBytes map;
    map.Put(std::uint16_t(2006)).Put(1.0f).Put(0.0).Put(0.0).Put(0.0).Put(0.0).Put(0.0).Put(0.0);
    for (int type = 0; type < 7; ++type)
        map.Put(std::uint16_t(0));
    const std::size_t pointsAt = map.bytes.size();
    // Number, attribute, east, north, height, code, name: a point as typed, one named beyond the BMP,
    // one whose code is a unit that pairs with nothing.
    map.Put(std::uint32_t(3));
    map.Put(std::uint16_t(7))
        .Put(std::uint16_t(1))
        .Put(500100.25)
        .Put(3000200.5)
        .Put(12.5)
        .Text(u"JD")
        .Text(u"P1000000");
    map.Put(std::uint16_t(9))
        .Put(std::uint16_t(1))
        .Put(500110.0)
        .Put(3000210.0)
        .Put(-10000.0)
        .Text(u"界址")
        .Text(std::u16string{0xD83D, 0xDE00});
    map.Put(std::uint16_t(8))
        .Put(std::uint16_t(2))
        .Put(500120.0)
        .Put(3000220.0)
        .Put(0.0)
        .Text(std::u16string{0xD800})
        .Text(u"");
    m_root.WriteFile("Program Files/Quarno/Project/ngraph/data/points.map", map.bytes);

    ModalDriver driver;
    driver.When(CFileDialog::IDD, [&](CDialog &d) {
        auto &list = *static_cast<CListBox *>(d.GetDlgItem(CFileDialog::IDC_ENTRIES));
        ASSERT_TRUE(platform::testing::ChooseItem(d, CFileDialog::IDC_ENTRIES,
                                                  list.FindStringExact(-1, L"points.map")));
        Click(d, IDOK);
    });
    // No menu item, button or key carries the framework's open command.
    m_frame->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
    EXPECT_TRUE(driver.Unexpected().empty());
    ASSERT_EQ(m_doc->GetPathName(), m_doc->m_strDataFolder + L"points.map");

    // "输入坐标" lists them as the file has them.
    std::vector<std::vector<CString>> rows;
    ModalDriver list;
    list.When(CCoordInputDlg::IDD, [&](CDialog &d) {
        auto &points = *static_cast<CListCtrl *>(d.GetDlgItem(CCoordInputDlg::IDC_LIST));
        for (int row = 0; row < points.GetItemCount(); ++row)
            rows.push_back({points.GetItemText(row, 0), points.GetItemText(row, 1),
                            points.GetItemText(row, 2), points.GetItemText(row, 3)});
        Click(d, IDCANCEL);
    });
    EXPECT_TRUE(ChooseFromMenu(ID_INPUT_COORDINATES));
    EXPECT_TRUE(list.Unexpected().empty());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<CString>{L"7", L"JD", L"3000200.500", L"500100.250"}));
    EXPECT_EQ(rows[1], (std::vector<CString>{L"9", L"界址", L"3000210.000", L"500110.000"}));
    EXPECT_EQ(rows[2][0], CString(L"8"));
    EXPECT_EQ(g_surveyPoints[1].name.str(), L"\U0001F600");
    EXPECT_EQ(g_surveyPoints[2].code.str(), std::wstring(1, wchar_t(0xD800)));
    EXPECT_EQ(g_nLastPointNumber, 9);

    // 保存 writes the points back unit for unit.
    m_doc->SetModifiedFlag(TRUE);
    platform::testing::ScriptedMessageBox boxes;
    ASSERT_TRUE(ChooseFromMenu(ID_SAVE_MAP));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, L"图形文件保存完毕!");
    const std::string saved = m_root.ReadFile("Program Files/Quarno/Project/ngraph/data/points.map");
    ASSERT_GE(saved.size(), pointsAt);
    EXPECT_EQ(saved.substr(pointsAt), map.bytes.substr(pointsAt));
}

// The symbol libraries emptied, or cut to half their length at a record's end so that no record is out of
// place: the start names the file and what is wrong with it, as it names the other library files; the
// whole library again starts without a word.
TEST_F(QuarnoProgram, ASymbolLibraryEmptiedOrCutToHalfIsNamedAtStart) {
    const std::string folder = "Program Files/Quarno/";
    const CString program = L"\\Program Files\\Quarno\\";
    const std::string pnt = DefaultPointSymbolFile(), lin = DefaultLineSymbolFile();
    const struct {
        const char *file;
        std::string bytes;
        CString box;
    } cases[] = {
        {"symbol.pnt", "", L"符号文件" + program + L"symbol.pnt为空,没有可用的符号,请检查!"},
        {"symbol.pnt", pnt.substr(0, pnt.size() / 2),
         L"符号文件" + program + L"symbol.pnt不完整,末尾的符号已丢失,请检查!"},
        {"symbol.lin", "", L"符号文件" + program + L"symbol.lin为空,没有可用的符号,请检查!"},
        {"symbol.lin", lin.substr(0, lin.size() / 2),
         L"符号文件" + program + L"symbol.lin不完整,末尾的符号已丢失,请检查!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " of " + std::to_string(c.bytes.size()) + " bytes");
        Quit();
        const std::string whole = m_root.ReadFile(folder + c.file);
        ASSERT_FALSE(whole.empty());
        m_root.WriteFile(folder + c.file, c.bytes);
        {
            platform::testing::ScriptedMessageBox boxes;
            Start();
            std::vector<CString> shown;
            for (const auto &box : boxes.Shown())
                shown.push_back(box.text);
            EXPECT_EQ(shown, std::vector<CString>{c.box});
            Quit();
        }
        m_root.WriteFile(folder + c.file, whole);
        platform::testing::ScriptedMessageBox boxes;
        Start();
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

// Random bytes after a whole symbol library (5 MB as a copy gone wrong leaves them, and a short tail of
// whole records): every start names the library once, whatever the bytes, and the whole library again
// starts without a word.
TEST_F(QuarnoProgram, RandomBytesAfterASymbolLibraryAreNamedAtStart) {
    const std::string folder = "Program Files/Quarno/";
    const CString program = L"\\Program Files\\Quarno\\";
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    const auto randomBytes = [&](std::size_t size) {
        std::string bytes(size, '\0');
        for (char &c : bytes)
            c = char(rng() & 0xFF);
        return bytes;
    };
    for (const char *file : {"symbol.lin", "symbol.pnt"}) {
        const std::string whole = m_root.ReadFile(folder + file);
        ASSERT_FALSE(whole.empty());
        const std::size_t record = std::string(file) == "symbol.lin" ? 16 : 14;
        for (const std::size_t tail : {std::size_t(5) << 20, record * (64 + rng() % 64)}) {
            SCOPED_TRACE(std::string(file) + " with " + std::to_string(tail) + " random bytes, seed " +
                         std::to_string(seed));
            Quit();
            m_root.WriteFile(folder + file, whole + randomBytes(tail / record * record));
            platform::testing::ScriptedMessageBox boxes;
            Start();
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text.Find(L"符号文件" + program + CString(platform::FromUtf8(file))),
                      0)
                << platform::ToUtf8(boxes.Shown()[0].text.str());
        }
        Quit();
        m_root.WriteFile(folder + file, whole);
        platform::testing::ScriptedMessageBox boxes;
        Start();
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

// A port mode other than 0 and 1 in "esystem.sys" (3) with the typed port 8: the start opens COM8, as for
// mode 1, and says nothing; the file keeps the mode.
TEST_F(QuarnoProgram, AnyPortModeButZeroOpensTheTypedPortAtStart) {
    Quit();
    const std::string name = "Program Files/Quarno/esystem.sys";
    std::string system = m_root.ReadFile(name);
    for (const auto &[from, to] : {std::pair<std::string, std::string>{"nComMode=0\r\n", "nComMode=3\r\n"},
                                   {"nInputCom=7\r\n", "nInputCom=8\r\n"}}) {
        const std::size_t at = system.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        system.replace(at, from.size(), to);
    }
    m_root.WriteFile(name, system);
    platform::testing::PtyPair com8;
    com8.MapAs(8);
    platform::testing::ScriptedMessageBox boxes;
    Start();
    // The reader thread's start-up commands reach the receiver on COM8.
    EXPECT_FALSE(com8.Receive(1 << 16, 5000).empty());
    EXPECT_TRUE(boxes.Shown().empty());
    Quit();
    EXPECT_NE(m_root.ReadFile(name).find("nComMode=3\r\nnInputCom=8\r\n"), std::string::npos);
}

// A key line the program does not write beside every key of a settings file ("Foo=1"), or a key with a
// blank before its name (" dTimeZone=9"), which the lookup finds by its name: the start reads every value
// of the file, says nothing and keeps no copy aside.
TEST_F(QuarnoProgram, AnExtraKeyOrABlankBeforeAKeyNameIsHarmless) {
    m_doc->m_systemParam.dTimeZone = 9.0;
    m_doc->m_graph.MisPoint = 7;
    Quit();
    const std::string program = "Program Files/Quarno/", job = program + "Project/ngraph/";
    const struct {
        std::string file, line, replacement;
    } cases[] = {
        {program + "esystem.sys", "[System]\r\n", "[System]\r\nFoo=1\r\n"},
        {job + "ngraph.ini", "[System Par]\r\n", "[System Par]\r\nFoo=1\r\n"},
        {job + "ngraph.ini", "\ndTimeZone=9.0000000000\r\n", "\n dTimeZone=9.0000000000\r\n"},
        {job + "ngraph.sys", "[Other Par]\r\n", "[Other Par]\r\nFoo=1\r\n"},
        {job + "ngraph.par", "[TouYin Par]\r\n", "[TouYin Par]\r\nFoo=1\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file + ": " + c.replacement);
        const std::string whole = m_root.ReadFile(c.file);
        const std::string changed = platform::testing::WithReplaced(whole, c.line, c.replacement);
        ASSERT_FALSE(changed.empty());
        m_root.WriteFile(c.file, changed);
        {
            platform::testing::ScriptedMessageBox boxes;
            Start();
            EXPECT_TRUE(boxes.Shown().empty());
            EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(c.file + ".bad")));
            EXPECT_EQ(m_doc->m_strJobFolder, CString(L"\\Program Files\\Quarno\\Project\\ngraph\\"));
            EXPECT_EQ(m_doc->m_systemParam.dTimeZone, 9.0);
            EXPECT_EQ(m_doc->m_graph.MisPoint, 7);
            Quit();
        }
        m_root.WriteFile(c.file, whole);
    }
}

} // namespace
