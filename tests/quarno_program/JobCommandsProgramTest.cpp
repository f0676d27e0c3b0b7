// The job commands in the running program: new (by the wizard and as a copy), open and delete a job, and
// a new or another survey data file; what a surveyor checks is the job's folders and files on the device
// root and which job "esystem.sys" names.
#include "QuarnoProgramTest.h"
#include "common/ui/CFileOpenDlg.h"
#include "common/ui/FileDialogFlavour.h"
#include "geodesy/ui/CParamWizardDlg.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"
#include "platform/testing/BadFileForms.h"
#include "platform/testing/FullCard.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/CListBox.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CJobDlgs.h"
#include "tests/DialogInput.h"
#include "tests/FileDialogInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;

const std::string kProgram = "Program Files/Quarno/";
const std::string kProject = kProgram + "Project/";

class JobCommands : public quarno_test::QuarnoProgram {
protected:
    void Choose(UINT command) {
        EXPECT_TRUE(m_frame->GetCommandBar().IsMenuItemEnabled(command)) << command;
        EXPECT_TRUE(ChooseFromMenu(command)) << command;
    }
    bool Exists(const std::string &relative) const {
        return std::filesystem::exists(m_root.HostPath(relative));
    }
    std::string SystemFile() const { return m_root.ReadFile(kProgram + "esystem.sys"); }
    // The new-job dialog with the name typed and the mode chosen.
    void NewJob(const wchar_t *name, UINT mode = IDC_NEW_JOB_WIZARD) {
        driver.When(IDD_NEW_JOB, [=](CDialog &d) {
            TypeText(d, IDC_NEW_JOB_NAME, name);
            Click(d, mode);
            Click(d, IDOK);
        });
        // By the wizard, its pages taken as they stand unless the test set its own answer.
        if (mode == IDC_NEW_JOB_WIZARD && !m_wizardAnswered)
            driver.When(CParamWizardDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
        Choose(ID_NEW_PROJECT);
    }
    bool m_wizardAnswered = false;
    void OpenFile(const CString &path) {
        driver.When(common::IDD_FILE_OPEN, [=](CDialog &open) {
            EXPECT_TRUE(file_dialog_input::ChooseFileByTaps(open, path));
            Click(open, IDOK);
        });
    }
    // The job folders the delete dialog lists.
    static std::vector<CString> ListedJobs(CDialog &d) {
        std::vector<CString> listed;
        auto &list = *static_cast<CListBox *>(d.GetDlgItem(IDC_DELETE_JOB_LIST));
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            listed.push_back(text);
        }
        return listed;
    }
    std::vector<CString> BoxTexts() const {
        std::vector<CString> texts;
        for (const auto &b : boxes.Shown())
            texts.push_back(b.text);
        return texts;
    }

    // The job "路线E" made and the program quit: the system file's bytes that name it, where the job path
    // starts in them, and the path (code page 936).
    struct NamedJob {
        std::string system;
        std::size_t path = 0;
        std::string ini{};
    };
    NamedJob MakeJobAndQuit() {
        NewJob(L"路线E");
        Quit();
        NamedJob job{SystemFile()};
        const std::string key = "szIniFile=";
        job.path = job.system.find(key) + key.size();
        job.ini = platform::ToGbk(L"\\Program Files\\Quarno\\Project\\路线E\\路线E.ini");
        EXPECT_EQ(job.system.substr(job.path, job.ini.size()), job.ini);
        return job;
    }

    platform::testing::ScriptedMessageBox boxes;
    ModalDriver driver;
};

TEST_F(JobCommands, ANewJobGetsItsFoldersAndSettingsAndTheSystemFileNamesIt) {
    NewJob(L"路线A");
    const std::string job = kProject + "路线A/";
    for (const char *item : {"", "data", "result", "Graph", "路线A.ini", "路线A.par"})
        EXPECT_TRUE(Exists(job + item)) << item;
    const std::string system = SystemFile();
    EXPECT_NE(
        system.find(platform::ToGbk(L"szIniFile=\\Program Files\\Quarno\\Project\\路线A\\路线A.ini\r\n")),
        std::string::npos)
        << system;
    EXPECT_NE(system.find("szLastSaveName=PT\r\n"), std::string::npos);
    EXPECT_EQ(m_doc->m_strNextPointName, CString(L"PT1"));
    EXPECT_EQ(m_doc->m_strDataFile, CString(L"路线A.dat"));
    EXPECT_EQ(m_doc->m_strMapPath, CString(L"\\Program Files\\Quarno\\Project\\路线A\\Graph\\路线A.map"));
    const std::string ini = m_root.ReadFile(job + "路线A.ini");
    EXPECT_NE(ini.find(platform::ToGbk(L"strDataPath=路线A.dat\r\n")), std::string::npos);
    // The fixed station a job starts with is no receiver's base: nothing to measure from.
    EXPECT_EQ(m_doc->m_dBaseGrid[0], 0.0);
    EXPECT_EQ(m_doc->m_dBaseGrid[1], 0.0);

    // The graph settings file follows at the close, and a second start opens the new job.
    Quit();
    EXPECT_TRUE(Exists(job + "路线A.sys"));
    Start();
    EXPECT_EQ(m_doc->m_strJobFolder, CString(L"\\Program Files\\Quarno\\Project\\路线A\\"));
}

// A job whose name holds brackets is carried whole by the settings files: the next start opens that job,
// with its map and data file, and makes no other.
TEST_F(JobCommands, AJobNameWithBracketsOpensAgainAfterARestart) {
    NewJob(L"a[1]");
    EXPECT_TRUE(BoxTexts().empty());
    Quit();
    Start();
    EXPECT_EQ(m_doc->m_strJobFolder, CString(L"\\Program Files\\Quarno\\Project\\a[1]\\"));
    EXPECT_EQ(m_doc->m_strDataFile, CString(L"a[1].dat"));
    EXPECT_EQ(m_doc->m_strMapPath, CString(L"\\Program Files\\Quarno\\Project\\a[1]\\Graph\\a[1].map"));
    int jobs = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(m_root.HostPath(kProject)))
        ++jobs;
    EXPECT_EQ(jobs, 2); // the default job and a[1]
    EXPECT_TRUE(BoxTexts().empty());
}

// A new job is written to "esystem.sys" whole at once: its ".ini", map and survey data file. A run that
// ends without closing (a crash) then starts again in the new job. The title names the job's map at once.
TEST_F(JobCommands, ANewJobIsTheSystemFilesJobAtOnceAndTheTitleNamesIt) {
    NewJob(L"路线B");
    const std::string system = SystemFile();
    for (const wchar_t *line : {L"szIniFile=\\Program Files\\Quarno\\Project\\路线B\\路线B.ini\r\n",
                                L"szGraphFile=\\Program Files\\Quarno\\Project\\路线B\\Graph\\路线B.map\r\n",
                                L"szDataFile=\\Program Files\\Quarno\\Project\\路线B\\data\\路线B.dat\r\n"})
        EXPECT_NE(system.find(platform::ToGbk(line)), std::string::npos) << system;
    CString title;
    m_frame->GetWindowText(title);
    EXPECT_EQ(title, CString(L"路线B.map - Quarno"));

    // The crash: what is on the disk now is what the next start finds.
    Quit();
    m_root.WriteFile(kProgram + "esystem.sys", system);
    Start();
    EXPECT_EQ(m_doc->m_strJobFolder, CString(L"\\Program Files\\Quarno\\Project\\路线B\\"));
    EXPECT_EQ(m_doc->m_strDataFile, CString(L"路线B.dat"));
    m_frame->GetWindowText(title);
    EXPECT_EQ(title, CString(L"路线B.map - Quarno"));
}

TEST_F(JobCommands, TheWizardsCoordinateSystemIsTheNewJobsAndALaterStartReadsItBack) {
    m_wizardAnswered = true;
    driver.When(CParamWizardDlg::IDD, [](CDialog &d) {
        auto &w = dynamic_cast<CParamWizardDlg &>(d);
        Click(d, CParamWizardDlg::IDC_NEXT);
        // 114°30' typed as degrees and minutes.
        TypeText(w.m_projectionPage, CProjectionParamDlg::IDC_MERIDIAN, L"114.3");
        Click(d, IDOK);
    });
    NewJob(L"路线W");
    EXPECT_NEAR(m_doc->m_coordParam.szdCenter, 114.5, 1e-12);
    Quit();
    Start();
    EXPECT_EQ(m_doc->m_strJobFolder, CString(L"\\Program Files\\Quarno\\Project\\路线W\\"));
    EXPECT_NEAR(m_doc->m_coordParam.szdCenter, 114.5, 1e-10);
}

// The wizard taken as it stands, its central meridian and base latitude 0: the job's ".par" holds them as
// it holds every other number, "0.0000000000", not with the sign the angle conversion gives a zero.
TEST_F(JobCommands, TheWizardsZeroAnglesReachTheParFileWithoutASign) {
    NewJob(L"路线Z");
    const std::string par = m_root.ReadFile(kProject + "路线Z/路线Z.par");
    EXPECT_NE(par.find("szdCenter=0.0000000000\r\n"), std::string::npos) << par;
    EXPECT_NE(par.find("szdTlon=0.0000000000\r\n"), std::string::npos) << par;
    EXPECT_EQ(par.find("=-0.0000000000\r\n"), std::string::npos) << par;
}

TEST_F(JobCommands, CancellingTheWizardMakesNoJob) {
    m_wizardAnswered = true;
    driver.When(CParamWizardDlg::IDD, [](CDialog &d) { Click(d, IDCANCEL); });
    NewJob(L"路线X");
    EXPECT_FALSE(Exists(kProject + "路线X"));
}

TEST_F(JobCommands, NamesThatCannotBeFoldersAreRefusedWithAMessage) {
    driver.When(IDD_NEW_JOB, [&](CDialog &d) {
        for (const wchar_t *name : {L"", L"a\\b", L"..", L"x/y", L"a:b", L"job.", L"a*"}) {
            TypeText(d, IDC_NEW_JOB_NAME, name);
            Click(d, IDOK);
            EXPECT_TRUE(d.IsWindowVisible()) << name;
        }
        TypeText(d, IDC_NEW_JOB_NAME, L"ok");
        TypeText(d, IDC_NEW_JOB_PATH, L"\\..\\..\\");
        Click(d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        Click(d, IDCANCEL);
    });
    Choose(ID_NEW_PROJECT);
    ASSERT_EQ(boxes.Shown().size(), 8u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"请输入作业名称!"));
    EXPECT_EQ(boxes.Shown()[7].text, CString(L"作业路径错误,请重新输入!"));
    EXPECT_FALSE(Exists(kProject + "ok"));
    EXPECT_NE(SystemFile().find("ngraph.ini"), std::string::npos);
}

// The job path's folder names are held to what the job's own name is held to: a character no name on the
// handheld can hold is refused at OK with the path's message, the dialog stays and nothing is made; a path
// of folder names the handheld keeps (blanks and dots inside, a folder made on the way) is the new job's.
TEST_F(JobCommands, AJobPathWithAFolderNameTheHandheldCannotHoldIsRefused) {
    struct Case {
        const wchar_t *path;
        const char *folder; // the new job's folder on the root when it is taken
    } cases[] = {
        {L"\\Program Files\\Quarno\\A|B\\", nullptr},
        {L"\\Program Files\\Quarno\\C:\\", nullptr},
        {L"\\Program Files\\Quarno\\Pro*\\", nullptr},
        {L"\\Program Files\\Quarno\\A?B\\", nullptr},
        {L"\\Program Files\\Quarno\\<A>\\", nullptr},
        {L"\\Program Files\\Quarno\\Jobs 2.1\\", "Program Files/Quarno/Jobs 2.1/J1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.path));
        boxes.Clear();
        const std::string system = SystemFile();
        bool stayedOpen = false;
        driver.When(IDD_NEW_JOB, [&](CDialog &d) {
            EXPECT_TRUE(dialog_input::KeyIn(d, IDC_NEW_JOB_NAME, L"J1"));
            EXPECT_TRUE(dialog_input::KeyIn(d, IDC_NEW_JOB_PATH, c.path));
            dialog_input::TapControl(d, IDOK);
            stayedOpen = d.GetSafeHwnd() && d.IsWindowVisible();
            if (stayedOpen)
                dialog_input::TapControl(d, IDCANCEL);
        });
        if (c.folder)
            driver.When(CParamWizardDlg::IDD, [](CDialog &d) { dialog_input::TapControl(d, IDOK); });
        Choose(ID_NEW_PROJECT);
        EXPECT_TRUE(driver.LeftOpen().empty());
        if (c.folder) {
            EXPECT_FALSE(stayedOpen);
            EXPECT_TRUE(BoxTexts().empty());
            EXPECT_TRUE(Exists(std::string(c.folder) + "/J1.ini"));
            continue;
        }
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(BoxTexts(), std::vector<CString>{CString(L"作业路径错误,请重新输入!")});
        EXPECT_EQ(SystemFile(), system);
        for (const auto &entry : std::filesystem::directory_iterator(m_root.HostPath(kProgram)))
            EXPECT_EQ(entry.path().filename().string().find_first_of("|:*?<>"), std::string::npos)
                << entry.path();
    }
}

// The settings files name the job in code page 936: a name with a character it lacks (an emoji, a rare
// character of a place name, another script) is refused where it is typed; one whose characters it holds,
// however unusual, is the job of the next start.
TEST_F(JobCommands, AJobNameTheSettingsFilesCannotHoldIsRefusedWhereItIsTyped) {
    const CString held = L"線路①é";
    driver.When(IDD_NEW_JOB, [&](CDialog &d) {
        for (const wchar_t *name : {L"路线\U0001F600", L"\U00020000家村", L"한국"}) {
            EXPECT_TRUE(TypeText(d, IDC_NEW_JOB_NAME, name));
            CString typed;
            d.GetDlgItemText(IDC_NEW_JOB_NAME, typed);
            EXPECT_EQ(typed, CString(name)) << "typed whole";
            EXPECT_TRUE(Click(d, IDOK));
            EXPECT_TRUE(d.IsWindowVisible()) << CString(name).str();
        }
        EXPECT_TRUE(TypeText(d, IDC_NEW_JOB_NAME, held));
        EXPECT_TRUE(TypeText(d, IDC_NEW_JOB_PATH, L"\\Program Files\\Quarno\\Project\\\U0001F600\\"));
        EXPECT_TRUE(Click(d, IDOK));
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_TRUE(TypeText(d, IDC_NEW_JOB_PATH, L"\\Program Files\\Quarno\\Project\\"));
        EXPECT_TRUE(Click(d, IDOK));
    });
    driver.When(CParamWizardDlg::IDD, [](CDialog &d) { EXPECT_TRUE(Click(d, IDOK)); });
    Choose(ID_NEW_PROJECT);
    std::vector<CString> refused(3, CString(L"作业名称含有设置文件无法保存的字符,请重新输入!"));
    refused.push_back(L"作业路径错误,请重新输入!");
    EXPECT_EQ(BoxTexts(), refused);
    const CString folder = L"\\Program Files\\Quarno\\Project\\" + held + L"\\";
    EXPECT_EQ(m_doc->m_strJobFolder, folder);
    Quit();
    boxes.Clear();
    Start();
    EXPECT_EQ(m_doc->m_strJobFolder, folder);
    EXPECT_TRUE(BoxTexts().empty());
}

// A card that fills up while a new job is made (as a run cut short there): the system file on the card
// names the job that was open, or a new one whose ".ini" and ".par" are there, never a job without its
// settings that the next start would make anew on the default coordinate system.
TEST_F(JobCommands, ACardFullDuringANewJobLeavesTheSystemFileNamingAWholeJob) {
    const std::string system = SystemFile();
    {
        platform::testing::FullCard card(800);
        NewJob(L"路线F");
    }
    const std::string after = SystemFile();
    if (after != system) {
        EXPECT_NE(after.find(platform::ToGbk(L"路线F\\路线F.ini")), std::string::npos) << after;
        EXPECT_TRUE(Exists(kProject + "路线F/路线F.ini"));
        EXPECT_TRUE(Exists(kProject + "路线F/路线F.par"));
    }
}

// A job ".par" whose ellipsoid no entry would take (an inverse flattening or a semi-major axis of 0, the
// axis typed in kilometres), or with a projection kind there is none of, or with a central meridian, origin
// latitude, projection height or base station position no entry takes, is named at the start, and the job's
// positions stay on the ellipsoid it had: before, every position of the receiver showed and stored as 0.000 /
// 0.000.
TEST_F(JobCommands, AnEllipsoidNoEntryTakesIsNamedAtStartAndPositionsStayOnTheGrid) {
    const std::string par = kProject + "ngraph/ngraph.par";
    Quit();
    const std::string whole = m_root.ReadFile(par);
    const struct {
        const char *key;
        const char *value;
        const wchar_t *named;  // the key's line in the message
        bool onTheGrid = true; // the job's positions stay where the whole file puts them
    } cases[] = {
        {"szdDf", "0", L"szdDf=0 → 298.3\n"},
        {"szdDa", "0", L"szdDa=0 → 6378245\n"},
        {"szdDa", "6378.245", L"szdDa=6378.245 → 6378245\n"},
        {"nTouYin", "9", L"nTouYin=9 → 0\n"},
        // A central meridian, an origin latitude, a projection height or a base station's latitude or
        // longitude that no entry takes: the meridian falls back to 0, which the meridian warning names.
        {"szdCenter", "1000", L"szdCenter=1000 → 0\n", false},
        {"szdTlon", "-91", L"szdTlon=-91 → 0\n"},
        {"szdTHigh", "1e9", L"szdTHigh=1e9 → 0\n"},
        {"szdBaseLat", "95", L"szdBaseLat=95 → 23.07115488\n"},
        {"szdBaseLon", "-180.3", L"szdBaseLon=-180.3 → 113.2155624\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        std::string damaged = whole;
        const std::size_t at = damaged.find(std::string("\r\n") + c.key + "=") + 3 + std::strlen(c.key);
        damaged.replace(at, damaged.find("\r\n", at) - at, c.value);
        m_root.WriteFile(par, damaged);
        boxes.Clear();
        Start();
        EXPECT_EQ(BoxTexts(), std::vector<CString>{FormatString(
                                  L"设置文件%s中的数值无效,已改用默认值:\n%s请检查!",
                                  L"\\Program Files\\Quarno\\Project\\ngraph\\ngraph.par", c.named)});
        // 23°30' N, 113°15' E on Krassovsky, 3-degree zone 114° E. PROJ: echo "113.25 23.5" | cs2cs
        // +proj=longlat +a=6378245 +rf=298.3 +to +proj=tmerc +lon_0=114 +k=1 +x_0=500000 +a=6378245
        // +rf=298.3 gives 423391.4299 2600157.6108.
        WaitForFix();
        if (c.onTheGrid) {
            EXPECT_NEAR(m_doc->m_solution.dX, 2600157.6108, 0.001);
            EXPECT_NEAR(m_doc->m_solution.dY, 423391.4299, 0.001);
        }
        Quit();
    }
    Start();
}

// A job whose folders cannot be made is no job: the surveyor is told, and the open job stays the current
// one with its map and coordinate system, in the program and in the system file, across a restart.
TEST_F(JobCommands, ANewJobWhoseFoldersCannotBeMadeLeavesTheOpenJobCurrent) {
    struct Case {
        const char *what;
        const wchar_t *name;
        std::string ini;      // its job file
        std::string inTheWay; // a file where the job needs a folder
    };
    const Case cases[] = {
        {"a file of the job's name", L"路线C", kProject + "路线C/路线C.ini", kProject + "路线C"},
        {"a file where its data folder goes", L"路线D", kProject + "路线D/路线D.ini",
         kProject + "路线D/data"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_root.MakeFolder(kProject + "路线D");
        m_root.WriteFile(c.inTheWay, "not a folder");
        m_doc->AddDian(0.0, 1, 1, 500100.0, 2600100.0, 10.0, 0.0);
        const int points = m_doc->GetEntities().CountLive(1);
        m_doc->m_coordParam.szdCenter = 117.0;
        const std::string system = SystemFile();
        boxes.Clear();

        NewJob(c.name);
        EXPECT_EQ(BoxTexts(), std::vector<CString>{CString(L"创建作业文件夹错误,请检查作业名称和路径!")});
        EXPECT_EQ(SystemFile(), system);
        EXPECT_EQ(m_doc->m_strJobFolder, CString(L"\\Program Files\\Quarno\\Project\\ngraph\\"));
        EXPECT_EQ(m_doc->GetEntities().CountLive(1), points);
        EXPECT_EQ(m_doc->m_coordParam.szdCenter, 117.0);
        EXPECT_FALSE(Exists(c.ini));
    }
    Quit();
    Start();
    EXPECT_EQ(m_doc->m_strJobFolder, CString(L"\\Program Files\\Quarno\\Project\\ngraph\\"));
}

// Every file of a job is named after it, so a name is taken up to a length the storage holds with every
// file name made from it: longer ones are refused where they are typed; the longest is a job that opens
// again after a restart.
TEST_F(JobCommands, AJobNameLongerThanTheStorageHoldsIsRefusedWhereItIsTyped) {
    const CString longest(std::wstring(64, L'测').c_str());
    driver.When(IDD_NEW_JOB, [&](CDialog &d) {
        for (const wchar_t *name : {L"a", L"测"}) {
            TypeText(d, IDC_NEW_JOB_NAME, CString(std::wstring(65, name[0]).c_str()));
            Click(d, IDOK);
            EXPECT_TRUE(d.IsWindowVisible()) << name;
        }
        TypeText(d, IDC_NEW_JOB_NAME, longest);
        Click(d, IDOK);
    });
    driver.When(CParamWizardDlg::IDD, [](CDialog &d) { Click(d, IDOK); });
    Choose(ID_NEW_PROJECT);
    const std::vector<CString> refused(2, CString(L"作业名称不能超过64个字符,请重新输入!"));
    EXPECT_EQ(BoxTexts(), refused);
    const CString folder = L"\\Program Files\\Quarno\\Project\\" + longest + L"\\";
    ASSERT_EQ(m_doc->m_strJobFolder, folder);
    Choose(ID_SAVE_MAP);
    // Made again over itself, its map is kept aside under the longest name a job file gets.
    boxes.Answer(IDYES);
    NewJob(longest);
    std::string name;
    for (int i = 0; i < 64; ++i)
        name += "测";
    EXPECT_TRUE(Exists(kProject + name + "/Graph/" + name + "_old.map"));
    for (const char *file : {".ini", ".par"})
        EXPECT_TRUE(Exists(kProject + name + "/" + name + file)) << file;
    Quit();
    Start();
    EXPECT_EQ(m_doc->m_strJobFolder, folder);
}

// "esystem.sys" cut short inside its job path (a card pulled during a write, a hand edit) names no job's
// ".ini": the next start says so and opens the default job, and makes no job's folders or files out of
// what is left of the path, beside the program folder or anywhere else.
TEST_F(JobCommands, ASystemFileCutInsideItsJobPathOpensTheDefaultJobAndMakesNothingElsewhere) {
    const auto [whole, path, ini] = MakeJobAndQuit();
    const std::string folder = platform::ToGbk(L"\\Program Files\\Quarno\\Project\\路线E\\");
    for (const std::size_t cut :
         {std::size_t(13), std::size_t(16), folder.size(), folder.size() + 4, ini.size() - 2}) {
        SCOPED_TRACE(whole.substr(path, cut));
        m_root.WriteFile(kProgram + "esystem.sys", whole.substr(0, path + cut));
        boxes.Clear();
        Start();
        EXPECT_EQ(BoxTexts(),
                  std::vector<CString>{CString(L"esystem.sys中的工程路径无法识别,已打开默认工程!")});
        EXPECT_EQ(m_doc->m_strJobFolder, CString(L"\\Program Files\\Quarno\\Project\\ngraph\\"));
        Quit();
        std::vector<std::string> made;
        for (const auto &entry : std::filesystem::directory_iterator(m_root.HostPath("Program Files")))
            made.push_back(entry.path().filename().string());
        EXPECT_EQ(made, std::vector<std::string>{"Quarno"});
        std::vector<std::string> jobs;
        for (const auto &entry : std::filesystem::directory_iterator(m_root.HostPath(kProject)))
            jobs.push_back(entry.path().filename().string());
        std::sort(jobs.begin(), jobs.end());
        EXPECT_EQ(jobs, (std::vector<std::string>{"ngraph", "路线E"}));
        for (const auto &entry : std::filesystem::directory_iterator(m_root.HostPath(kProject + "路线E")))
            EXPECT_TRUE(entry.is_directory() || entry.path().extension() == ".ini" ||
                        entry.path().extension() == ".par" || entry.path().extension() == ".sys")
                << entry.path();
    }
    Start();
}

// "esystem.sys" naming a job that is there, with one byte of its path changed (in the job file's name, in
// the job's folder or a folder above it, in a separator): no job is made inside the real one, beside the
// program's folders or in a tree of its own. The start says that the path names no job and opens the
// default job; nothing is written outside it, and the file names the default job from that start on.
TEST_F(JobCommands, AJobPathWithAnyByteChangedOpensTheDefaultJobAndWritesNothingElsewhere) {
    const auto [whole, path, ini] = MakeJobAndQuit();
    const std::string named =
        "szIniFile=" + platform::ToGbk(L"\\Program Files\\Quarno\\Project\\ngraph\\ngraph.ini\r\n");
    // Everything on the device root but the default job and the system file, which its start writes.
    const auto outsideDefaultJob = [&] {
        auto tree = platform::testing::TreeSnapshotOf(m_root, "");
        std::erase_if(tree, [](const auto &entry) {
            return entry.first.starts_with(kProject + "ngraph") || entry.first == kProgram + "esystem.sys";
        });
        return tree;
    };
    const auto before = outsideDefaultJob();
    for (std::size_t at = 0; at < ini.size(); ++at) {
        std::string damaged = whole;
        damaged[path + at] = char(damaged[path + at] + 1);
        SCOPED_TRACE("byte " + std::to_string(at) + ": " + damaged.substr(path, ini.size()));
        m_root.WriteFile(kProgram + "esystem.sys", damaged);
        boxes.Clear();
        Start();
        EXPECT_EQ(BoxTexts(),
                  std::vector<CString>{CString(L"esystem.sys中的工程路径无法识别,已打开默认工程!")});
        EXPECT_EQ(m_doc->m_strJobFolder, CString(L"\\Program Files\\Quarno\\Project\\ngraph\\"));
        // Already at the start: a battery pulled before the close does not bring the damaged path back.
        EXPECT_NE(SystemFile().find(named), std::string::npos);
        Quit();
        EXPECT_EQ(outsideDefaultJob(), before);
    }
    boxes.Clear();
    Start();
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(JobCommands, AnExistingNameAsksFirstAndKeepsTheOldMapAside) {
    NewJob(L"J2");
    Choose(ID_SAVE_MAP);
    const std::string map = m_root.ReadFile(kProject + "J2/Graph/J2.map");
    // No: nothing changes.
    boxes.Answer(IDNO);
    NewJob(L"J2");
    EXPECT_EQ(BoxTexts().back(), CString(L"文件已存在，是否覆盖?"));
    EXPECT_TRUE(Exists(kProject + "J2/Graph/J2.map"));
    // Yes: the old map is kept under its own name, so the next save of the new job cannot overwrite it.
    boxes.Answer(IDYES);
    NewJob(L"J2");
    EXPECT_FALSE(Exists(kProject + "J2/Graph/J2.map"));
    EXPECT_EQ(m_root.ReadFile(kProject + "J2/Graph/J2_old.map"), map);
}

TEST_F(JobCommands, OpeningAJobTakesItsSettingsMapAndDataFile) {
    NewJob(L"J2");
    m_doc->m_coordParam.szdCenter = 117.0;
    ASSERT_TRUE(m_doc->SaveCoordPar());
    OpenFile(L"\\Program Files\\Quarno\\Project\\ngraph\\ngraph.ini");
    Choose(ID_OPEN_PROJECT);
    EXPECT_NE(SystemFile().find("szIniFile=\\Program Files\\Quarno\\Project\\ngraph\\ngraph.ini\r\n"),
              std::string::npos);
    EXPECT_EQ(m_doc->m_strDataFile, CString(L"ngraph.dat"));
    EXPECT_EQ(m_doc->m_coordParam.szdCenter, 0.0);

    OpenFile(L"\\Program Files\\Quarno\\Project\\J2\\J2.ini");
    Choose(ID_OPEN_PROJECT);
    EXPECT_EQ(m_doc->m_coordParam.szdCenter, 117.0);
    EXPECT_EQ(m_doc->m_strMapPath, CString(L"\\Program Files\\Quarno\\Project\\J2\\Graph\\J2.map"));
    EXPECT_TRUE(Exists(kProject + "J2/J2.sys")); // made with the display defaults
}

// 打开工程 opens a job's ".ini" only. A path typed in the dialog that is another file (the point code
// table beside the jobs), a folder whose name holds a dot, or a job file that is not there is named and
// refused: the file stays as it was, nothing is made beside it, the open job stays current.
TEST_F(JobCommands, OpeningAnythingButAJobsIniIsRefusedAndWritesNothing) {
    m_root.MakeFolder(kProject + "v1.0");
    const std::string codes = m_root.ReadFile(kProgram + "work.pnt");
    ASSERT_FALSE(codes.empty());
    const std::string system = SystemFile();
    for (const wchar_t *typed :
         {L"\\Program Files\\Quarno\\work.pnt", L"\\Program Files\\Quarno\\Project\\v1.0",
          L"\\Program Files\\Quarno\\Project\\gone\\gone.ini"}) {
        SCOPED_TRACE(CString(typed).str());
        boxes.Clear();
        driver.When(common::IDD_FILE_OPEN, [=](CDialog &open) {
            TypeText(open, common::QuarnoFileDialogs().openPathEdit, typed);
            Click(open, IDOK);
        });
        Choose(ID_OPEN_PROJECT);
        EXPECT_EQ(BoxTexts(), std::vector<CString>{CString(typed) + L"不是工程文件,工程未打开!"});
        EXPECT_EQ(m_doc->m_strJobFolder, CString(L"\\Program Files\\Quarno\\Project\\ngraph\\"));
        EXPECT_EQ(SystemFile(), system);
    }
    EXPECT_EQ(m_root.ReadFile(kProgram + "work.pnt"), codes);
    for (const char *made : {"work.pnt.bad", "work.sys", "work.par", "Graph", "Project/gone"})
        EXPECT_FALSE(Exists(kProgram + made)) << made;
    EXPECT_FALSE(Exists(kProject + "v1.0/data"));
}

TEST_F(JobCommands, AMapPathOutsideTheJobFolderIsRefused) {
    NewJob(L"J2");
    m_doc->m_systemParam.strMapPath = L"\\Program Files\\Quarno\\Project\\ngraph\\Graph\\ngraph.map";
    ASSERT_TRUE(m_doc->SaveSystemParam());
    OpenFile(L"\\Program Files\\Quarno\\Project\\J2\\J2.ini");
    Choose(ID_OPEN_PROJECT);
    EXPECT_EQ(BoxTexts().back(), CString(L"图形文件不在作业文件夹中,改用作业的图形文件!"));
    EXPECT_EQ(m_doc->m_strMapPath, CString(L"\\Program Files\\Quarno\\Project\\J2\\Graph\\J2.map"));
}

// A job's ".ini" whose map path names another file (typed on a desktop, garbled): the job's coordinate
// system, its survey data file, the program's code table or the graph folder. The start and 打开工程 both
// say so and take the job's own map; the file named is neither set aside as an unreadable map nor written
// over by the next save.
TEST_F(JobCommands, AMapPathThatNamesNoMapOfTheJobIsRefusedAndItsFileKept) {
    const std::string job = kProject + "ngraph/";
    m_root.WriteFile(job + "data/ngraph.dat", "P1,4418504.751,504276.712,-21.840,,5\r\n");
    const struct {
        const wchar_t *path;
        std::string file; // on the host, to compare before and after; empty for the graph folder
        CString message;
    } cases[] = {
        {L"\\Program Files\\Quarno\\Project\\ngraph\\ngraph.par", job + "ngraph.par",
         L"\\Program Files\\Quarno\\Project\\ngraph\\ngraph.par不是图形文件(*.map),改用作业的图形文件!"},
        {L"\\Program Files\\Quarno\\Project\\ngraph\\data\\ngraph.dat", job + "data/ngraph.dat",
         L"\\Program "
         L"Files\\Quarno\\Project\\ngraph\\data\\ngraph.dat不是图形文件(*.map),改用作业的图形文件!"},
        {L"\\Program Files\\Quarno\\work.pnt", kProgram + "work.pnt",
         L"图形文件不在作业文件夹中,改用作业的图形文件!"},
        {L"\\Program Files\\Quarno\\Project\\ngraph\\Graph", std::string(),
         L"\\Program Files\\Quarno\\Project\\ngraph\\Graph不是图形文件(*.map),改用作业的图形文件!"},
    };
    const CString ownMap = L"\\Program Files\\Quarno\\Project\\ngraph\\Graph\\ngraph.map";
    for (const auto &c : cases) {
        SCOPED_TRACE(CString(c.path).str());
        const std::string bytes = c.file.empty() ? std::string() : m_root.ReadFile(c.file);
        for (const bool atStart : {true, false}) {
            SCOPED_TRACE(atStart ? "start" : "打开工程");
            Quit();
            std::string ini = m_root.ReadFile(job + "ngraph.ini");
            const std::size_t at = ini.find("strMapPath=") + 11;
            ini.replace(at, ini.find("\r\n", at) - at, platform::ToGbk(c.path));
            m_root.WriteFile(job + "ngraph.ini", ini);
            boxes.Clear();
            Start();
            if (!atStart) {
                boxes.Clear();
                OpenFile(L"\\Program Files\\Quarno\\Project\\ngraph\\ngraph.ini");
                Choose(ID_OPEN_PROJECT);
            }
            const std::vector<CString> shown = BoxTexts();
            EXPECT_NE(std::find(shown.begin(), shown.end(), c.message), shown.end());
            EXPECT_EQ(m_doc->m_strMapPath, ownMap);
            m_doc->AddDian(0.0, 1, 1, 504280.0, 4418500.0, 10.0, 0.0);
            Choose(ID_SAVE_MAP);
            if (!c.file.empty()) {
                EXPECT_EQ(m_root.ReadFile(c.file), bytes);
            }
            EXPECT_TRUE(Exists(job + "Graph/ngraph.map"));
        }
    }
    for (const auto &entry : std::filesystem::recursive_directory_iterator(m_root.HostPath(kProgram)))
        EXPECT_EQ(entry.path().filename().string().find("_bad"), std::string::npos) << entry.path();
}

TEST_F(JobCommands, ACopiedJobStartsWithTheChosenJobsParameters) {
    NewJob(L"J2");
    m_doc->m_coordParam.szdCenter = 117.0;
    m_doc->m_systemParam.nFixLevel = 1;
    ASSERT_TRUE(m_doc->SaveCoordPar());
    ASSERT_TRUE(m_doc->SaveSystemParam());
    OpenFile(L"\\Program Files\\Quarno\\Project\\J2\\J2.ini");
    NewJob(L"J3", IDC_NEW_JOB_COPY);
    const std::string par = m_root.ReadFile(kProject + "J3/J3.par");
    EXPECT_NE(par.find("szdCenter=117.0000000000"), std::string::npos) << par;
    EXPECT_NE(m_root.ReadFile(kProject + "J3/J3.ini")
                  .find("strMapPath=\\Program Files\\Quarno\\Project\\J3\\Graph\\J3.map"),
              std::string::npos);
}

TEST_F(JobCommands, DeletingAJobNeverFollowsALinkOutOfItAndNeverOffersTheOpenJob) {
    m_root.WriteFile(kProject + "OLD/OLD.ini", "\r\n");
    m_root.WriteFile(kProject + "OLD/data/OLD.dat", "P1,1,2,3\r\n");
    m_root.WriteFile(kProject + "NOTAJOB/readme.txt", "x");
    m_root.WriteFile("outside/LINKED.ini", "\r\n");
    m_root.WriteFile("outside/keep.dat", "keep");
    std::filesystem::create_directory_symlink(m_root.HostPath("outside"),
                                              m_root.HostPath(kProject + "LINKED"));
    std::vector<CString> listed;
    driver.When(IDD_DELETE_JOB, [&](CDialog &d) {
        listed = ListedJobs(d);
        auto &list = *static_cast<CListBox *>(d.GetDlgItem(IDC_DELETE_JOB_LIST));
        Click(d, IDC_DELETE_JOB_DELETE); // nothing chosen
        for (int i = 0; i < list.GetCount(); ++i) {
            EXPECT_TRUE(platform::testing::ChooseItem(d, IDC_DELETE_JOB_LIST, i));
            boxes.Answer(IDYES);
            EXPECT_TRUE(Click(d, IDC_DELETE_JOB_DELETE));
            --i;
        }
        Click(d, IDCANCEL);
    });
    Choose(ID_DELETE_PROJECT);
    EXPECT_EQ(listed, (std::vector<CString>{L"\\Program Files\\Quarno\\Project\\LINKED",
                                            L"\\Program Files\\Quarno\\Project\\OLD"}));
    EXPECT_EQ(BoxTexts().front(), CString(L"没有选中，请重新选择要删除的项目!"));
    EXPECT_FALSE(Exists(kProject + "OLD"));
    EXPECT_TRUE(Exists("outside/keep.dat"));
    EXPECT_TRUE(Exists("outside/LINKED.ini"));
    EXPECT_TRUE(Exists(kProject + "ngraph/ngraph.ini"));
}

// A job folder copied and renamed on a desktop keeps its old ".ini" name ("路线G\路线F.ini" beside a
// "路线G.ini" of its own): opened from that ".ini", its folder is the open job's and is never offered for
// deletion, while another job of the same ".ini" name elsewhere is not offered either.
TEST_F(JobCommands, TheOpenJobsFolderIsNeverOfferedForDeletionWhateverItsIniIsCalled) {
    NewJob(L"路线G");
    NewJob(L"路线F");
    // 路线F's settings copied into 路线G's folder under their own name, and opened from there.
    for (const char *ext : {".ini", ".par"})
        m_root.WriteFile(kProject + "路线G/路线F" + ext, m_root.ReadFile(kProject + "路线F/路线F" + ext));
    OpenFile(L"\\Program Files\\Quarno\\Project\\路线G\\路线F.ini");
    Choose(ID_OPEN_PROJECT);
    ASSERT_EQ(m_doc->m_strJobFolder, CString(L"\\Program Files\\Quarno\\Project\\路线G\\"));
    std::vector<CString> listed;
    driver.When(IDD_DELETE_JOB, [&](CDialog &d) {
        listed = ListedJobs(d);
        Click(d, IDCANCEL);
    });
    Choose(ID_DELETE_PROJECT);
    EXPECT_EQ(listed, std::vector<CString>{L"\\Program Files\\Quarno\\Project\\ngraph"});
}

TEST_F(JobCommands, ANewDataFileIsMadeEmptyInTheDataFolderAndNamedInTheJob) {
    driver.When(common::IDD_FILE_SAVE, [](CDialog &d) {
        TypeText(d, common::QuarnoFileDialogs().saveNameEdit, L"second.dat");
        Click(d, IDOK);
    });
    Choose(ID_NEW_DATA_FILE);
    EXPECT_EQ(m_root.ReadFile(kProject + "ngraph/data/second.dat"), "");
    EXPECT_EQ(m_doc->m_strDataFile, CString(L"second.dat"));
    EXPECT_NE(m_root.ReadFile(kProject + "ngraph/ngraph.ini").find("strDataPath=second.dat\r\n"),
              std::string::npos);

    OpenFile(L"\\Program Files\\Quarno\\Project\\ngraph\\data\\second.dat");
    m_doc->m_strDataFile = L"x.dat";
    Choose(ID_OPEN_DATA_FILE);
    EXPECT_EQ(m_doc->m_strDataFile, CString(L"second.dat"));
}

// A new survey data file that cannot be made is said so, and the points go on into the job's data file
// as before: a name no file can have, and a folder of that name in the data folder.
TEST_F(JobCommands, ANewDataFileThatCannotBeMadeIsSaidSoAndTheJobKeepsItsDataFile) {
    m_root.MakeFolder(kProject + "ngraph/data/taken.dat");
    const struct {
        const wchar_t *typed;
        CString message;
    } cases[] = {
        {L"a*b", L"文件名不能含有\\ / : * ? \" < > |等字符,数据文件未改变!"},
        {L"taken", L"创建数据文件\\Program Files\\Quarno\\Project\\ngraph\\data\\taken.dat错误,请检查!"},
    };
    const std::string ini = m_root.ReadFile(kProject + "ngraph/ngraph.ini");
    for (const auto &c : cases) {
        SCOPED_TRACE(CString(c.typed).str());
        boxes.Clear();
        driver.When(common::IDD_FILE_SAVE, [&](CDialog &d) {
            TypeText(d, common::QuarnoFileDialogs().saveNameEdit, c.typed);
            Click(d, IDOK);
        });
        Choose(ID_NEW_DATA_FILE);
        EXPECT_EQ(BoxTexts(), std::vector<CString>{c.message});
        EXPECT_EQ(m_doc->m_strDataFile, CString(L"ngraph.dat"));
        EXPECT_EQ(m_root.ReadFile(kProject + "ngraph/ngraph.ini"), ini);
    }
    // 打开... with such a name typed in the open dialog alike.
    boxes.Clear();
    driver.When(common::IDD_FILE_OPEN, [](CDialog &open) {
        TypeText(open, common::QuarnoFileDialogs().openPathEdit,
                 L"\\Program Files\\Quarno\\Project\\ngraph\\data\\a*b.dat");
        Click(open, IDOK);
    });
    Choose(ID_OPEN_DATA_FILE);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{cases[0].message});
    EXPECT_EQ(m_doc->m_strDataFile, CString(L"ngraph.dat"));
}

} // namespace
