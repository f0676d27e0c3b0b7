// The result file output as the surveyor meets it: 文件输出 from Korvel's menu and tool bar, the dialog
// driven through its controls, the files it writes, and what it refuses: a target that is the source or a
// file of the job, an existing file the surveyor does not agree to replace, a write that cannot be done.
#include "KorvelProgramTest.h"
#include "ProjReference.h"
#include "ResultFixtures.h"
#include "common/ui/FileDialogFlavour.h"
#include "korvel/res/KorvelResource.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"
#include "platform/testing/ReferenceTool.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/MenuRoad.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using korvel_test::KorvelProgram;
using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;

// The device spelling of the folder that m_root knows as "SystemCF/Jobs/vemla/data/". Path()
// builds on this one, Data() and Exists() on the other; change them together, or the dialog writes
// where the checks do not look.
constexpr const wchar_t *DataFolder = L"\\SystemCF\\Jobs\\vemla\\data\\";

using korvel_test::ResultFixture;

// Tests act through the real controls of the dialog and judge by two traces: the message boxes
// collected in m_boxes and the bytes of the files under m_root.
class ResultOutputProgram : public KorvelProgram {
protected:
    void SetUp() override {
        KorvelProgram::SetUp();
        // Both fixtures share the stem line7 because formats 7 and 8 are fed from the .blh beside
        // the source, although the dialog is given the .xyh.
        m_root.WriteFile("SystemCF/Jobs/vemla/data/line7.xyh", ResultFixture("job.xyh"));
        m_root.WriteFile("SystemCF/Jobs/vemla/data/line7.blh", ResultFixture("job.blh"));
    }
    // One conversion in the open dialog: the paths typed, the format chosen, 转换 pressed.
    static void Convert(CDialog &dlg, const CString &source, int format, const CString &result) {
        TypeText(dlg, IDC_RESULT_SOURCE_PATH, source);
        platform::testing::ChooseItem(dlg, IDC_RESULT_FORMAT, format);
        // The target has to be typed after the format is chosen, as choosing a format rewrites the
        // extension. Typed earlier, "vemla.xyh" would turn into "vemla.dat" under format 9 and the
        // refusal of the job's own file would not be reached.
        TypeText(dlg, IDC_RESULT_TARGET_PATH, result);
        Click(dlg, IDC_RESULT_CONVERT);
    }
    // 工程 → 文件输出 from the command bar's menus.
    bool OpenDialog() {
        // The dialog is modal, so its script must already be registered with a ModalDriver when
        // this is called.
        return menu_road::ChooseFromMenu(*m_frame, m_frame->GetCommandBar(), IDR_MAINFRAME, ID_RESULT_OUTPUT);
    }
    // The dialog opened from the menu, the script run in it, the dialog closed with 退出.
    void WithDialog(const std::function<void(CDialog &)> &script) {
        ModalDriver driver;
        driver.When(IDD_RESULT_OUTPUT, [&](CDialog &dlg) {
            script(dlg);
            Click(dlg, IDCANCEL);
        });
        // A failed ASSERT here leaves only this helper, not the calling test, which goes on to its
        // own checks.
        ASSERT_TRUE(OpenDialog());
        // An exact list: a second dialog opened by a script would fail here. Message boxes do not
        // count, they are collected in m_boxes.
        ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_RESULT_OUTPUT});
        EXPECT_TRUE(driver.LeftOpen().empty());
    }
    // The texts come in the order shown, and most tests compare the whole list, so an extra box
    // fails as surely as a missing one.
    std::vector<CString> Texts() const {
        std::vector<CString> texts;
        for (const auto &box : m_boxes->Shown())
            texts.push_back(box.text);
        return texts;
    }
    std::string Data(const char *name) const {
        return m_root.ReadFile(std::string("SystemCF/Jobs/vemla/data/") + name);
    }
    bool Exists(const char *name) const {
        // Asks the host file system, so that a file left behind empty still counts as existing.
        return std::filesystem::exists(m_root.HostPath(std::string("SystemCF/Jobs/vemla/data/") + name));
    }
    static CString Path(const wchar_t *name) { return CString(DataFolder) + name; }
};

TEST_F(ResultOutputProgram, EveryFormatFromTheMenuWritesItsFileAndSaysSo) {
    // Format 3 is left out, as its rows depend on the job's coordinate system and have the next
    // test to themselves. Formats sharing an extension get different names (r4.dat and r9.dat), or
    // the later one would meet the earlier file and bring up the overwrite question.
    const struct {
        int format;
        const wchar_t *name;
        const char *expected;
    } cases[] = {
        {0, L"r.dhd", "zu.dhd"},         {1, L"r.tow", "tower.tow"},    {2, L"r.swd", "siwei.swd"},
        {4, L"r4.dat", "terrain.dat"},   {5, L"r5.csv", "xlcad.csv"},   {6, L"r6.txt", "siwei.txt"},
        {7, L"r.kml", "google.kml"},     {8, L"r8.txt", "guoke.txt"},   {9, L"r9.dat", "all.dat"},
        {10, L"r10.txt", "sibeida.txt"}, {11, L"r.dxf", "points.dxf"},  {12, L"r12.txt", "weiyuan.txt"},
        {13, L"r13.txt", "mileage.txt"}, {14, L"r14.txt", "baihe.txt"},
    };
    // All conversions run in one opening of the dialog, so anything carried over from one format
    // to the next would show in the files.
    WithDialog([&](CDialog &dlg) {
        for (const auto &c : cases)
            Convert(dlg, Path(L"line7.xyh"), c.format, Path(c.name));
    });
    std::vector<CString> expected;
    for (const auto &c : cases) {
        std::string name = platform::ToGbk(c.name);
        EXPECT_EQ(Data(name.c_str()), ResultFixture(c.expected)) << name;
        expected.push_back(L"转换成功!\n\n成果文件名为:\n" + Path(c.name));
    }
    EXPECT_EQ(Texts(), expected);
}

TEST_F(ResultOutputProgram, HaizhiRowsCarryTheJobsGeodeticPositionAsProjFindsIt) {
    // A transverse Mercator job on WGS84, central meridian 114° E, 500 km false easting.
    m_frame->m_coordParam.szdDa = 6378137.0;
    // This field takes the inverse flattening (about 298.257), not the flattening itself.
    m_frame->m_coordParam.szdDf = 298.257223563;
    m_frame->m_coordParam.nTouYin = 0;
    m_frame->m_coordParam.szdCenter = 114.0;
    m_frame->m_coordParam.szlTx = 0;
    // In the job's axes y is east, so this false easting matches +x_0=500000 in the PROJ command
    // below.
    m_frame->m_coordParam.szlTy = 500000;
    m_frame->m_coordParam.szdTk = 1.0;
    m_frame->m_coordParam.nDifang = 0;
    m_frame->m_coordParam.nSevenPar = 0;
    // Must follow the assignments above, so that the conversion works with these values.
    m_frame->ApplyCoordSysParams();
    WithDialog([&](CDialog &dlg) { Convert(dlg, Path(L"line7.xyh"), 3, Path(L"hz.csv")); });
    std::istringstream lines(Data("hz.csv"));
    std::string header, row;
    // The first line is the header and is read only to get past it; the second is the row of H1.
    std::getline(lines, header);
    std::getline(lines, row);
    double lat = 0, lon = 0, h = 0;
    ASSERT_EQ(
        std::sscanf(row.c_str(), "H1,%lf,%lf,%lf,11,1.20,2009-01-06 08:08:00,,,0.011,0.021,", &lat, &lon, &h),
        3)
        << row;
    double refLon = 0, refLat = 0;
    // PROJ takes east before north and answers longitude before latitude, hence the order of the
    // two results. Both sides use the same ellipsoid, so no datum shift enters the comparison.
    ASSERT_TRUE(
        korvel_test::RunProj("echo '512370 3378930' | cs2cs -f %.9f +proj=tmerc +lat_0=0 +lon_0=114 +k=1 "
                             "+x_0=500000 +y_0=0 +ellps=WGS84 +units=m +no_defs +to +proj=longlat "
                             "+ellps=WGS84 +no_defs",
                             &refLon, &refLat));
    // 2e-8 of a degree is about 2 mm on the ground (111 km × 2e-8).
    EXPECT_NEAR(lat, refLat, 2e-8);
    EXPECT_NEAR(lon, refLon, 2e-8);
    EXPECT_DOUBLE_EQ(h, 47.5);
}

TEST_F(ResultOutputProgram, TheToolBarButtonOpensItAndTheFileButtonsUseTheFileDialogs) {
    ModalDriver driver;
    // Each click on a file button opens a nested modal dialog, which its own script below fills
    // and closes before the next click runs. No format is chosen, so the conversion uses the one
    // the dialog starts with, zu.
    driver.When(IDD_RESULT_OUTPUT, [&](CDialog &dlg) {
        Click(dlg, IDC_RESULT_SOURCE);
        Click(dlg, IDC_RESULT_TARGET);
        Click(dlg, IDC_RESULT_CONVERT);
        Click(dlg, IDCANCEL);
    });
    driver.When(common::IDD_FILE_OPEN, [](CDialog &open) {
        TypeText(open, common::KorvelFileDialogs().openPathEdit, Path(L"line7.xyh"));
        Click(open, IDOK);
    });
    driver.When(common::IDD_FILE_SAVE, [](CDialog &save) {
        TypeText(save, common::KorvelFileDialogs().saveNameEdit, L"office");
        Click(save, IDOK);
    });
    ASSERT_TRUE(m_frame->GetCommandBar().ClickButton(ID_RESULT_OUTPUT));
    EXPECT_EQ(driver.Opened(),
              (std::vector<UINT>{IDD_RESULT_OUTPUT, common::IDD_FILE_OPEN, common::IDD_FILE_SAVE}));
    // The save dialog gives the zu pattern's extension; the zu row lands there.
    EXPECT_EQ(Data("office.dhd"), ResultFixture("zu.dhd"));
}

TEST_F(ResultOutputProgram, ChangingTheFormatChangesTheResultExtension) {
    WithDialog([&](CDialog &dlg) {
        CString shown;
        // Each row picks a format other than the one before it, so the selection really changes.
        // The row "x" covers a text without a dot: none of it is kept and the bare extension takes
        // its place.
        const struct {
            const wchar_t *typed;
            int format;
            const wchar_t *after;
        } cases[] = {{L"\\a\\r.dhd", 1, L"\\a\\r.tow"},
                     {L"\\a\\r.tow", 7, L"\\a\\r.kml"},
                     {L"x", 11, L"dxf"},
                     {L"\\a\\r.kml", 13, L"\\a\\r.txt"}};
        for (const auto &c : cases) {
            // Typed before the choice, the reverse of Convert(), because here the rewriting by the
            // choice is what is tested.
            TypeText(dlg, IDC_RESULT_TARGET_PATH, c.typed);
            platform::testing::ChooseItem(dlg, IDC_RESULT_FORMAT, c.format);
            dlg.GetDlgItemText(IDC_RESULT_TARGET_PATH, shown);
            EXPECT_EQ(shown, CString(c.after)) << c.typed;
        }
    });
}

TEST_F(ResultOutputProgram, TargetsThatWouldDestroyJobDataAreRefusedAndNothingIsWritten) {
    m_root.WriteFile("SystemCF/Jobs/vemla/vemla.lib", "4,P1,1,2,3,c\r\n");
    const std::string before = Data("line7.xyh");
    const CString refused = L"成果文件不能是源文件或当前工程的文件,请重新选择成果文件!";
    // LINE7.XYH shows that the comparison ignores case, and line7.blh that the record file behind
    // the source is protected too. The missing source gives two messages: format 9 fails on
    // opening the .xyh, format 7 on the absent .blh.
    const struct {
        const wchar_t *source;
        int format;
        CString target;
        CString message;
    } cases[] = {
        {L"", 0, Path(L"r.dhd"), L"请打开源文件!"},
        {L"line7.xyh", 0, L"", L"请打开成果文件!"},
        {L"line7.xyh", 9, Path(L"LINE7.XYH"), refused},
        {L"line7.xyh", 7, Path(L"line7.blh"), refused},
        {L"line7.xyh", 9, Path(L"vemla.xyh"), refused},
        {L"line7.xyh", 9, Path(L"vemla.blh"), refused},
        {L"line7.xyh", 9, L"\\SystemCF\\Jobs\\vemla\\vemla.lib", refused},
        {L"nothere.xyh", 9, Path(L"r.dat"), L"打开文件错误!"},
        {L"nothere.xyh", 7, Path(L"r.kml"), L"对应源文件的blh文件不存在,请检查!"},
        {L"line7.xyh", 9, L"\\SystemCF\\Jobs\\vemla\\nofolder\\r.dat", L"新建成果文件失败!"},
    };
    WithDialog([&](CDialog &dlg) {
        // An empty source is typed as it is; passed through Path() it would become the data folder
        // and no longer test the empty field.
        for (const auto &c : cases)
            Convert(dlg, *c.source ? Path(c.source) : CString(), c.format, c.target);
    });
    std::vector<CString> expected;
    // One message per row: a refused target that exists, such as LINE7.XYH, is turned down without
    // the overwrite question being asked first.
    for (const auto &c : cases)
        expected.push_back(c.message);
    EXPECT_EQ(Texts(), expected);
    EXPECT_EQ(Data("line7.xyh"), before);
    EXPECT_EQ(Data("line7.blh"), ResultFixture("job.blh"));
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/vemla.lib"), "4,P1,1,2,3,c\r\n");
    // A source that cannot be read must not leave an empty result file behind.
    EXPECT_FALSE(Exists("r.dat"));
    EXPECT_FALSE(Exists("r.kml"));
}

TEST_F(ResultOutputProgram, AnExistingFileIsReplacedOnlyWhenTheSurveyorAgrees) {
    m_root.WriteFile("SystemCF/Jobs/vemla/data/old.dat", "the surveyor's own file\r\n");
    // Answers are used in the order queued: the first overwrite question is declined, the second
    // agreed to.
    m_boxes->Answer(IDCANCEL);
    m_boxes->Answer(IDOK);
    WithDialog([&](CDialog &dlg) {
        Convert(dlg, Path(L"line7.xyh"), 9, Path(L"old.dat"));
        // Checked inside the script, between the two attempts, because the second one replaces the
        // file.
        EXPECT_EQ(Data("old.dat"), "the surveyor's own file\r\n");
        // The paths and the format are still in the controls, so pressing the button again repeats
        // the same conversion.
        Click(dlg, IDC_RESULT_CONVERT);
    });
    EXPECT_EQ(Data("old.dat"), ResultFixture("all.dat"));
    const std::vector<CString> texts = Texts();
    // Two questions and a single success message: the declined attempt ends without a further box.
    // The ASSERT also guards the indexing below.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], common::KorvelFileDialogs().overwriteText);
    EXPECT_EQ(texts[1], common::KorvelFileDialogs().overwriteText);
    EXPECT_EQ(texts[2], L"转换成功!\n\n成果文件名为:\n" + Path(L"old.dat"));
}

TEST_F(ResultOutputProgram, NoPointOfTheFormatWritesNothingAndLeavesAnOldFileAlone) {
    // Only terrain and reference points: no zu valid point.
    std::string onlyOthers;
    std::istringstream lines(ResultFixture("job.xyh"));
    // getline removes only the line feed, so a carriage return stays in the line and adding "\n"
    // restores the original line end.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("T1,", 0) == 0 || line.rfind("R1,", 0) == 0)
            onlyOthers += line + "\n";
    m_root.WriteFile("SystemCF/Jobs/vemla/data/others.xyh", onlyOthers);
    // Reading stops at the first empty line, so the T1 line after it is not seen. The file counts
    // as having no data at all, a different message from having no point of the format.
    m_root.WriteFile("SystemCF/Jobs/vemla/data/empty.xyh", "\r\nT1,1,2,3\r\n");
    m_root.WriteFile("SystemCF/Jobs/vemla/data/old.dhd", "kept\r\n");
    // Ready to agree should a question come. The expected texts contain none, so the lack of
    // matching points is found before replacing old.dhd is even considered.
    m_boxes->Answer(IDOK);
    WithDialog([&](CDialog &dlg) {
        Convert(dlg, Path(L"others.xyh"), 0, Path(L"old.dhd"));
        Convert(dlg, Path(L"others.xyh"), 0, Path(L"new.dhd"));
        Convert(dlg, Path(L"empty.xyh"), 9, Path(L"new.dat"));
    });
    EXPECT_EQ(Texts(), (std::vector<CString>{L"源文件中无对应类型数据!", L"源文件中无对应类型数据!",
                                             L"源文件中无数据!"}));
    EXPECT_EQ(Data("old.dhd"), "kept\r\n");
    EXPECT_FALSE(Exists("new.dhd"));
    EXPECT_FALSE(Exists("new.dat"));
}

// A point file from elsewhere, its names written with the characters the storage dialogs turn: the
// all-points rows that Python's csv reads keep five fields, and the names come out as the dialogs would
// have kept them ('"' and ',' full-width, blanks kept).
TEST_F(ResultOutputProgram, NamesOfAPointFileFromElsewhereStayOneFieldOfTheResultRows) {
    // Only the first two names change, which is the 2 in the message expected below. The blank in
    // "A 1" and the comma of "T，3", already full-width, are left alone and not counted.
    const struct {
        const char *name, *kept; // UTF-8
    } odd[] = {{"\"T2", "＂T2"}, {"a\"b", "a＂b"}, {"A 1", "A 1"}, {"界址点", "界址点"}, {"T，3", "T，3"}};
    std::string file;
    std::istringstream lines(ResultFixture("job.xyh"));
    std::size_t row = 0;
    // Takes the first five fixture lines and swaps the name in front of the first comma, keeping
    // the other fields. The names are turned from UTF-8 into GBK, the code page of point files.
    for (std::string line; std::getline(lines, line) && row < std::size(odd); ++row)
        file += platform::ToGbk(platform::FromUtf8(odd[row].name)) + line.substr(line.find(',')) + "\n";
    m_root.WriteFile("SystemCF/Jobs/vemla/data/odd.xyh", file);
    WithDialog([&](CDialog &dlg) { Convert(dlg, Path(L"odd.xyh"), 9, Path(L"odd.dat")); });
    EXPECT_EQ(Texts(), (std::vector<CString>{
                           L"转换成功!\n\n成果文件名为:\n" + Path(L"odd.dat"),
                           L"有2个点名、编码或文字含有逗号、引号或空格，已改为全角逗号、全角引号或下划线!"}));
    // The checks that need no Python stand above this line, so they run even where it is missing.
    if (!korvel_test::HaveCommand("/usr/bin/python3 --version"))
        SUITE_REFERENCE_MISSING("python3 is missing");
    const std::string rows =
        korvel_test::RunCommand("/usr/bin/python3 '" SUITE_SOURCE_DIR "/tests/korvel_program/csv_rows.py' '" +
                                m_root.HostPath("SystemCF/Jobs/vemla/data/odd.dat").string() + "'");
    std::istringstream read(rows);
    row = 0;
    for (std::string line; std::getline(read, line); ++row) {
        ASSERT_LT(row, std::size(odd)) << rows;
        // The script's lines start with the field count, a blank and the first field up to '|'.
        // Five fields are name, remark, y, x and h; a half-width comma or stray quote in a name
        // would upset the count.
        EXPECT_EQ(line.substr(0, line.find('|')), std::string("5 ") + odd[row].kept) << line;
    }
    EXPECT_EQ(row, std::size(odd)) << rows;
}

// One name, one treatment in every output of the job: a point named Q"1 in the source files (a point file
// and its record file from elsewhere) is Q＂1 in the all-points rows (Python's csv), in the drawing's
// label and in the Google Earth placemark (Python's XML reader), and each conversion says it turned it.
TEST_F(ResultOutputProgram, ANameFromElsewhereIsWrittenAlikeInEveryOutput) {
    // Renames the first data line only, passing over the "Rem " lines of the record file.
    // Searching the bytes for a comma works in GBK, whose second bytes start at 0x40, above the
    // comma's 0x2C.
    auto renameFirst = [](const std::string &bytes) {
        std::string out;
        std::istringstream lines(bytes);
        bool renamed = false;
        for (std::string line; std::getline(lines, line);) {
            if (!renamed && line.rfind("Rem ", 0) != 0 && line.find(',') != std::string::npos) {
                line = "Q\"1" + line.substr(line.find(','));
                renamed = true;
            }
            out += line + "\n";
        }
        return out;
    };
    m_root.WriteFile("SystemCF/Jobs/vemla/data/q.xyh", renameFirst(ResultFixture("job.xyh")));
    // The KML is made from this record file, the other two results from the point file, so both
    // must carry the odd name.
    m_root.WriteFile("SystemCF/Jobs/vemla/data/q.blh", renameFirst(ResultFixture("job.blh")));
    WithDialog([&](CDialog &dlg) {
        Convert(dlg, Path(L"q.xyh"), 9, Path(L"q.dat"));
        Convert(dlg, Path(L"q.xyh"), 11, Path(L"q.dxf"));
        Convert(dlg, Path(L"q.xyh"), 7, Path(L"q.kml"));
    });
    const CString turned = L"有1个点名、编码或文字含有逗号、引号或空格，已改为全角逗号、全角引号或下划线!";
    EXPECT_EQ(Texts(), (std::vector<CString>{L"转换成功!\n\n成果文件名为:\n" + Path(L"q.dat"), turned,
                                             L"转换成功!\n\n成果文件名为:\n" + Path(L"q.dxf"), turned,
                                             L"转换成功!\n\n成果文件名为:\n" + Path(L"q.kml"), turned}));
    const std::string kept = platform::ToGbk(CString(L"Q＂1"));
    const std::string dxf = Data("q.dxf");
    // The line ends around the name require the label to be a whole line of the DXF, not part of a
    // longer text.
    EXPECT_NE(dxf.find("\n" + kept + "\r\n"), std::string::npos);
    EXPECT_EQ(dxf.find("Q\"1"), std::string::npos);
    if (!korvel_test::HaveCommand("/usr/bin/python3 --version"))
        SUITE_REFERENCE_MISSING("python3 is missing");
    const std::string rows =
        korvel_test::RunCommand("/usr/bin/python3 '" SUITE_SOURCE_DIR "/tests/korvel_program/csv_rows.py' '" +
                                m_root.HostPath("SystemCF/Jobs/vemla/data/q.dat").string() + "'");
    EXPECT_EQ(rows.substr(0, rows.find('|')), "5 Q＂1") << rows;
    // ElementTree puts the namespace in front of each tag, so the search needs the full KML 2.1
    // form.
    const std::string names = korvel_test::RunCommand(
        "/usr/bin/python3 -c 'import sys, xml.etree.ElementTree as E; "
        "[print(n.text) for n in "
        "E.parse(sys.argv[1]).getroot().iter(\"{http://earth.google.com/kml/2.1}name\")]' '" +
        m_root.HostPath("SystemCF/Jobs/vemla/data/q.kml").string() + "'");
    // The first name element has no text and prints as None; the placemark's name is second. The
    // inner find stops at the newline after None (position 4), the outer one at the end of the
    // second line.
    EXPECT_EQ(names.substr(0, names.find("\n", names.find("\n") + 1)), "None\nQ＂1") << names;
}

} // namespace

// The storage card: its choice shows only while the card is in; 'SD Card' roots the result-file dialog on
// the card and the file lands there, 'Flash Disk' takes the dialog back to the job's data folder.
TEST_F(ResultOutputProgram, TheStorageCardChoiceShowsWhileTheCardIsInAndTheFileLandsOnIt) {
    // The round without the card must come first, since the card's folder stays in place once it
    // is written.
    for (const bool card : {false, true}) {
        SCOPED_TRACE(card);
        // The presence of this folder under the root is what makes the card count as inserted.
        if (card)
            m_root.WriteFile("SD-MMC Card/readme.txt", "card\r\n");
        std::vector<CString> folders;
        bool flashShown = false, cardShown = false;
        ModalDriver driver;
        driver.When(IDD_RESULT_OUTPUT, [&](CDialog &dlg) {
            flashShown = dlg.GetDlgItem(IDC_RESULT_FLASH_DISK)->IsWindowVisible() != FALSE;
            cardShown = dlg.GetDlgItem(IDC_RESULT_SD_CARD)->IsWindowVisible() != FALSE;
            if (card) {
                TypeText(dlg, IDC_RESULT_SOURCE_PATH, Path(L"line7.xyh"));
                Click(dlg, IDC_RESULT_SD_CARD);
                Click(dlg, IDC_RESULT_TARGET);
                Click(dlg, IDC_RESULT_CONVERT);
                // Back to the job's folder after the conversion; the target dialog is opened again
                // only to read its folder and is then cancelled.
                Click(dlg, IDC_RESULT_FLASH_DISK);
                Click(dlg, IDC_RESULT_TARGET);
            }
            Click(dlg, IDCANCEL);
        });
        // Two scripts for the same dialog, used one per opening in this order. The loop variable
        // is captured by value because it is gone by the time the script runs.
        for (const bool first : {true, false})
            driver.When(common::IDD_FILE_SAVE, [&, first](CDialog &save) {
                CString folder;
                save.GetDlgItemText(int(common::KorvelFileDialogs().savePathEdit), folder);
                folders.push_back(folder);
                if (first)
                    TypeText(save, common::KorvelFileDialogs().saveNameEdit, L"office");
                Click(save, first ? IDOK : IDCANCEL);
            });
        ASSERT_TRUE(OpenDialog());
        EXPECT_TRUE(driver.LeftOpen().empty());
        EXPECT_EQ(flashShown, card);
        EXPECT_EQ(cardShown, card);
        // Without the card no save dialog was opened, so there are no folders or file to check.
        if (!card)
            continue;
        ASSERT_EQ(folders.size(), 2u);
        // Only the beginning is compared, 12 characters for the card's root and 25 for the data
        // folder, so whatever follows it does not matter.
        EXPECT_EQ(folders[0].Left(12), CString(L"\\SD-MMC Card")) << folders[0].GetString();
        EXPECT_EQ(folders[1].Left(25), CString(L"\\SystemCF\\Jobs\\vemla\\data")) << folders[1].GetString();
        EXPECT_EQ(m_root.ReadFile("SD-MMC Card/office.dhd"), ResultFixture("zu.dhd"));
    }
}
