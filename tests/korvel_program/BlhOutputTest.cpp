// The geodetic results as a dBASE table: the job's record file against a table typed from the layout,
// the cases the layout names (IDs, packed degrees, cut names, save time, empty tables), the result-name
// rules, the table as a level-7 reader sees it, and BLH输出 from Korvel's menu through its file dialogs.
#include "KorvelProgramTest.h"
#include "ResultFixtures.h"
#include "common/ui/FileDialogFlavour.h"
#include "korvel/job/BlhDbf.h"
#include "korvel/job/KorvelPostProcess.h"
#include "korvel/res/KorvelResource.h"
#include "platform/CodePage.h"
#include "platform/testing/ReferenceTool.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {
namespace blh_output_test {

using platform::testing::Click;
using platform::testing::TypeText;

std::string Fixture(const char *name) {
    return korvel_test::ResultFixture(name);
}

std::vector<CString> Lines(const std::string &bytes) {
    return korvel::RecordFileLines(platform::FromGbk(bytes));
}

TEST(BlhDbf, TheJobsRecordFileGivesTheTypedTable) {
    const std::vector<korvel::BlhPoint> points = korvel::ReadBlhPoints(Lines(Fixture("job.blh")));
    ASSERT_EQ(points.size(), 2u); // the two "Rem" lines have no second and third field
    EXPECT_EQ(korvel::WriteBlhDbf(points), Fixture("geodetic.dbf"));
}

TEST(BlhDbf, FieldsFollowTheLayoutsRules) {
    // Packed degrees: 22.3000000000 is 22.5°; 30.1234567890 is 30° 12' 34.56789"; west keeps its sign.
    EXPECT_DOUBLE_EQ(korvel::DmsTextToDegrees(L"22.3000000000"), 22.5);
    EXPECT_DOUBLE_EQ(korvel::DmsTextToDegrees(L"30.1234567890"), 12 / 60.0 + 34.56789 / 3600.0 + 30);
    EXPECT_DOUBLE_EQ(korvel::DmsTextToDegrees(L"-114.2015"), -114.3375);
    EXPECT_DOUBLE_EQ(korvel::DmsTextToDegrees(L"114.2"), 114.0); // one digit of minutes: none taken
    EXPECT_DOUBLE_EQ(korvel::DmsTextToDegrees(L"45"), 0.75);     // no point: degrees 0, "45" the minutes

    std::vector<korvel::BlhPoint> points(300);
    points[0] = {L"测点一二三四五六", 22.5, 114.25, 1.5, L"2009-01-06 08:05:09"};
    const std::string table = korvel::WriteBlhDbf(points);
    ASSERT_EQ(table.size(), 456u + 108u * 300u);
    const std::string first = table.substr(453, 108);
    EXPECT_EQ(first.substr(0, 5), std::string("\x20\x80\x00\x00\x01", 5));
    EXPECT_EQ(first.substr(5, 10), platform::ToGbk(L"测点一二三")); // the first 10 bytes of the name
    EXPECT_EQ(first.substr(15, 15), "22.500000      ");
    EXPECT_EQ(first.substr(30, 15), "114.250000     ");
    EXPECT_EQ(first.substr(45, 22), std::string(22, '\0'));
    EXPECT_EQ(first.substr(67, 4), "1   ");
    EXPECT_EQ(first.substr(71, 15), "1.500          ");
    EXPECT_EQ(first.substr(86, 22), "2009-01-06 08:05:09   ");
    EXPECT_EQ(table.substr(453 + 108 * 299 + 1, 4), std::string("\x80\x00\x01\x2C", 4)); // the 300th ID
    // A name whose 10th byte would be half a character is cut before it.
    EXPECT_EQ(korvel::WriteBlhDbf({{L"A测点一二三", 0, 0, 0, L""}}).substr(453 + 5, 10),
              platform::ToGbk(L"A测点一二") + " ");

    // Only the header lines: no record, 456 bytes.
    const std::string empty = korvel::WriteBlhDbf(korvel::ReadBlhPoints(
        Lines("Rem Version      Lumvex2.0 Ver: 2009.01.06\r\nRem BaseStation  30.1 114.2 35.000\r\n")));
    EXPECT_EQ(empty.size(), 456u);
    EXPECT_EQ(empty.substr(453), "\x20\x1A\x0F");
}

// The table BLH输出 makes a line at a time is the table of the points read from the same lines: names cut
// at a whole character, blanks around fields, a west longitude, a missing height, lines without a latitude.
TEST(BlhDbf, ALineAtATimeGivesTheTableOfThePointsRead) {
    const std::vector<CString> lines = {
        L"Rem Version      Lumvex2.0 Ver: 2009.01.06",
        L"测点一二三四五六, 30.1234567890 ,-114.2015,1.5,DG,1.8,10,0.01,0.02,09,1.50,08:05:09,2009-01-06,0",
        L"A测点一二三,22.3000000000,114.2,,DG,1.8,10,0.01,0.02,09,1.50, 23:59:59 , 2026-12-15 ,0",
        L"P3,,114.2015,12.0",
        L"P4,45,7",
    };
    korvel::BlhDbfTable table;
    for (const CString &line : lines)
        table.AddLine(line.str());
    ASSERT_EQ(table.Count(), 3u);
    EXPECT_EQ(table.Header() + table.Records() + std::string(korvel::BlhDbfTable::Trailer()),
              korvel::WriteBlhDbf(korvel::ReadBlhPoints(lines)));
}

TEST(BlhDbf, ResultNamesMustStartWithALetterAndHoldNoHyphen) {
    const struct {
        const wchar_t *path;
        const wchar_t *refusal;
    } cases[] = {
        {L"\\data\\a.dbf", L""},
        {L"\\data\\Z1.dbf", L""},
        {L"\\data\\1a.dbf", L"文件名必须以字母开头，请重新设置成果文件名！"},
        {L"\\data\\测点.dbf", L"文件名必须以字母开头，请重新设置成果文件名！"},
        {L"\\data\\a-b.dbf", L"文件名中不能含有“-”号，请重新设置！"},
        {L"a.dbf", L"成果文件名错误，请重新设置成果文件名！"},
        {L"\\data\\", L"文件名没有设置，请重新设置成果文件名！"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(korvel::CheckDbfResultName(c.path), CString(c.refusal)) << c.path;
}

// What the level-7 reader written from the table's layout sees of a table file.
std::string ReadLevelSeven(const std::string &path) {
    return korvel_test::RunCommand(
        "/usr/bin/python3 '" SUITE_SOURCE_DIR "/tests/korvel_program/dbf_level7.py' '" + path + "'");
}

// The job.blh fixture's two points as that reader sees them.
const char *const kJobTable =
    "HEADER 4 2 453 108 DB936CN0\n"
    "FIELD ID I 4\nFIELD Name C 10\nFIELD Lat C 15\nFIELD Lon C 15\nFIELD TTime C 22\n"
    "FIELD ICO C 4\nFIELD Type C 15\nFIELD SaveTime C 22\n"
    "RECORD 1|G1|30.208472|114.337500||1|35.125|2009-01-06 08:05:09\n"
    "RECORD 2|A&B|30.208611|-114.337500||1|-12.500|2009-01-06 08:05:19\n"
    "TAIL 201a0f\n";

TEST(BlhDbf, ALevelSevenReaderSeesTheFieldsAndValues) {
    if (!korvel_test::HaveCommand("/usr/bin/python3 --version"))
        SUITE_REFERENCE_MISSING("python3 is missing");
    const std::string path = ::testing::TempDir() + "korvel_geodetic.dbf";
    std::ofstream(path, std::ios::binary)
        << korvel::WriteBlhDbf(korvel::ReadBlhPoints(Lines(Fixture("job.blh"))));
    EXPECT_EQ(ReadLevelSeven(path), kJobTable);
    std::remove(path.c_str());
}

class BlhOutputProgram : public korvel_test::KorvelProgram {
protected:
    void SetUp() override {
        KorvelProgram::SetUp();
        m_root.WriteFile("SystemCF/Jobs/vemla/data/line7.blh", Fixture("job.blh"));
    }
    // BLH输出 from the menu: the source and the result chosen in the file dialogs, 转换 pressed.
    std::vector<UINT> ConvertFromMenu(const CString &source, const CString &name, int converts = 1) {
        platform::testing::ModalDriver driver;
        driver.When(IDD_BLH_OUTPUT, [&](CDialog &dlg) {
            Click(dlg, IDC_BLH_SOURCE);
            Click(dlg, IDC_BLH_TARGET);
            for (int i = 0; i < converts; ++i)
                Click(dlg, IDC_BLH_CONVERT);
            Click(dlg, IDCANCEL);
        });
        driver.When(common::IDD_FILE_OPEN, [&](CDialog &open) {
            TypeText(open, common::KorvelFileDialogs().openPathEdit, source);
            Click(open, IDOK);
        });
        driver.When(common::IDD_FILE_SAVE, [&](CDialog &save) {
            TypeText(save, common::KorvelFileDialogs().saveNameEdit, name);
            Click(save, IDOK);
        });
        EXPECT_TRUE(Choose(ID_BLH_OUTPUT));
        return driver.Opened();
    }
    std::vector<CString> Texts() const {
        std::vector<CString> texts;
        for (const auto &box : m_boxes->Shown())
            texts.push_back(box.text);
        return texts;
    }
};

TEST_F(BlhOutputProgram, TheMenuWritesTheTableAndAsksBeforeReplacingIt) {
    m_boxes->Answer(IDCANCEL); // the second 转换 would replace the table: declined
    EXPECT_EQ(ConvertFromMenu(L"\\SystemCF\\Jobs\\vemla\\data\\line7.blh", L"office", 2),
              (std::vector<UINT>{IDD_BLH_OUTPUT, common::IDD_FILE_OPEN, common::IDD_FILE_SAVE}));
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/data/office.dbf"), Fixture("geodetic.dbf"));
    EXPECT_EQ(Texts(), (std::vector<CString>{L"文件转换成功！\n\\SystemCF\\Jobs\\vemla\\data\\office.dbf",
                                             common::KorvelFileDialogs().overwriteText}));
    if (!korvel_test::HaveCommand("/usr/bin/python3 --version"))
        SUITE_REFERENCE_MISSING("python3 is missing");
    EXPECT_EQ(ReadLevelSeven(m_root.HostPath("SystemCF/Jobs/vemla/data/office.dbf").string()), kJobTable);
}

TEST_F(BlhOutputProgram, NamesTheLayoutRefusesAndEmptySourcesWriteNothing) {
    m_root.WriteFile("SystemCF/Jobs/vemla/data/empty.blh", "");
    ConvertFromMenu(L"\\SystemCF\\Jobs\\vemla\\data\\line7.blh", L"1a");
    ConvertFromMenu(L"\\SystemCF\\Jobs\\vemla\\data\\empty.blh", L"fresh");
    EXPECT_EQ(Texts(),
              (std::vector<CString>{L"文件名必须以字母开头，请重新设置成果文件名！", L"源文件中无数据!"}));
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath("SystemCF/Jobs/vemla/data/1a.dbf")));
    EXPECT_FALSE(std::filesystem::exists(m_root.HostPath("SystemCF/Jobs/vemla/data/fresh.dbf")));
}

// A line of the record file whose latitude, longitude or height holds no number gives no point at a place it
// does not hold: the table has the other points, and the message after 转换 names the lines left out.
TEST_F(BlhOutputProgram, ALineWhosePlaceHoldsNoNumberIsLeftOutAndNamed) {
    const std::string job = Fixture("job.blh");
    std::vector<std::string> lines;
    std::istringstream in(job);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line + "\n");
    ASSERT_EQ(lines.size(), 4u);
    const std::string good = lines[2];
    // The first point's line with its latitude, then its longitude, then its height damaged.
    std::string noLatitude = good, noLongitude = good, noHeight = good;
    noLatitude.replace(good.find("30.12305"), 8, "N30.1230");
    noLongitude.replace(good.find("114.2015"), 8, "E114.201");
    noHeight.replace(good.find("35.125"), 6, "h35.12");
    m_root.WriteFile("SystemCF/Jobs/vemla/data/damaged.blh",
                     lines[0] + lines[1] + good + noLatitude + noLongitude + noHeight + lines[3]);
    ConvertFromMenu(L"\\SystemCF\\Jobs\\vemla\\data\\damaged.blh", L"office");
    EXPECT_EQ(Texts(),
              std::vector<CString>{
                  L"文件转换成功！\n\\SystemCF\\Jobs\\vemla\\data\\office.dbf\r\n无法转换的行: 4, 5, 6"});
    // The table of the two whole lines is the one of the job's record file, which holds just those.
    EXPECT_EQ(m_root.ReadFile("SystemCF/Jobs/vemla/data/office.dbf"), Fixture("geodetic.dbf"));
}

// What changes on the card between the choice and 转换: a source gone is reported as unreadable, a result
// that cannot be made (a folder now stands at its path) as not created; neither says it converted.
TEST_F(BlhOutputProgram, ASourceGoneOrAResultThatCannotBeMadeIsReportedAndNotCalledConverted) {
    const struct {
        const char *what;
        std::function<void(platform::testing::TempDeviceRoot &)> meanwhile;
        const wchar_t *said;
    } cases[] = {
        {"source deleted",
         [](platform::testing::TempDeviceRoot &root) {
             std::filesystem::remove(root.HostPath("SystemCF/Jobs/vemla/data/gone.blh"));
         },
         L"打开文件错误!"},
        {"a folder at the result's path",
         [](platform::testing::TempDeviceRoot &root) {
             std::filesystem::create_directories(root.HostPath("SystemCF/Jobs/vemla/data/office.dbf/inside"));
         },
         L"新建成果文件失败!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_root.WriteFile("SystemCF/Jobs/vemla/data/gone.blh", Fixture("job.blh"));
        const std::size_t before = Texts().size();
        platform::testing::ModalDriver driver;
        driver.When(IDD_BLH_OUTPUT, [&](CDialog &dlg) {
            Click(dlg, IDC_BLH_SOURCE);
            Click(dlg, IDC_BLH_TARGET);
            c.meanwhile(m_root);
            Click(dlg, IDC_BLH_CONVERT);
            Click(dlg, IDCANCEL);
        });
        driver.When(common::IDD_FILE_OPEN, [&](CDialog &open) {
            TypeText(open, common::KorvelFileDialogs().openPathEdit,
                     L"\\SystemCF\\Jobs\\vemla\\data\\gone.blh");
            Click(open, IDOK);
        });
        driver.When(common::IDD_FILE_SAVE, [&](CDialog &save) {
            TypeText(save, common::KorvelFileDialogs().saveNameEdit, L"office");
            Click(save, IDOK);
        });
        ASSERT_TRUE(Choose(ID_BLH_OUTPUT));
        const std::vector<CString> texts = Texts();
        EXPECT_EQ(std::vector<CString>(texts.begin() + std::ptrdiff_t(before), texts.end()),
                  std::vector<CString>{c.said});
        EXPECT_FALSE(
            std::filesystem::is_regular_file(m_root.HostPath("SystemCF/Jobs/vemla/data/office.dbf")));
    }
}

} // namespace blh_output_test
} // namespace
