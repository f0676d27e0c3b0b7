#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/QuarnoStartup.h"

#include "mapmodel/CodeMnemonics.h"
#include "mapmodel/DefaultLibrary.h"
#include "mapmodel/FeatureCodes.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapLibraryFiles.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "platform/testing/BadFileForms.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"
#include "quarno/shell/DocumentTexts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace {

const CString kProgramDir = L"\\Program Files\\Quarno\\";

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { root.MakeFolder("Program Files/Quarno"); }

    std::vector<CString> BoxTexts() const {
        std::vector<CString> texts;
        for (const auto &box : boxes.Shown())
            texts.push_back(box.text);
        return texts;
    }

    platform::testing::TempDeviceRoot root;
    platform::testing::ScriptedMessageBox boxes;
};

} // namespace

TEST(JobNames, FollowFromTheIniPath) {
    const JobNames names = JobNamesFromIni(L"\\Program Files\\Quarno\\Project\\ngraph\\ngraph.ini");
    EXPECT_EQ(names.jobFolder, CString(L"\\Program Files\\Quarno\\Project\\ngraph\\"));
    EXPECT_EQ(names.iniName, CString(L"ngraph.ini"));
    EXPECT_EQ(names.baseName, CString(L"ngraph."));
    EXPECT_EQ(names.dataFolder, CString(L"\\Program Files\\Quarno\\Project\\ngraph\\data\\"));
    EXPECT_EQ(names.resultFolder, CString(L"\\Program Files\\Quarno\\Project\\ngraph\\result\\"));
    EXPECT_EQ(names.mapPath, CString(L"\\Program Files\\Quarno\\Project\\ngraph\\Graph\\ngraph.map"));
    EXPECT_EQ(names.dataFileName, CString(L"ngraph.dat"));
    EXPECT_EQ(names.parName, CString(L"ngraph.par"));
    EXPECT_EQ(names.sysName, CString(L"ngraph.sys"));
}

TEST(JobNames, AShortFileNameGivesAnEmptyBaseName) {
    for (const wchar_t *path : {L"\\job\\ini", L"\\job\\in"}) {
        const JobNames names = JobNamesFromIni(path);
        EXPECT_EQ(names.baseName, CString(L"")) << path;
        EXPECT_EQ(names.mapPath, CString(L"\\job\\Graph\\map"));
        EXPECT_EQ(names.parName, CString(L"par"));
        EXPECT_EQ(names.sysName, CString(L"sys"));
        EXPECT_EQ(names.dataFileName, CString(L"dat"));
    }
}

TEST(ReceiverPortChoice, FollowsTheConnectionKindAndMode) {
    struct Case {
        int port, comMode, inputCom;
        const wchar_t *baud;
        ReceiverPortChoice startup, connect;
    } cases[] = {
        {0, 3, 8, L"115200", {1, 8, 57600}, {1, 8, 115200}},
        {2, 0, 8, L"115200", {0, 2, 9600}, {0, 2, 9600}},
        {0, 0, 8, L"115200", {0, 0, 57600}, {0, 0, 115200}},
        {7, 0, 7, L"57600", {0, 7, 57600}, {0, 7, 57600}},
    };
    for (const Case &c : cases) {
        CSystemRecord record;
        record.Port = c.port;
        record.nComMode = c.comMode;
        record.nInputCom = c.inputCom;
        record.BaudNum = c.baud;
        for (auto [got, want] : {std::pair{StartupPortChoice(record), c.startup},
                                 std::pair{ConnectPortChoice(record), c.connect}}) {
            EXPECT_EQ(got.useGiven, want.useGiven);
            EXPECT_EQ(got.port, want.port);
            EXPECT_EQ(got.baud, want.baud);
        }
    }
}

TEST_F(StartupTest, AFirstStartCreatesTheSystemFileTheJobFoldersAndItsSettings) {
    CQuarnoDoc doc(kProgramDir);
    LoadJobAtStartup(doc);
    EXPECT_TRUE(boxes.Shown().empty());
    const char *job = "Program Files/Quarno/Project/ngraph/";
    for (const char *file : {"esystem.sys"})
        EXPECT_TRUE(std::filesystem::exists(root.HostPath(std::string("Program Files/Quarno/") + file)));
    for (const char *name : {"data", "result", "Graph", "ngraph.ini", "ngraph.par", "ngraph.sys"})
        EXPECT_TRUE(std::filesystem::exists(root.HostPath(std::string(job) + name))) << name;
    EXPECT_EQ(doc.m_strJobFolder, CString(L"\\Program Files\\Quarno\\Project\\ngraph\\"));
    EXPECT_EQ(doc.m_systemParam.strMapPath,
              CString(L"\\Program Files\\Quarno\\Project\\ngraph\\Graph\\ngraph.map"));
    EXPECT_EQ(doc.GetLastIndex(1), -1);
    // The new ".ini" holds the default storage settings; the document's working ones are taken only from
    // a file that was read.
    EXPECT_EQ(doc.m_systemParam.nSmoothSecond, 1);
    EXPECT_EQ(doc.m_nSmoothSecond, 0);
    CQuarnoDoc again(kProgramDir);
    LoadJobAtStartup(again);
    EXPECT_EQ(again.m_nSmoothSecond, 1);
}

TEST_F(StartupTest, ASecondStartReadsWhatCloseWrote) {
    {
        CQuarnoDoc doc(kProgramDir);
        LoadJobAtStartup(doc);
        doc.m_graph.bCorner = 1;
        doc.m_systemRecord.szLastSaveName = L"A009";
        g_dMapLeft = 500.0;
        g_dMapTop = 4000.0;
        g_dMapScale = 2.0;
        SaveSettingsOnClose(doc);
    }
    g_dMapLeft = g_dMapTop = 0.0;
    g_dMapScale = 0.5;
    CQuarnoDoc doc(kProgramDir);
    LoadJobAtStartup(doc);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(doc.m_graph.bCorner, 1);
    // The next name advances as after every stored point: the number plus one, leading zeros dropped.
    EXPECT_EQ(doc.m_strPointName, CString(L"A009"));
    EXPECT_EQ(doc.m_strNextPointName, CString(L"A10"));
    EXPECT_DOUBLE_EQ(g_dMapLeft, 500.0);
    EXPECT_DOUBLE_EQ(g_dMapTop, 4000.0);
    EXPECT_DOUBLE_EQ(g_dMapScale, 2.0);
}

// Start-up writes the system record back: a file that already holds it is left as it is (not replaced,
// so no disk syncs), a file that differs is replaced whole.
TEST_F(StartupTest, AStartReplacesTheSystemFileOnlyWhenItsRecordChanged) {
    const char *name = "Program Files/Quarno/esystem.sys";
    const std::filesystem::path system = root.HostPath(name);
    auto fileId = [&] {
        struct stat st {};
        return ::stat(system.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    {
        CQuarnoDoc doc(kProgramDir);
        LoadJobAtStartup(doc);
    }
    const std::string written = root.ReadFile(name);
    const std::size_t graph = written.find("szGraphFile=");
    ASSERT_NE(graph, std::string::npos);
    const std::string graphLine = written.substr(graph, written.find("\r\n", graph) - graph);

    const struct {
        const char *what;
        std::string before;
        bool replaced;
    } cases[] = {
        {"as the last start wrote it", written, false},
        {"the map path changed by hand (start-up derives it from the job)",
         std::string(written).insert(graph + std::strlen("szGraphFile="), "\\Other"), true},
        {"only the job named, by hand (not read whole: left as it is)",
         "[System]\r\nszIniFile=\\Program Files\\Quarno\\Project\\ngraph\\ngraph.ini\r\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        root.WriteFile(name, c.before);
        const ino_t before = fileId();
        CQuarnoDoc doc(kProgramDir);
        LoadJobAtStartup(doc);
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(fileId() != before, c.replaced);
        const std::string after = root.ReadFile(name);
        if (c.replaced) {
            EXPECT_NE(after.find("szLastSaveName="), std::string::npos);
            EXPECT_NE(after.find(graphLine), std::string::npos) << after;
        } else {
            EXPECT_EQ(after, c.before);
        }
    }
}

TEST_F(StartupTest, AJobNamedOutsideTheDeviceRootIsNotCreatedThere) {
    root.WriteFile("Program Files/Quarno/esystem.sys",
                   "[System]\r\nszIniFile=\\..\\..\\..\\escaped\\job.ini\r\n");
    CQuarnoDoc doc(kProgramDir);
    LoadJobAtStartup(doc);
    EXPECT_FALSE(std::filesystem::exists(root.Path().parent_path() / "escaped"));
    EXPECT_FALSE(std::filesystem::exists(root.Path().parent_path().parent_path() / "escaped"));
}

TEST_F(StartupTest, TheInformationBarSettingsSurviveARestartThroughTheJobsGraphFile) {
    {
        CQuarnoDoc doc(kProgramDir);
        LoadJobAtStartup(doc);
        SaveInfoBarSettings(doc, RGB(200, 16, 0), 0);
    }
    CQuarnoDoc doc(kProgramDir);
    LoadJobAtStartup(doc);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(COLORREF(doc.m_graph.GpsBarColor), RGB(200, 16, 0));
    EXPECT_EQ(doc.m_graph.GpsBarFont, 0);
}

namespace {

using platform::testing::BadFileForm;
using platform::testing::kBadFileForms;

} // namespace

// Values no field can mean in the job's settings files, and a file of other bytes in the code library's
// place, are reported when the program starts, each with its file's name; the program runs on the
// defaults instead of infinite coordinates, a view it can never draw, or garbled code names.
TEST_F(StartupTest, NumbersNoFieldCanMeanAndADamagedCodeFileAreReportedAtStart) {
    const std::string job = "Program Files/Quarno/Project/ngraph/";
    {
        CQuarnoDoc doc(kProgramDir);
        LoadJobAtStartup(doc);
        SaveSettingsOnClose(doc);
    }
    const std::string par = root.ReadFile(job + "ngraph.par"), sys = root.ReadFile(job + "ngraph.sys");
    const auto with = [](std::string text, const std::string &key, const std::string &value) {
        const std::size_t at = text.find("\n" + key + "=") + key.size() + 2;
        text.replace(at, text.find('\r', at) - at, value);
        return text;
    };
    const CString parPath = L"\\Program Files\\Quarno\\Project\\ngraph\\ngraph.par";
    const CString sysPath = L"\\Program Files\\Quarno\\Project\\ngraph\\ngraph.sys";
    // Two whole 32-byte records of text, and the rest of a third: three records no library writes.
    const std::string settingsText =
        "[System]\r\nszIniFile=\\Program Files\\Quarno\\Project\\ngraph\\ngraph.ini\r\n";
    const struct {
        const char *file;
        std::string bytes;
        CString box;
    } cases[] = {
        {"ngraph.par", with(par, "szdTk", "nan"),
         FormatString(L"设置文件%s中的数值无效,已改用默认值:\n%s请检查!", parPath, L"szdTk=nan → 1\n")},
        {"ngraph.par", with(par, "szdTk", "1e12"),
         FormatString(L"设置文件%s中的数值无效,已改用默认值:\n%s请检查!", parPath, L"szdTk=1e12 → 1\n")},
        {"ngraph.sys", with(sys, "dstartx", "1e999"),
         FormatString(L"设置文件%s中的数值无效,已改用默认值:\n%s请检查!", sysPath, L"dstartx=1e999 → 0\n")},
        {"../../work.pnt", settingsText,
         FormatString(doctext::kCodeFileDamaged, L"\\Program Files\\Quarno\\work.pnt", 3)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = job + c.file;
        const std::string before = root.ReadFile(path);
        root.WriteFile(path, c.bytes);
        boxes.Clear();
        {
            CQuarnoDoc doc(kProgramDir);
            LoadJobAtStartup(doc);
            EXPECT_EQ(BoxTexts(), std::vector<CString>{c.box});
            EXPECT_EQ(doc.m_coordParam.szdTk, 1.0);
            EXPECT_EQ(g_dMapLeft, 0.0);
            for (const FeatureCodeRecord &r : g_workPointCodes)
                EXPECT_EQ(r.layer >= 0 && r.layer < kMapLayerCount, true);
        }
        root.WriteFile(path, before);
    }
}

// A job's ".par" that is there but not whole is read as far as it goes when the job opens, without a word
// (a folder or a pipe in its place is reported with its name, the job then on the defaults); neither a
// base-station update nor the close writes over it, a parameter the surveyor sets does.
TEST_F(StartupTest, AParFileNotWholeIsReadAsFarAsItGoesAndLeftAsItIs) {
    const std::string par = "Program Files/Quarno/Project/ngraph/ngraph.par";
    {
        CQuarnoDoc doc(kProgramDir);
        LoadJobAtStartup(doc);
        doc.m_coordParam.szdCenter = 117.0;
        ASSERT_TRUE(doc.SaveCoordParReported());
    }
    const std::string whole = root.ReadFile(par);
    ASSERT_NE(whole.find("szdCenter=117"), std::string::npos);
    const CString expected =
        FormatString(doctext::kParFileDamaged, L"\\Program Files\\Quarno\\Project\\ngraph\\ngraph.par");
    for (BadFileForm form : kBadFileForms) {
        SCOPED_TRACE(platform::testing::BadFileFormName(form));
        platform::testing::PutBadFileForm(root, par, form, whole);
        const std::string before = platform::testing::SnapshotOf(root, par);
        boxes.Clear();
        CQuarnoDoc doc(kProgramDir);
        LoadJobAtStartup(doc);
        const bool noFile = form == BadFileForm::Folder || form == BadFileForm::Pipe;
        EXPECT_EQ(BoxTexts(), noFile ? std::vector<CString>{expected} : std::vector<CString>{});
        // Cut in half, the file still holds its central meridian.
        EXPECT_EQ(doc.m_coordParam.szdCenter, form == BadFileForm::CutInHalf ? 117.0 : 0.0);
        EXPECT_TRUE(doc.SaveCoordPar()); // what a base-station update does
        SaveSettingsOnClose(doc);
        EXPECT_EQ(platform::testing::SnapshotOf(root, par), before);
        // The surveyor's own parameters are written.
        if (!noFile) {
            EXPECT_TRUE(doc.SaveCoordParReported());
            CQuarnoDoc again(kProgramDir);
            boxes.Clear();
            LoadJobAtStartup(again);
            EXPECT_TRUE(boxes.Shown().empty());
            EXPECT_NE(root.ReadFile(par).find("[szdSourceC]"), std::string::npos);
        }
    }
}

// A pipe in place of "esystem.sys" does not hold the start: it is answered as a folder there is.
TEST_F(StartupTest, APipeInPlaceOfTheSystemFileIsAnsweredAsAFolderIs) {
    std::vector<CString> answers[2];
    for (BadFileForm form : {BadFileForm::Folder, BadFileForm::Pipe}) {
        platform::testing::PutBadFileForm(root, "Program Files/Quarno/esystem.sys", form, std::string());
        boxes.Clear();
        CQuarnoDoc doc(kProgramDir);
        LoadJobAtStartup(doc);
        answers[form == BadFileForm::Pipe] = BoxTexts();
        EXPECT_EQ(doc.m_strJobFolder, CString(L"\\Program Files\\Quarno\\Project\\ngraph\\"));
    }
    EXPECT_FALSE(answers[0].empty());
    EXPECT_EQ(answers[1], answers[0]);
}

// "esystem.sys" naming a job that is not there: a path that can be a job's is made anew and the surveyor
// told so; a path that cannot (bytes that are not code page 936, no path at all) makes nothing and the
// default job opens, with the message; an empty file says that it is empty.
TEST_F(StartupTest, ASystemFileThatNamesNoJobThereSaysWhatHappened) {
    const char *system = "Program Files/Quarno/esystem.sys";
    const struct {
        const char *what;
        std::string bytes;
        const wchar_t *message;
        const wchar_t *jobFolder;
    } cases[] = {
        {"a renamed job", "\r\n[System]\r\nszIniFile=\\Program Files\\Quarno\\Project\\gone\\gone.ini\r\n",
         L"未找到工程\\Program Files\\Quarno\\Project\\gone,已新建该工程!",
         L"\\Program Files\\Quarno\\Project\\gone\\"},
        {"bytes not in code page 936",
         "\r\n[System]\r\nszIniFile=\\Program Files\\Quarno\\Project\\\xFF\xFF\\\xFF\xFF.ini\r\n",
         L"esystem.sys中的工程路径无法识别,已打开默认工程!", L"\\Program Files\\Quarno\\Project\\ngraph\\"},
        {"no job path", "\r\n[System]\r\nPort=3\r\n", L"esystem.sys中的工程路径无法识别,已打开默认工程!",
         L"\\Program Files\\Quarno\\Project\\ngraph\\"},
        {"an empty file", "", L"esystem.sys文件为空,已按默认设置打开默认工程!",
         L"\\Program Files\\Quarno\\Project\\ngraph\\"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(root.HostPath("Program Files/Quarno/Project"));
        root.WriteFile(system, c.bytes);
        boxes.Clear();
        {
            CQuarnoDoc doc(kProgramDir);
            LoadJobAtStartup(doc);
            EXPECT_EQ(BoxTexts(), std::vector<CString>{c.message});
            EXPECT_EQ(doc.m_strJobFolder, CString(c.jobFolder));
        }
        // Nothing made at a path that came from bytes that do not decode, and the file names the job
        // that opened.
        for (const auto &entry : std::filesystem::recursive_directory_iterator(root.Path()))
            EXPECT_EQ(entry.path().filename().string().find('?'), std::string::npos) << entry.path();
        EXPECT_TRUE(platform::FolderExists(CString(c.jobFolder) + L"data"));
        boxes.Clear();
        CQuarnoDoc again(kProgramDir);
        LoadJobAtStartup(again);
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(again.m_strJobFolder, CString(c.jobFolder));
    }
}

// "esystem.sys" cut inside a line or holding a line of other bytes: what it holds is read without a word
// (its job still opens), no copy is kept aside, and the close leaves a file it could not read whole as it
// is.
TEST_F(StartupTest, ASystemFileNotWholeIsReadAsFarAsItGoesAndLeftAsItIs) {
    const char *name = "Program Files/Quarno/esystem.sys";
    {
        CQuarnoDoc doc(kProgramDir);
        LoadJobAtStartup(doc);
        doc.m_systemRecord.szLastSaveName = L"A009";
        doc.m_systemRecord.Port = 3;
        SaveSettingsOnClose(doc);
    }
    const std::string whole = root.ReadFile(name);
    const std::size_t last = whole.find("szLastSaveName=");
    ASSERT_NE(last, std::string::npos);
    // A file that still holds every key was read whole: the close writes it as the program writes it.
    const struct {
        const char *what;
        std::string bytes;
        int port;
        std::string closed;
    } cases[] = {
        {"cut inside the last name's key", whole.substr(0, last + 6), CSystemRecord().Port,
         whole.substr(0, last + 6)},
        {"a line of other bytes after the job path",
         whole.substr(0, last) + std::string("\x81\x01\xFE garbage\r\n") + whole.substr(last), 3, whole},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        root.WriteFile(name, c.bytes);
        boxes.Clear();
        {
            CQuarnoDoc doc(kProgramDir);
            LoadJobAtStartup(doc);
            EXPECT_TRUE(boxes.Shown().empty());
            EXPECT_EQ(doc.m_strJobFolder, CString(L"\\Program Files\\Quarno\\Project\\ngraph\\"));
            EXPECT_EQ(doc.m_systemRecord.Port, c.port);
            SaveSettingsOnClose(doc);
        }
        EXPECT_EQ(root.ReadFile(name), c.closed);
        EXPECT_FALSE(std::filesystem::exists(root.HostPath(std::string(name) + ".bad")));
    }
}

// A job whose ".ini" is a folder or a pipe is damaged, not missing: it is said so with the file's name, the
// job runs on the default settings, and what is there is left as it is.
TEST_F(StartupTest, AJobIniThatIsNoFileIsDamagedNotMissing) {
    {
        CQuarnoDoc doc(kProgramDir);
        LoadJobAtStartup(doc);
    }
    const std::string ini = "Program Files/Quarno/Project/ngraph/ngraph.ini";
    for (BadFileForm form : {BadFileForm::Folder, BadFileForm::Pipe}) {
        SCOPED_TRACE(platform::testing::BadFileFormName(form));
        platform::testing::PutBadFileForm(root, ini, form, std::string());
        const std::string before = platform::testing::SnapshotOf(root, ini);
        boxes.Clear();
        CQuarnoDoc doc(kProgramDir);
        LoadJobAtStartup(doc);
        EXPECT_EQ(BoxTexts(),
                  std::vector<CString>{L"工程文件\\Program Files\\Quarno\\Project\\ngraph\\ngraph.ini"
                                       L"已损坏,工程暂用默认设置,原文件未改动,请检查!"});
        EXPECT_EQ(doc.m_strJobFolder, CString(L"\\Program Files\\Quarno\\Project\\ngraph\\"));
        EXPECT_EQ(platform::testing::SnapshotOf(root, ini), before);
    }
}

// A job's ".ini" or ".sys" that is there but not whole (empty, random bytes, cut in half): read as far as
// it goes without a word (but for a key whose line was cut inside its name), no copy kept aside, the other
// file's settings the surveyor's; the close leaves the file as it is.
TEST_F(StartupTest, AnIniOrGraphFileNotWholeIsReadAsFarAsItGoesAndLeftAsItIs) {
    const std::string job = "Program Files/Quarno/Project/ngraph/";
    {
        CQuarnoDoc doc(kProgramDir);
        LoadJobAtStartup(doc);
        doc.m_systemParam.dRmshLimit = 0.05;
        doc.m_graph.MisPoint = 7;
        SaveSettingsOnClose(doc);
    }
    for (const char *name : {"ngraph.ini", "ngraph.sys"}) {
        const std::string whole = root.ReadFile(job + name);
        ASSERT_FALSE(whole.empty());
        for (BadFileForm form : {BadFileForm::Empty, BadFileForm::RandomBytes, BadFileForm::CutInHalf}) {
            SCOPED_TRACE(std::string(name) + ", " + platform::testing::BadFileFormName(form));
            platform::testing::PutBadFileForm(root, job + name, form, whole);
            const std::string damaged = root.ReadFile(job + name);
            boxes.Clear();
            {
                CQuarnoDoc doc(kProgramDir);
                LoadJobAtStartup(doc);
                // A line cut one byte short of its key's name is that key damaged: named.
                for (const CString &text : BoxTexts())
                    EXPECT_TRUE(form == BadFileForm::CutInHalf && text.Find(L"键名已损坏") > 0)
                        << platform::ToUtf8(text.GetString());
                const bool ini = std::string(name) == "ngraph.ini";
                if (ini)
                    EXPECT_EQ(doc.m_graph.MisPoint, 7);
                else
                    EXPECT_EQ(doc.m_systemParam.dRmshLimit, 0.05);
                SaveSettingsOnClose(doc);
            }
            EXPECT_EQ(root.ReadFile(job + name), damaged);
            EXPECT_FALSE(std::filesystem::exists(root.HostPath(job + name + ".bad")));
            root.WriteFile(job + name, whole);
        }
    }
}

// A key of each settings file with its name changed by one byte (the time zone of a job whose surveyor set
// 9 among them): the start names the file and the key with the value it took, reads every other key of
// the file, keeps no copy aside and leaves the file as it is; the next start is silent.
TEST_F(StartupTest, AKeyNameChangedByOneByteIsSaidAndTheFileLeftAsItIs) {
    const std::string job = "Program Files/Quarno/Project/ngraph/";
    {
        CQuarnoDoc doc(kProgramDir);
        LoadJobAtStartup(doc);
        doc.m_systemParam.dTimeZone = 9.0;
        doc.m_systemParam.nSmoothSecond = 30;
        SaveSettingsOnClose(doc);
    }
    const CString folder = L"\\Program Files\\Quarno\\Project\\ngraph\\";
    const struct {
        std::string file, key;
        CString path;
    } cases[] = {
        {"Program Files/Quarno/esystem.sys", "szLastSaveName", kProgramDir + L"esystem.sys"},
        {"Program Files/Quarno/esystem.sys", "Port", kProgramDir + L"esystem.sys"},
        {job + "ngraph.ini", "dTimeZone", folder + L"ngraph.ini"},
        {job + "ngraph.ini", "nSmoothSecond", folder + L"ngraph.ini"},
        {job + "ngraph.ini", "dPDOPLimit", folder + L"ngraph.ini"},
        {job + "ngraph.ini", "nAdjustAntType", folder + L"ngraph.ini"},
        {job + "ngraph.sys", "FenFu", folder + L"ngraph.sys"},
        {job + "ngraph.par", "szdCenter", folder + L"ngraph.par"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file + " " + c.key);
        const std::string whole = root.ReadFile(c.file);
        std::string damaged = whole;
        const std::size_t at = damaged.find("\n" + c.key + "=");
        ASSERT_NE(at, std::string::npos);
        damaged[at + c.key.size()] = char(damaged[at + c.key.size()] + 1); // "dTimeZone" -> "dTimeZonf"
        root.WriteFile(c.file, damaged);
        boxes.Clear();
        {
            CQuarnoDoc doc(kProgramDir);
            LoadJobAtStartup(doc);
            const std::vector<CString> shown = BoxTexts();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].Find(FormatString(L"设置文件%s中以下设置的键名已损坏,已改用默认值:\n%s → ",
                                                 c.path, CString(std::wstring(c.key.begin(), c.key.end())))),
                      0)
                << platform::ToUtf8(shown[0].GetString());
            EXPECT_FALSE(std::filesystem::exists(root.HostPath(c.file + ".bad")));
            EXPECT_EQ(doc.m_systemParam.dTimeZone, c.key == "dTimeZone" ? 8.0 : 9.0);
            EXPECT_EQ(doc.m_systemParam.nSmoothSecond == 30, c.key != "nSmoothSecond");
            EXPECT_EQ(doc.m_strJobFolder, folder);
            SaveSettingsOnClose(doc);
        }
        EXPECT_EQ(root.ReadFile(c.file), damaged);
        root.WriteFile(c.file, whole);
        boxes.Clear();
        CQuarnoDoc again(kProgramDir);
        LoadJobAtStartup(again);
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(again.m_systemParam.dTimeZone, 9.0);
    }
}

// The five library files of a start, each damaged as the probe damaged them (cut, emptied, a record or a
// line of other bytes, a line library that cannot be drawn, a mnemonic list of 60 MB): the start names the
// file and what is wrong with it, once; the whole default library is taken without a word.
TEST_F(StartupTest, ADamagedOrEmptiedLibraryFileIsNamedAtStart) {
    const std::string folder = "Program Files/Quarno/";
    {
        CQuarnoDoc doc(kProgramDir); // puts the default library in place
        LoadJobAtStartup(doc);
    }
    const auto record = [](std::initializer_list<int> words) {
        std::string bytes;
        for (int w : words) {
            bytes.push_back(char(w & 0xFF));
            bytes.push_back(char((w >> 8) & 0xFF));
        }
        return bytes;
    };
    const std::string pnt = DefaultPointSymbolFile(), lin = DefaultLineSymbolFile(),
                      work = DefaultWorkLineFile(), def = DefaultCodeMnemonicFile();
    std::string huge;
    while (huge.size() < (60u << 20))
        huge += "DLX,144101\r\n";
    const CString path = kProgramDir;
    const struct {
        const char *what;
        const char *file;
        std::string bytes;
        CString box;
    } cases[] = {
        {"symbols cut inside a record", "symbol.pnt", pnt.substr(0, pnt.size() - 5),
         FormatString(doctext::kSymbolFileDamaged, path + L"symbol.pnt", 1)},
        {"a symbol item of kind 12", "symbol.pnt",
         record({0, 14, 3411, 0, 0, 0, 0}) + record({12, 1, 1, 1, 1, 1, 1}),
         FormatString(doctext::kSymbolFileDamaged, path + L"symbol.pnt", 1)},
        {"a line symbol item of kind 0", "symbol.lin", lin + record({0, 0, 0, 0, 0, 0, 0, 0}),
         FormatString(doctext::kSymbolFileDamaged, path + L"symbol.lin", 1)},
        {"a line symbol without a period", "symbol.lin", record({1000, -5, 3, -2, 0, 0, 0, 0}),
         FormatString(doctext::kSymbolFileRefused, path + L"symbol.lin")},
        {"line codes emptied", "work.lin", "", FormatString(doctext::kCodeFileEmpty, path + L"work.lin")},
        {"line codes cut inside a record", "work.lin", work.substr(0, work.size() - 7),
         FormatString(doctext::kCodeFileDamaged, path + L"work.lin", 1)},
        {"mnemonics cut before END", "jcode.def", def.substr(0, def.find("END")),
         FormatString(doctext::kMnemonicFileDamaged, path + L"jcode.def", 1)},
        {"a mnemonic without its code", "jcode.def", "WQ\r\n" + def,
         FormatString(doctext::kMnemonicFileDamaged, path + L"jcode.def", 1)},
        {"mnemonics of 60 MB", "jcode.def", huge,
         FormatString(doctext::kMnemonicFileTooLarge, path + L"jcode.def")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string whole = root.ReadFile(folder + c.file);
        root.WriteFile(folder + c.file, c.bytes);
        // The surveyor's own code tables would stand in for the work tables.
        std::filesystem::remove(root.HostPath(folder + "UseWork.pnt"));
        std::filesystem::remove(root.HostPath(folder + "UseWork.lin"));
        boxes.Clear();
        {
            CQuarnoDoc doc(kProgramDir);
            EXPECT_EQ(BoxTexts(), std::vector<CString>{c.box});
            EXPECT_LE(g_codeMnemonics.size(), kMaxMnemonicFileBytes / 12);
        }
        root.WriteFile(folder + c.file, whole);
        boxes.Clear();
        CQuarnoDoc again(kProgramDir);
        EXPECT_TRUE(boxes.Shown().empty());
    }
}
