// Korvel started on start-up files in bad forms: a job parameter file that is not whole, a pipe in place
// of the system file. What the surveyor is told, what the job runs on, and what is left on disk.
#include "KorvelProgramTest.h"
#include "korvel/res/KorvelResource.h"
#include "platform/Utf8.h"
#include "platform/testing/BadFileForms.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using korvel_test::KorvelProgram;

using platform::testing::BadFileForm;
using platform::testing::kBadFileForms;

class KorvelStartFiles : public KorvelProgram {
protected:
    // Started as the fixture starts it; the receiver's set-up the start sent is read and dropped, so that
    // the port never fills over the tests' many starts.
    void Start() override {
        KorvelProgram::Start();
        m_receiverPort.Receive(1 << 16, 0);
    }
    void Put(const std::string &name, BadFileForm form, const std::string &whole) {
        platform::testing::PutBadFileForm(m_root, name, form, whole);
    }
    std::string Snapshot(const std::string &name) const {
        return platform::testing::SnapshotOf(m_root, name);
    }
    std::vector<CString> BoxTexts() const {
        std::vector<CString> texts;
        for (const auto &box : m_boxes->Shown())
            texts.push_back(box.text);
        return texts;
    }
    // The job "line7", with its own central meridian, made and opened once as kvsys.sys names it, so that
    // it holds what an opened job holds; the program closed. Its project file's path.
    std::string OpenJobLine7() {
        const std::string path = "\\SystemCF\\Jobs\\line7\\line7.kvs";
        m_frame->m_coordParam.szdCenter = 117.0;
        m_frame->GetJobStore().SetProjectFiles(L"\\SystemCF\\Jobs\\line7\\line7.kva",
                                               L"\\SystemCF\\Jobs\\line7\\line7.kvs");
        m_root.MakeFolder("SystemCF/Jobs/line7");
        m_frame->GetJobStore().SaveCoordPar(m_frame->m_coordParam);
        m_frame->GetJobStore().SaveSystemPar(m_frame->m_systemParam);
        Close();
        m_root.WriteFile("SystemCF/kvsys.sys",
                         "\r\n[System]\r\nszIniFile=" + path + "\r\nszDataFile=line7.xyh\r\n");
        Start();
        EXPECT_EQ(m_frame->GetJobFolder(), CString(L"\\SystemCF\\Jobs\\line7\\"));
        Close();
        return path;
    }
};

// A job parameter file that is there but not whole: read as far as it goes without a word (a folder or a
// pipe in its place is reported with its name, the job then on the default parameters), and left as it was,
// also after the close.
TEST_F(KorvelStartFiles, AParameterFileNotWholeIsReadAsFarAsItGoesAndLeftAsItIs) {
    const std::string kva = "SystemCF/Jobs/vemla/vemla.kva";
    m_frame->m_coordParam.szdCenter = 117.0;
    m_frame->GetJobStore().SaveCoordPar(m_frame->m_coordParam);
    Close();
    const std::string whole = m_root.ReadFile(kva);
    ASSERT_NE(whole.find("szdCenter=117"), std::string::npos);
    for (BadFileForm form : kBadFileForms) {
        SCOPED_TRACE(platform::testing::BadFileFormName(form));
        Put(kva, form, whole);
        const std::string before = Snapshot(kva);
        m_boxes->Clear();
        Start();
        const bool noFile = form == BadFileForm::Folder || form == BadFileForm::Pipe;
        if (noFile)
            EXPECT_EQ(BoxTexts(), std::vector<CString>{L"参数文件\\SystemCF\\Jobs\\vemla\\vemla.kva已损坏,"
                                                       L"工程暂用默认坐标系统参数,原文件未改动,请检查!"});
        else
            EXPECT_TRUE(BoxTexts().empty());
        // Cut in half, the file still holds its central meridian.
        korvel::CCoordSysParam defaults;
        m_frame->GetJobStore().DefaultCoordPar(defaults);
        EXPECT_EQ(m_frame->m_coordParam.szdCenter,
                  form == BadFileForm::CutInHalf ? 117.0 : defaults.szdCenter);
        EXPECT_EQ(m_frame->m_coordParam.szdDa, defaults.szdDa);
        Close();
        EXPECT_EQ(Snapshot(kva), before);
        EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(kva + ".bad")));
    }
}

// A job project file that is there but not whole (empty, random bytes, cut in half): read as far as it
// goes without a word, no copy kept aside, and the file left as it is by the close; a setting the surveyor
// changes writes it whole.
TEST_F(KorvelStartFiles, AProjectFileNotWholeIsReadAsFarAsItGoesAndLeftAsItIs) {
    const std::string kvs = "SystemCF/Jobs/vemla/vemla.kvs";
    m_frame->m_systemParam.nTimeZone = 2;
    m_frame->GetJobStore().SaveSystemPar(m_frame->m_systemParam);
    Close();
    const std::string whole = m_root.ReadFile(kvs);
    ASSERT_NE(whole.find("nTimeZone=2\r"), std::string::npos);
    for (BadFileForm form : {BadFileForm::Empty, BadFileForm::RandomBytes, BadFileForm::CutInHalf}) {
        SCOPED_TRACE(platform::testing::BadFileFormName(form));
        Put(kvs, form, whole);
        const std::string damaged = m_root.ReadFile(kvs);
        m_boxes->Clear();
        Start();
        EXPECT_TRUE(BoxTexts().empty());
        EXPECT_EQ(m_frame->m_systemParam.nTimeZone, form == BadFileForm::CutInHalf ? 2 : 8);
        Close();
        EXPECT_EQ(m_root.ReadFile(kvs), damaged);
        EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(kvs + ".bad")));
        Start();
        m_frame->m_systemParam.nSmoothSecond = 3;
        m_frame->GetJobStore().SaveSystemPar(m_frame->m_systemParam);
        Close();
        EXPECT_NE(m_root.ReadFile(kvs).find("[KVRecSave Par]"), std::string::npos);
        m_root.WriteFile(kvs, whole);
    }
}

// A number in the job's files that no field can mean (a projection scale that is infinite, not a number, 0
// or 1e12; letters where a number belongs) is reported with the file and the key when the job opens, and
// the job runs on the key's default instead of putting every point at infinity or the false origin.
TEST_F(KorvelStartFiles, NumbersNoFieldCanMeanAreReportedWithTheirFileAndKey) {
    const std::string kva = "SystemCF/Jobs/vemla/vemla.kva", kvs = "SystemCF/Jobs/vemla/vemla.kvs";
    Close();
    const std::string wholeKva = m_root.ReadFile(kva), wholeKvs = m_root.ReadFile(kvs);
    const auto with = [](std::string text, const std::string &key, const std::string &value) {
        const std::size_t at = text.find("\n" + key + "=") + key.size() + 2;
        text.replace(at, text.find('\r', at) - at, value);
        return text;
    };
    const struct {
        std::string file, whole, key, value;
        const wchar_t *line;
    } cases[] = {
        {kva, wholeKva, "szdTk", "1e999", L"szdTk=1e999 → 1\n"},
        {kva, wholeKva, "szdTk", "nan", L"szdTk=nan → 1\n"},
        {kva, wholeKva, "szdTk", "0", L"szdTk=0 → 1\n"},
        {kva, wholeKva, "szdTk", "1e12", L"szdTk=1e12 → 1\n"},
        {kvs, wholeKvs, "szdRoverAntH", "abc", L"szdRoverAntH=abc → 0\n"},
        {kvs, wholeKvs, "szdRoverAntH", "1e20", L"szdRoverAntH=1e20 → 0\n"},
        {kvs, wholeKvs, "nTimeZone", "99", L"nTimeZone=99 → 8\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key + "=" + c.value);
        m_root.WriteFile(c.file, with(c.whole, c.key, c.value));
        m_boxes->Clear();
        Start();
        const CString path =
            c.file == kva ? L"\\SystemCF\\Jobs\\vemla\\vemla.kva" : L"\\SystemCF\\Jobs\\vemla\\vemla.kvs";
        EXPECT_EQ(BoxTexts(), std::vector<CString>{FormatString(
                                  L"设置文件%s中的数值无效,已改用默认值:\n%s请检查!", path, c.line)});
        if (c.file == kva)
            EXPECT_EQ(m_frame->m_coordParam.szdTk, 1.0);
        else if (c.key == "nTimeZone")
            EXPECT_EQ(m_frame->m_systemParam.nTimeZone, 8);
        else
            EXPECT_EQ(m_frame->m_systemParam.szdRoverAntH, 0.0);
        Close();
        m_root.WriteFile(c.file, c.whole);
    }
}

// A coordinate system in the job's parameter file that no entry takes (an ellipsoid of semi-major axis 0 or
// in kilometres, an inverse flattening of 0, a central meridian of 1000, an origin latitude or a base
// latitude beyond the pole, a projection height of a million kilometres) is named with the file and the key
// when the job opens, and the job converts on the new job's ellipsoid and the key's default: before, the
// ellipsoid of 0 put every point at the grid's origin and the others projected beyond any map.
TEST_F(KorvelStartFiles, ACoordinateSystemNoEntryTakesIsNamedAndTheJobConvertsOnItsGrid) {
    const std::string kva = "SystemCF/Jobs/vemla/vemla.kva";
    Close();
    const std::string whole = m_root.ReadFile(kva);
    ASSERT_NE(whole.find("\nszdCenter=0.0000000000\r"), std::string::npos) << whole;
    const struct {
        const char *key, *value;
        const wchar_t *line;
    } cases[] = {
        {"szdDa", "0", L"szdDa=0 → 6378245\n"},
        {"szdDa", "6378.245", L"szdDa=6378.245 → 6378245\n"},
        {"szdDf", "0", L"szdDf=0 → 298.3\n"},
        {"szdCenter", "1000", L"szdCenter=1000 → 0\n"},
        {"szdTlon", "100", L"szdTlon=100 → 0\n"},
        {"szdProjectLat", "-90.5", L"ProjectLat=-90.5 → 0\n"},
        {"szdTHigh", "1e9", L"szdTHigh=1e9 → 0\n"},
        {"szdBaseLat", "95", L"szdBaseLat=95 → 0\n"},
        {"szdBaseLon", "-180.3", L"szdBaseLon=-180.3 → 0\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        std::string damaged = whole;
        const std::size_t at = damaged.find(std::string("\n") + c.key + "=") + std::strlen(c.key) + 2;
        damaged.replace(at, damaged.find('\r', at) - at, c.value);
        m_root.WriteFile(kva, damaged);
        m_boxes->Clear();
        Start();
        EXPECT_EQ(BoxTexts(),
                  std::vector<CString>{FormatString(L"设置文件%s中的数值无效,已改用默认值:\n%s请检查!",
                                                    L"\\SystemCF\\Jobs\\vemla\\vemla.kva", c.line)});
        // 23°30' N, 0°30' E typed into the coordinate conversion tool, to the plane. PROJ: echo "0.5 23.5"
        // | cs2cs +proj=longlat +a=6378245 +rf=298.3 +to +proj=tmerc +lon_0=0 +k=1 +x_0=500000 +a=6378245
        // +rf=298.3 gives 551071.8236 2600046.5294.
        std::array<double, 2> shown{};
        platform::testing::ModalDriver driver;
        driver.When(IDD_COORD_CONVERT_TOOL, [&](CDialog &dlg) {
            platform::testing::Click(dlg, IDC_CONV_IN_GEODETIC);
            platform::testing::Click(dlg, IDC_CONV_OUT_PLANE);
            const std::pair<UINT, const wchar_t *> typed[] = {
                {IDC_CONV_IN_1, L"23.3"}, {IDC_CONV_IN_2, L"0.3"}, {IDC_CONV_IN_3, L"0"}};
            for (const auto &[id, text] : typed)
                platform::testing::TypeText(dlg, id, text);
            platform::testing::Click(dlg, IDC_CONV_CONVERT);
            for (std::size_t i = 0; i < shown.size(); ++i) {
                CString text;
                dlg.GetDlgItemText(i == 0 ? IDC_CONV_OUT_1 : IDC_CONV_OUT_2, text);
                shown[i] = std::wcstod(text.GetString(), nullptr);
            }
            dlg.EndDialog(IDOK);
        });
        EXPECT_TRUE(Choose(ID_COORD_CONVERT));
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_NEAR(shown[0], 2600046.5294, 0.001);
        EXPECT_NEAR(shown[1], 551071.8236, 0.001);
        Close();
    }
    m_root.WriteFile(kva, whole);
}

// A choice of a settings dialog stored as a number that none of its choices has (the project file edited
// by hand or damaged) is reported when the job opens and the job runs on the key's default; the value
// just inside the choices is taken as it stands.
TEST_F(KorvelStartFiles, AChoiceNoDialogCanMakeIsReportedAndTheDefaultTaken) {
    const std::string kvs = "SystemCF/Jobs/vemla/vemla.kvs";
    Close();
    const std::string whole = m_root.ReadFile(kvs);
    const auto with = [&](const std::string &key, const std::string &value) {
        std::string text = whole;
        const std::size_t at = text.find("\n" + key + "=") + key.size() + 2;
        text.replace(at, text.find('\r', at) - at, value);
        return text;
    };
    using R = korvel::CSystemParam;
    const struct {
        std::string key, value;
        int R::*field;
        int taken; // the value the job runs on
        bool refused;
    } cases[] = {
        {"nSaveType", "9", &R::nSaveType, 0, true},
        {"nSaveType", "-1", &R::nSaveType, 0, true},
        {"nSaveType", "3", &R::nSaveType, 3, false},
        {"nAsCondition", "4", &R::nAsCondition, 0, true},
        {"nAsCondition", "3", &R::nAsCondition, 3, false},
        {"nAsMode", "2", &R::nAsMode, 0, true},
        {"nAntHgtType", "3", &R::nAntHgtType, 0, true},
        {"nAntHgtType", "2", &R::nAntHgtType, 2, false},
        {"nGAngle", "90", &R::nGAngle, 0, true},
        {"nGAngle", "89", &R::nGAngle, 89, false},
        {"nRadioFormat", "4", &R::nRadioFormat, 0, true},
        {"nFixLevel", "2", &R::nFixLevel, 0, true},
        {"nCodeSaveType", "-1", &R::nCodeSaveType, 0, true},
        {"nModuleType", "3", &R::nModuleType, 0, true},
        {"nPtType", "7", &R::nPtType, 5, true},
        {"nPtType", "6", &R::nPtType, 6, false},
        {"nPtIndex", "3", &R::nPtIndex, 0, true},
        {"nPort", "3", &R::nPort, 1, true},
        {"nComMode", "2", &R::nComMode, 0, true},
        {"nComBaud", "0", &R::nComBaud, 57600, true},
        {"nInputCom", "99999999999999999999", &R::nInputCom, 7, true},
        {"nCurveNihe", "101", &R::nCurveNihe, 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key + "=" + c.value);
        m_root.WriteFile(kvs, with(c.key, c.value));
        m_boxes->Clear();
        Start();
        std::vector<CString> expected;
        if (c.refused)
            expected.push_back(FormatString(
                L"设置文件%s中的数值无效,已改用默认值:\n%s请检查!",
                CString(L"\\SystemCF\\Jobs\\vemla\\vemla.kvs"),
                platform::FromUtf8(c.key + "=" + c.value + " → " + std::to_string(c.taken) + "\n")));
        EXPECT_EQ(BoxTexts(), expected);
        EXPECT_EQ(m_frame->m_systemParam.*c.field, c.taken);
        Close();
        m_root.WriteFile(kvs, whole);
    }
}

// A pipe in place of the system file does not hold the start: it is answered as a folder there is.
TEST_F(KorvelStartFiles, APipeInPlaceOfTheSystemFileIsAnsweredAsAFolderIs) {
    std::vector<CString> answers[2];
    for (BadFileForm form : {BadFileForm::Folder, BadFileForm::Pipe}) {
        Close();
        Put("SystemCF/kvsys.sys", form, std::string());
        m_boxes->Clear();
        Start();
        answers[form == BadFileForm::Pipe] = BoxTexts();
        EXPECT_EQ(m_frame->GetJobFolder(), CString(L"\\SystemCF\\Jobs\\vemla\\"));
    }
    EXPECT_FALSE(answers[0].empty());
    EXPECT_EQ(answers[1], answers[0]);
}

// "kvsys.sys" naming a job that is not there: a path that can be a job's is made anew and the surveyor
// told so; a path of bytes that are not code page 936 makes nothing, and the default job opens with the
// message and is what the file names after the close.
TEST_F(KorvelStartFiles, ASystemFileThatNamesNoJobThereSaysWhatHappened) {
    const struct {
        const char *what;
        std::string path;
        const wchar_t *message;
        const wchar_t *jobFolder;
    } cases[] = {
        {"a renamed job", "\\SystemCF\\Jobs\\gone\\gone.kvs",
         L"未找到工程\\SystemCF\\Jobs\\gone,已新建该工程!", L"\\SystemCF\\Jobs\\gone\\"},
        {"bytes not in code page 936", "\\SystemCF\\Jobs\\\xFF\xFF\\\xFF\xFF.kvs",
         L"kvsys.sys中的工程路径无法识别,已打开默认工程!", L"\\SystemCF\\Jobs\\vemla\\"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Close();
        std::filesystem::remove_all(m_root.HostPath("SystemCF/Jobs"));
        m_root.WriteFile("SystemCF/kvsys.sys",
                         "\r\n[System]\r\nszIniFile=" + c.path + "\r\nszDataFile=a.xyh\r\n");
        m_boxes->Clear();
        Start();
        EXPECT_EQ(BoxTexts(), std::vector<CString>{c.message});
        EXPECT_EQ(m_frame->GetJobFolder(), CString(c.jobFolder));
        Close();
        for (const auto &entry : std::filesystem::recursive_directory_iterator(m_root.Path()))
            EXPECT_EQ(entry.path().filename().string().find('?'), std::string::npos) << entry.path();
        m_boxes->Clear();
        Start();
        EXPECT_TRUE(BoxTexts().empty());
        EXPECT_EQ(m_frame->GetJobFolder(), CString(c.jobFolder));
    }
}

// A "kvsys.sys" that names no job (empty, random bytes, cut to 10 bytes): the default job opens and the
// surveyor is told, as Quarno tells of its "esystem.sys", so that no point goes into another job without a
// word.
TEST_F(KorvelStartFiles, ASystemFileThatNamesNoJobIsReportedAsDamaged) {
    const std::string whole = "\r\n[System]\r\nszIniFile=\\SystemCF\\Jobs\\line7\\line7.kvs\r\n";
    for (BadFileForm form : {BadFileForm::Empty, BadFileForm::RandomBytes, BadFileForm::CutInHalf}) {
        SCOPED_TRACE(platform::testing::BadFileFormName(form));
        Close();
        Put("SystemCF/kvsys.sys", form, whole.substr(0, 20));
        m_boxes->Clear();
        Start();
        EXPECT_EQ(BoxTexts(), std::vector<CString>{form == BadFileForm::Empty
                                                       ? L"kvsys.sys文件为空,已按默认设置打开默认工程!"
                                                       : L"kvsys.sys中的工程路径无法识别,已打开默认工程!"});
        EXPECT_EQ(m_frame->GetJobFolder(), CString(L"\\SystemCF\\Jobs\\vemla\\"));
    }
}

// A job whose project file is a folder or a pipe is damaged, not missing: it is said so with the file's
// name, the job runs on the default settings, and what is there is left as it is.
TEST_F(KorvelStartFiles, AProjectFileThatIsNoFileIsDamagedNotMissing) {
    const std::string kvs = "SystemCF/Jobs/vemla/vemla.kvs";
    for (BadFileForm form : {BadFileForm::Folder, BadFileForm::Pipe}) {
        SCOPED_TRACE(platform::testing::BadFileFormName(form));
        Close();
        Put(kvs, form, std::string());
        const std::string before = Snapshot(kvs);
        m_boxes->Clear();
        Start();
        EXPECT_EQ(BoxTexts(), std::vector<CString>{L"工程文件\\SystemCF\\Jobs\\vemla\\vemla.kvs已损坏,"
                                                   L"工程暂用默认设置,原文件未改动,请检查!"});
        EXPECT_EQ(m_frame->GetJobFolder(), CString(L"\\SystemCF\\Jobs\\vemla\\"));
        EXPECT_EQ(Snapshot(kvs), before);
    }
}

} // namespace

// "kvsys.sys" cut inside its point file name, or naming no point file, does not switch the job's points to
// files of other names: the name is reported, the job's own point file is used, and the close writes it.
TEST_F(KorvelStartFiles, APointFileNameThatNamesNoPointFileIsReportedAndTheJobsOwnIsUsed) {
    Close();
    const std::string system = "SystemCF/kvsys.sys";
    const std::string whole = m_root.ReadFile(system);
    const std::size_t name = whole.find("szDataFile=") + std::strlen("szDataFile=");
    ASSERT_EQ(whole.compare(name, 9, "vemla.xyh"), 0);
    const struct {
        const char *what;
        std::string bytes;
        const wchar_t *read;
    } cases[] = {
        {"cut after the base name", whole.substr(0, name + 5), L"vemla"},
        {"cut inside the extension", whole.substr(0, name + 7), L"vemla.x"},
        {"a path", whole.substr(0, name) + "..\\vemla.xyh\r\n", L"..\\vemla.xyh"},
        {"no base name", whole.substr(0, name) + ".xyh\r\n", L".xyh"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_root.WriteFile(system, c.bytes);
        m_boxes->Clear();
        Start();
        EXPECT_EQ(BoxTexts(),
                  std::vector<CString>{FormatString(
                      L"kvsys.sys中的点文件名\"%s\"无法识别,已改用工程的点文件%s!", c.read, L"vemla.xyh")});
        EXPECT_EQ(m_frame->GetPointFileName(), CString(L"vemla.xyh"));
        EXPECT_EQ(m_frame->GetJobStore().GetPointFilePath(),
                  CString(L"\\SystemCF\\Jobs\\vemla\\data\\vemla.xyh"));
        Close();
        EXPECT_NE(m_root.ReadFile(system).find("szDataFile=vemla.xyh\r\n"), std::string::npos);
    }
}

// "kvsys.sys" cut inside a line after its job path and point file name (the last names are lost): the job
// opens as named without a word, the last names take their defaults, and the close leaves the file as it is.
TEST_F(KorvelStartFiles, ASystemFileCutInsideALineIsReadAsFarAsItGoes) {
    Close();
    const std::string system = "SystemCF/kvsys.sys";
    const std::string whole = m_root.ReadFile(system);
    const std::size_t last = whole.find("szLastJName=");
    ASSERT_NE(last, std::string::npos);
    const std::string cut = whole.substr(0, last + 7);
    m_root.WriteFile(system, cut);
    m_boxes->Clear();
    Start();
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(m_frame->GetJobFolder(), CString(L"\\SystemCF\\Jobs\\vemla\\"));
    Close();
    EXPECT_EQ(m_root.ReadFile(system), cut);
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(system + ".bad")));
}

namespace {

// The bytes with the last letter of the key's name (on its own line) turned to the next one.
std::string WithKeyNameChanged(std::string bytes, const std::string &key) {
    const std::size_t at = bytes.find("\n" + key + "=");
    if (at == std::string::npos)
        return std::string();
    bytes[at + key.size()] = char(bytes[at + key.size()] + 1);
    return bytes;
}

// A key of each of the three files with its name changed by one byte (the time zone of a job whose surveyor
// set 9, the other keys as damage found them): the start names the file and the key with the value it
// took, reads every other key of the file (the time zone stays 9 unless it is the key), keeps no copy
// aside, and the close leaves the file as it is.
TEST_F(KorvelStartFiles, AKeyNameChangedByOneByteIsSaidAndTheFileLeftAsItIs) {
    const std::string sys = "SystemCF/kvsys.sys", kvs = "SystemCF/Jobs/vemla/vemla.kvs",
                      kva = "SystemCF/Jobs/vemla/vemla.kva";
    m_frame->m_systemParam.nTimeZone = 9;
    m_frame->m_systemParam.nSmoothSecond = 30;
    m_frame->GetJobStore().SaveSystemPar(m_frame->m_systemParam);
    Close();
    const struct {
        std::string file, key;
        const wchar_t *path, *named;
    } cases[] = {
        {sys, "szLastSaveName", L"\\SystemCF\\kvsys.sys", L"szLastSaveName"},
        {sys, "szLastZName", L"\\SystemCF\\kvsys.sys", L"szLastZName"},
        {sys, "szDataFile", L"\\SystemCF\\kvsys.sys", L"szDataFile"},
        {kvs, "nTimeZone", L"\\SystemCF\\Jobs\\vemla\\vemla.kvs", L"nTimeZone"},
        {kvs, "nSmoothSecond", L"\\SystemCF\\Jobs\\vemla\\vemla.kvs", L"nSmoothSecond"},
        {kvs, "dPDOPLimit", L"\\SystemCF\\Jobs\\vemla\\vemla.kvs", L"dPDOPLimit"},
        {kvs, "nAdjustAntType", L"\\SystemCF\\Jobs\\vemla\\vemla.kvs", L"nAdjustAntType"},
        {kvs, "szVersion", L"\\SystemCF\\Jobs\\vemla\\vemla.kvs", L"szVersion"},
        {kva, "szdCenter", L"\\SystemCF\\Jobs\\vemla\\vemla.kva", L"szdCenter"},
        // Read by the end of its name, as the lookup finds it.
        {kva, "szdProjectLat", L"\\SystemCF\\Jobs\\vemla\\vemla.kva", L"ProjectLat"},
        {kva, "szDatum", L"\\SystemCF\\Jobs\\vemla\\vemla.kva", L"szDatum"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file + " " + c.key);
        const std::string whole = m_root.ReadFile(c.file);
        const std::string damaged = WithKeyNameChanged(whole, c.key);
        ASSERT_FALSE(damaged.empty());
        m_root.WriteFile(c.file, damaged);
        m_boxes->Clear();
        Start();
        const std::vector<CString> shown = BoxTexts();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Find(FormatString(L"设置文件%s中以下设置的键名已损坏,已改用默认值:\n%s → ", c.path,
                                             c.named)),
                  0)
            << platform::ToUtf8(shown[0].GetString());
        EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(c.file + ".bad")));
        EXPECT_EQ(m_frame->m_systemParam.nTimeZone, c.key == "nTimeZone" ? 8 : 9);
        EXPECT_EQ(m_frame->m_systemParam.nSmoothSecond == 30, c.key != "nSmoothSecond");
        EXPECT_EQ(m_frame->GetJobFolder(), CString(L"\\SystemCF\\Jobs\\vemla\\"));
        Close();
        EXPECT_EQ(m_root.ReadFile(c.file), damaged);
        m_root.WriteFile(c.file, whole);
    }
}

// A key line the program does not write beside every key of a file ("Foo=1"), or a key with a blank before
// its name (" nTimeZone=9"), which the lookup finds by its name: the start reads every value of the file,
// says nothing and keeps no copy aside.
TEST_F(KorvelStartFiles, AnExtraKeyOrABlankBeforeAKeyNameIsHarmless) {
    const std::string sys = "SystemCF/kvsys.sys", kvs = "SystemCF/Jobs/vemla/vemla.kvs",
                      kva = "SystemCF/Jobs/vemla/vemla.kva";
    m_frame->m_systemParam.nTimeZone = 9;
    m_frame->GetJobStore().SaveSystemPar(m_frame->m_systemParam);
    m_frame->m_coordParam.szdCenter = 117.0;
    m_frame->GetJobStore().SaveCoordPar(m_frame->m_coordParam);
    Close();
    const struct {
        std::string file, line, replacement;
    } cases[] = {
        {sys, "[System]\r\n", "[System]\r\nFoo=1\r\n"},
        {kvs, "[General Par]\r\n", "[General Par]\r\nFoo=1\r\n"},
        {kvs, "\nnTimeZone=9\r\n", "\n nTimeZone=9\r\n"},
        {kva, "[Project Par]\r\n", "[Project Par]\r\nFoo=1\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file + ": " + c.replacement);
        const std::string whole = m_root.ReadFile(c.file);
        const std::string changed = platform::testing::WithReplaced(whole, c.line, c.replacement);
        ASSERT_FALSE(changed.empty());
        m_root.WriteFile(c.file, changed);
        m_boxes->Clear();
        Start();
        EXPECT_TRUE(BoxTexts().empty());
        EXPECT_FALSE(std::filesystem::exists(m_root.HostPath(c.file + ".bad")));
        EXPECT_EQ(m_frame->GetJobFolder(), CString(L"\\SystemCF\\Jobs\\vemla\\"));
        EXPECT_EQ(m_frame->m_systemParam.nTimeZone, 9);
        EXPECT_EQ(m_frame->m_coordParam.szdCenter, 117.0);
        Close();
        m_root.WriteFile(c.file, whole);
    }
}

// The job's files checked key by key: every key name of each file changed by one byte is said when the
// file is read; the same files with keys left out and nothing else, as a surveyor may write them, are read
// without a word.
TEST_F(KorvelStartFiles, EveryKeyNameOfTheJobFilesChangedByOneByteIsDamage) {
    Close();
    const std::string sys = m_root.ReadFile("SystemCF/kvsys.sys");
    const std::string kvs = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kvs");
    const std::string kva = m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kva");
    CJobStore store;
    store.SetProgramInfo(L"2009.01.06", L"\\SystemCF");
    store.SetProjectFiles(L"\\SystemCF\\Jobs\\vemla\\vemla.kva", L"\\SystemCF\\Jobs\\vemla\\vemla.kvs");
    store.SetSystemFilePath(L"\\SystemCF\\kvsys.sys");
    // Whole: read without a word (a damaged key name is said by the reader).
    const auto whole = [&](const std::string &file, const std::string &bytes) {
        m_boxes->Clear();
        if (file == "kvsys.sys") {
            m_root.WriteFile("SystemCF/kvsys.sys", bytes);
            CSystemFiles files;
            store.LoadSystem(files);
        } else if (file == "kvs") {
            m_root.WriteFile("SystemCF/Jobs/vemla/vemla.kvs", bytes);
            korvel::CSystemParam param;
            store.OpenSystemPar(param);
        } else {
            m_root.WriteFile("SystemCF/Jobs/vemla/vemla.kva", bytes);
            korvel::CCoordSysParam param;
            store.OpenCoordPar(param);
        }
        return m_boxes->Shown().empty();
    };
    for (const auto &[file, bytes] :
         {std::pair{std::string("kvsys.sys"), sys}, std::pair{std::string("kvs"), kvs},
          std::pair{std::string("kva"), kva}}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(whole(file, bytes));
        int keys = 0;
        for (std::size_t line = bytes.find('\n'); line != std::string::npos;
             line = bytes.find('\n', line + 1)) {
            const std::size_t equals = bytes.find('=', line), end = bytes.find('\r', line + 1);
            if (equals == std::string::npos || equals > end)
                continue;
            ++keys;
            const std::string key = bytes.substr(line + 1, equals - line - 1);
            EXPECT_FALSE(whole(file, WithKeyNameChanged(bytes, key))) << key;
        }
        EXPECT_GE(keys, 6);
    }
    // By hand, with fewer keys: the version, one key, and the last key that a whole file ends with.
    EXPECT_TRUE(whole("kvs",
                      "\r\n[Soft Version]\r\nszVersion=1\r\n\r\n\r\n[General Par]\r\nnTimeZone=9\r\n\r\n"
                      "[KVRecSave Par]\r\nszBeferName=\r\n"));
    EXPECT_TRUE(whole("kvsys.sys", "\r\n[System]\r\nszIniFile=\\SystemCF\\Jobs\\vemla\\vemla.kvs\r\n"));
}

// "kvsys.sys" cut inside the path of a job that is there (the file ending at each character of the path,
// or the path alone losing its end): the job opens when the path still names it; otherwise the path is said
// unknown and the default job opens. No job is ever made anew, and nothing is written into the job's
// folder or its parent.
TEST_F(KorvelStartFiles, AJobPathCutAtEveryCharacterNeverMakesANewJobInsideTheRealOne) {
    const std::string path = OpenJobLine7();
    const auto listing = [&] {
        std::vector<std::string> names;
        for (const auto &entry :
             std::filesystem::recursive_directory_iterator(m_root.HostPath("SystemCF/Jobs")))
            names.push_back(entry.path().lexically_relative(m_root.HostPath("SystemCF/Jobs")).string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = listing();
    for (std::size_t cut = 0; cut <= path.size(); ++cut) {
        for (bool restKept : {false, true}) {
            const std::string named = path.substr(0, cut);
            SCOPED_TRACE(named + (restKept ? " (the lines after it kept)" : " (the file ends there)"));
            m_root.WriteFile("SystemCF/kvsys.sys", "\r\n[System]\r\nszIniFile=" + named +
                                                       (restKept ? "\r\nszLastSaveName=0\r\n" : ""));
            m_boxes->Clear();
            Start();
            for (const CString &text : BoxTexts())
                EXPECT_LT(text.Find(L"已新建"), 0) << platform::ToUtf8(text.GetString());
            if (cut == path.size()) {
                EXPECT_EQ(m_frame->GetJobFolder(), CString(L"\\SystemCF\\Jobs\\line7\\"));
                EXPECT_EQ(m_frame->m_coordParam.szdCenter, 117.0);
                EXPECT_TRUE(BoxTexts().empty());
            } else {
                EXPECT_EQ(m_frame->GetJobFolder(), CString(L"\\SystemCF\\Jobs\\vemla\\"));
                EXPECT_EQ(BoxTexts(), std::vector<CString>{L"kvsys.sys中的工程路径无法识别,已打开默认工程!"});
            }
            Close();
            EXPECT_EQ(listing(), before);
        }
    }
}

// "kvsys.sys" naming a job that is there, with one byte of its path changed (in the project file's name, in
// the job's folder or a folder above it, in a separator): no job is made inside the real one, in "Jobs"
// itself or in a tree of its own. The start says that the path names no job and opens the default job
// with its own point file; nothing is written outside it, and the file names the default job from that
// start on.
TEST_F(KorvelStartFiles, AJobPathWithAnyByteChangedOpensTheDefaultJobAndWritesNothingElsewhere) {
    const std::string path = OpenJobLine7();
    const std::string whole = m_root.ReadFile("SystemCF/kvsys.sys");
    const std::string key = "szIniFile=";
    const std::size_t at0 = whole.find(key + path);
    ASSERT_NE(at0, std::string::npos);
    // Everything on the device root but the default job and the system file, which its start writes.
    const auto outsideDefaultJob = [&] {
        auto tree = platform::testing::TreeSnapshotOf(m_root, "");
        std::erase_if(tree, [](const auto &entry) {
            return entry.first.starts_with("SystemCF/Jobs/vemla") || entry.first == "SystemCF/kvsys.sys";
        });
        return tree;
    };
    const auto before = outsideDefaultJob();
    for (std::size_t at = 0; at < path.size(); ++at) {
        std::string damaged = whole;
        damaged[at0 + key.size() + at] = char(damaged[at0 + key.size() + at] + 1);
        SCOPED_TRACE("byte " + std::to_string(at) + ": " + damaged.substr(at0, key.size() + path.size()));
        m_root.WriteFile("SystemCF/kvsys.sys", damaged);
        m_boxes->Clear();
        Start();
        EXPECT_EQ(BoxTexts(), std::vector<CString>{L"kvsys.sys中的工程路径无法识别,已打开默认工程!"});
        EXPECT_EQ(m_frame->GetJobFolder(), CString(L"\\SystemCF\\Jobs\\vemla\\"));
        // Already at the start: a battery pulled before the close does not bring the damaged path back.
        const std::string system = m_root.ReadFile("SystemCF/kvsys.sys");
        EXPECT_NE(system.find("szIniFile=\\SystemCF\\Jobs\\vemla\\vemla.kvs\r\n"), std::string::npos);
        EXPECT_NE(system.find("szDataFile=vemla.xyh\r\n"), std::string::npos);
        Close();
        EXPECT_EQ(outsideDefaultJob(), before);
    }
    m_boxes->Clear();
    Start();
    EXPECT_TRUE(BoxTexts().empty());
}

// The stored-point list (".rec") edited by hand: a line whose x, y or h is not wholly one number a stored
// point can have is named when the job opens and not drawn; the lines written as the program writes them
// are taken, and the file is left as it was.
TEST_F(KorvelStartFiles, RecordListLinesWithoutAPositionAreNamedAndNotTaken) {
    const std::string rec = "SystemCF/Jobs/vemla/data/vemla.rec";
    Close();
    const struct {
        const char *line;
        bool taken;
    } lines[] = {
        {"P1,2500000.0000,500000.0000,50.0000,c1", true},
        {"P2,0x10,500000.0000,50.0000,c2", false},
        {"P3,2500000.0000,nan,50.0000,c3", false},
        {"P4,2500000.0000,500000.0000,inf,c4", false},
        {"P5,1e39,500000.0000,50.0000,c5", false},
        {"P6,4418O02.5,500000.0000,50.0000,c6", false},
        {"P7,,500000.0000,50.0000,c7", false},
        {"P8", false},
        {" P9 , 2500001.5 ,500002.2500, -3 , c9 ", true},
    };
    std::string bytes;
    std::vector<CString> taken;
    CString unread;
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        bytes += std::string(lines[i].line) + "\r\n";
        if (lines[i].taken)
            taken.push_back(FormatString(L"P%d", int(i) + 1));
        else
            unread += FormatString(unread.IsEmpty() ? L"%d" : L"、%d", int(i) + 1);
    }
    m_root.WriteFile(rec, bytes);
    m_boxes->Clear();
    Start();
    EXPECT_EQ(BoxTexts(), std::vector<CString>{FormatString(L"文件第%s行格式错误,未读入!", unread)});
    std::vector<CString> names;
    for (const auto &p : m_frame->GetRecordedPoints())
        names.push_back(p.strName);
    EXPECT_EQ(names, taken);
    ASSERT_EQ(m_frame->GetRecordedPoints().size(), 2u);
    EXPECT_DOUBLE_EQ(m_frame->GetRecordedPoints()[1].dX, 2500001.5);
    EXPECT_DOUBLE_EQ(m_frame->GetRecordedPoints()[1].dH, -3.0);
    EXPECT_EQ(m_frame->GetRecordedPoints()[1].strCode, CString(L"c9"));
    Close();
    EXPECT_EQ(m_root.ReadFile(rec), bytes);
}

// The stored-point list (".rec") with its lines ended by a line feed alone, as an editor on another system
// leaves them: each point keeps its code whole, as with CR LF.
TEST_F(KorvelStartFiles, RecordListLinesEndedByALineFeedAloneKeepTheirLastCharacter) {
    const std::string rec = "SystemCF/Jobs/vemla/data/vemla.rec";
    for (const char *end : {"\r\n", "\n"}) {
        SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF");
        Close();
        m_root.WriteFile(rec, std::string("P1,2500000.0000,500000.0000,50.0000,c1") + end +
                                  "P2,2500001.0000,500001.0000,51.0000,K" + end);
        m_boxes->Clear();
        Start();
        EXPECT_TRUE(BoxTexts().empty());
        std::vector<CString> codes;
        for (const auto &p : m_frame->GetRecordedPoints())
            codes.push_back(p.strName + L" " + p.strCode);
        EXPECT_EQ(codes, (std::vector<CString>{L"P1 c1", L"P2 K"}));
    }
}

} // namespace
