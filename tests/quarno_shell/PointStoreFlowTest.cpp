// Storing a measured point through the document: a position sentence decoded into the document, the
// checks and questions, the storage dialog answered through the modal driver, the job's survey data files
// and the survey point list. The grid position is PROJ's:
//   echo "113.25 23.5" | proj -f '%.6f' +proj=tmerc +lat_0=0 +lon_0=114 +k=1 +x_0=500000 +y_0=0
//        +a=6378245 +rf=298.3
//   -> 423391.429923 2600157.610805 (east, north)
#include "DocTestSupport.h"

#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/Sound.h"
#include "points/ui/COffsetStoreDlg.h"
#include "points/ui/CPointStoreDlg.h"
#include "points/ui/CStoreTypeDlg.h"
#include "receiver/AntennaHeight.h"
#include "receiver/CReceiverParser.h"

#include "platform/CodePage.h"
#include "platform/Numbers.h"
#include "platform/testing/FakeClock.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;

// 23 deg 30' N, 113 deg 15' E, 25 m above the geoid with a separation of -5 m; quality 4 (fixed) or 5.
const wchar_t *const kFixedGga =
    L"$GPGGA,021505.25,2330.0000000,N,11315.0000000,E,4,12,0.9,25.000,M,-5.000,M,1.0,0001*63";
// Same sentence as kFixedGga but for the quality digit. '4' and '5' differ in one bit, so the XOR
// checksum moves from 63 to 62 with it; changing any other figure here means recomputing the
// checksum too.
const wchar_t *const kFloatGga =
    L"$GPGGA,021505.25,2330.0000000,N,11315.0000000,E,5,12,0.9,25.000,M,-5.000,M,1.0,0001*62";

// No fix: quality 0 and no figures.
const wchar_t *const kNoFixGga = L"$GPGGA,021506.25,,,,,0,00,99.9,,M,,M,,*58";

// proj prints the easting first; the two figures are named here in the north, east order in which
// job.dat holds them.
constexpr double kProjNorth = 2600157.610805;
constexpr double kProjEast = 423391.429923;

// Splits at commas and keeps empty fields in the middle, but getline yields nothing after a
// trailing comma: "a,,b," gives "a", "", "b". A test that cares about an empty last field has to
// look at the last character of the line itself.
std::vector<std::string> Fields(const std::string &line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ','))
        fields.push_back(field);
    return fields;
}

// Counts a line only when CR LF ends it, so "a\r\nb" gives just "a" and empty input gives no
// lines. A check of the line count therefore also proves that the last record was properly ended.
std::vector<std::string> Lines(const std::string &bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

// Runs StoreMeasuredPoint against a job in the test's own folder tree. Dialogs are answered by
// driver, message boxes by boxes, and sounds land in played. A test decodes a position, registers
// its dialog handler, stores, then reads the files and g_surveyPoints back.
class PointStoreFlowTest : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        platform::testing::EnsureOffscreenApp();
        RegisterPointStoreDialogs();
        // The data folder has to exist beforehand: storing into a missing one ends in the message
        // that FailedWriteIsReportedAndThePointIsNotStored expects.
        root.MakeFolder("Program Files/Quarno/Project/job/data");
        root.MakeFolder("Program Files/Quarno/Project/job/result");
        // The recording player below takes just the file name, so the content need not be a
        // playable sound.
        root.WriteFile("Program Files/Quarno/Alarm5.wav", "RIFF");
        // The player captures this, so it must not outlive the fixture; the one it replaces is
        // kept for TearDown to put back.
        previousPlayer = platform::SetSoundPlayer(
            [this](const std::filesystem::path &file) { played.push_back(file.filename().string()); });
        CQuarnoDoc &d = NewDoc();
        d.m_strDataFolder = L"\\Program Files\\Quarno\\Project\\job\\data\\";
        d.m_strResultFolder = L"\\Program Files\\Quarno\\Project\\job\\result\\";
        d.m_strDataFile = L"job.dat";
        // Must equal the +lon_0 of the proj command in the header, or kProjNorth and kProjEast no
        // longer apply.
        d.m_coordParam.szdCenter = 114.0;
        d.m_systemParam.dRmshLimit = 0.05;
        d.m_systemParam.dRmsvLimit = 0.1;
        d.m_systemParam.nSaveType = 0;
        // Carries nSaveType over into the document's working state, so it has to follow every
        // change of that setting. The kind in m_storeKind is set separately and has to match.
        d.ApplyStorageSettings();
        d.m_storeKind.kind = kStoreNormal;
        // Ends in 9 so that counting up has to carry into a second digit, P9 to P10.
        d.m_strNextPointName = L"P9";
        // Corrections present and a position age of zero: with a fixed solution the store then
        // asks nothing and sounds no alarm. Tests of the questions change these two values.
        d.m_bDifferential = 1;
        d.m_nPositionAge = 0;
        // Deliberately differs from the heights the tests type or set, so a height computed with
        // 1.5 m would show up as 18.5 instead of, say, 18.2.
        SetAntennaHeightInput(kAntennaVertical, 1.5);
    }
    void TearDown() override {
        platform::SetSoundPlayer(previousPlayer);
        DocTest::TearDown();
    }

    // Parses into an empty solution and then replaces the document's, so nothing of an earlier
    // sentence survives. Tests that need a new epoch for the averaging set m_bNewEpoch themselves
    // after this call.
    void Decode(const wchar_t *line) {
        CReceiverParser parser{*doc};
        CGnssSolution current;
        parser.ParseGGA(line, current);
        doc->m_solution = current;
    }

    // Averaged storage of the given number of epochs, as the storage settings leave it.
    void SelectAveragedStorage(int epochs) {
        doc->m_systemParam.nSaveType = 2;
        doc->m_systemParam.nSmoothSecond = epochs;
        doc->ApplyStorageSettings();
        doc->m_storeKind.kind = kStoreAveraged;
    }

    // Returns the raw bytes of a file in the job's data folder, with GBK text and CR LF line ends,
    // ready for Lines. A file that was not written reads as an empty string.
    std::string Data(const char *name) const {
        return root.ReadFile(std::string("Program Files/Quarno/Project/job/data/") + name);
    }

    ModalDriver driver;
    std::vector<std::string> played;
    platform::SoundPlayer previousPlayer;
};

TEST_F(PointStoreFlowTest, StoredPointHasTheTypedValuesAndProjGridCoordinates) {
    Decode(kFixedGga);
    CString shownStatus;
    // The handler has to be registered before the store call, because the dialog is modal and
    // StoreMeasuredPoint does not return until the handler has closed it. Values shown in the
    // dialog must be copied out here, while it is still open.
    driver.When(IDD_POINT_STORE, [&](CDialog &d) {
        d.GetDlgItemText(CPointStoreDlg::IDC_STORE_STATE, shownStatus);
        TypeText(d, CPointStoreDlg::IDC_STORE_NAME, L"门柱1");
        TypeText(d, CPointStoreDlg::IDC_STORE_CODE, L"GATE");
        TypeText(d, CPointStoreDlg::IDC_STORE_ANT_HEIGHT, L"1.8");
        Click(d, IDOK);
    });
    CSurveyPoint point;
    EXPECT_TRUE(doc->StoreMeasuredPoint(point));
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(shownStatus, CString(L"固定解"));

    const std::vector<std::string> dat = Lines(Data("job.dat"));
    ASSERT_EQ(dat.size(), 1u);
    const std::vector<std::string> f = Fields(dat[0]);
    // Fifteen fields, then the baseline empty: the job's receiver has reported no base (the new job's
    // fixed station is none).
    ASSERT_EQ(f.size(), 15u);
    EXPECT_EQ(dat[0].back(), ',');
    // Names are written to the data file in GBK, so the bytes are converted before the comparison.
    EXPECT_EQ(platform::FromGbk(f[0]), CString(L"门柱1"));
    EXPECT_NEAR(std::atof(f[1].c_str()), kProjNorth, 0.0015);
    EXPECT_NEAR(std::atof(f[2].c_str()), kProjEast, 0.0015);
    EXPECT_EQ(f[3], "18.200"); // ellipsoidal height 20 m less the 1.8 m antenna
    EXPECT_EQ(f[4], "GATE");
    EXPECT_EQ(f[5], "10");
    EXPECT_EQ(f[13], "1.800");

    // The first two lines are a heading; the point itself is the third.
    const std::vector<std::string> rtk = Lines(Data("job.RTK"));
    ASSERT_EQ(rtk.size(), 3u);
    // rfind with position 0 matches at the start only, which leaves the version after the prefix
    // open.
    EXPECT_EQ(rtk[0].rfind("Rem Version      Lumvex2.0 Ver: ", 0), 0u);
    const std::vector<std::string> r = Fields(rtk[2]);
    // Angles are packed as degrees, then minutes and seconds as decimals: 23°30'00" is written
    // 23.30, not 23.5, and 113°15'00" is 113.15.
    EXPECT_EQ(r[1], "23.3000000000");
    EXPECT_EQ(r[2], "113.1500000000");
    // The raw line keeps the height of the antenna, 25 - 5 = 20 m, and gives the antenna height as
    // a field of its own; job.dat has it already subtracted.
    EXPECT_EQ(r[3], "20.000");
    EXPECT_EQ(r[5], "1.800");
    EXPECT_EQ(r.back(), "1");
    const std::vector<std::string> blh = Lines(Data("job.BLH"));
    ASSERT_EQ(blh.size(), 1u);
    const std::vector<std::string> b = Fields(blh[0]);
    EXPECT_NEAR(std::atof(b[1].c_str()), 23.3, 1e-9);
    EXPECT_NEAR(std::atof(b[2].c_str()), 113.15, 1e-9);

    ASSERT_EQ(g_surveyPoints.GetSize(), 1);
    const CSurveyPoint &stored = g_surveyPoints[0];
    EXPECT_EQ(stored.number, 1);
    EXPECT_EQ(stored.name, CString(L"门柱1"));
    EXPECT_EQ(stored.code, CString(L"GATE"));
    EXPECT_EQ(stored.attribute, 1);
    EXPECT_NEAR(stored.north, kProjNorth, 0.0015);
    EXPECT_NEAR(stored.east, kProjEast, 0.0015);
    EXPECT_NEAR(stored.height, 18.2, 1e-6);
    EXPECT_EQ(point.name, stored.name);
    EXPECT_TRUE(doc->IsModified());
    // The next name is counted up from the name typed in the dialog, not from the P9 that was
    // proposed.
    EXPECT_EQ(doc->m_strNextPointName, CString(L"门柱2"));
    EXPECT_EQ(doc->m_systemRecord.szLastSaveName, CString(L"门柱1"));
    EXPECT_NE(root.ReadFile("Program Files/Quarno/esystem.sys").find("szLastSaveName"), std::string::npos);
}

// Walks through the checks made before the dialog opens. The age question comes before the one
// about corrections, a No to either ends the store with FALSE, and a float solution that has
// corrections gets the alarm without a question.
TEST_F(PointStoreFlowTest, StalePositionOrFloatSolutionAsksFirstAndNoStoresNothing) {
    struct Case {
        const char *what;
        const wchar_t *gga;
        // The questions show half this number with the fraction dropped: 7 ticks are reported as 3
        // seconds and 8 as 4.
        int ageTicks;
        int differential;
        std::vector<int> answers;
        std::vector<const wchar_t *> questions;
        bool stores;
    };
    const Case cases[] = {
        {"stale, answered No", kFixedGga, 7, 1, {IDNO}, {L"当前GPS坐标有3秒延迟，是否仍要保存？"}, false},
        {"stale and no corrections, Yes then No",
         kFixedGga,
         8,
         0,
         {IDYES, IDNO},
         {L"当前GPS坐标有4秒延迟，是否仍要保存？", L"当前无差分信号,确定要存储吗?"},
         false},
        {"float without corrections, Yes", kFloatGga, 0, 0, {IDYES}, {L"当前无差分信号,确定要存储吗?"}, true},
        {"float with corrections: the alarm only", kFloatGga, 0, 1, {}, {}, true},
    };
    for (const Case &c : cases) {
        // All cases share one document, so the list, the boxes and the sounds are emptied for
        // each. The data files keep growing, which is why the outcome is judged by the list.
        g_surveyPoints.RemoveAll();
        boxes.Clear();
        played.clear();
        Decode(c.gga);
        // Set after Decode, so that the figures of the case are the ones the store sees.
        doc->m_nPositionAge = c.ageTicks;
        doc->m_bDifferential = c.differential;
        for (int answer : c.answers)
            boxes.Answer(answer);
        CString shownStatus;
        // No handler is registered for a case that must stop at a question; a dialog opening there
        // would turn up in driver.Unexpected(), checked after the loop.
        if (c.stores) {
            driver.When(IDD_POINT_STORE, [&](CDialog &d) {
                d.GetDlgItemText(CPointStoreDlg::IDC_STORE_STATE, shownStatus);
                Click(d, IDOK);
            });
        }
        CSurveyPoint point;
        EXPECT_EQ(doc->StoreMeasuredPoint(point), c.stores ? TRUE : FALSE) << c.what;
        const std::vector<platform::testing::ShownMessageBox> shown = boxes.Shown();
        ASSERT_EQ(shown.size(), c.questions.size()) << c.what;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].text, CString(c.questions[i])) << c.what;
            EXPECT_EQ(shown[i].caption, CString(L"提示")) << c.what;
            EXPECT_EQ(shown[i].type, UINT(MB_YESNO | MB_ICONQUESTION)) << c.what;
        }
        // The alarm sounds once per store, even when two questions follow.
        EXPECT_EQ(played, std::vector<std::string>{"Alarm5.wav"}) << c.what;
        EXPECT_EQ(g_surveyPoints.GetSize(), c.stores ? 1 : 0) << c.what;
        if (c.stores) {
            EXPECT_EQ(shownStatus, CString(L"非固定解")) << c.what;
        }
    }
    EXPECT_TRUE(driver.Unexpected().empty());
}

// Cancelling still returns TRUE, so the result does not say that a point was stored. The name
// given beforehand shows that the caller's point is left as it was.
TEST_F(PointStoreFlowTest, CancellingTheDialogWritesNothingAndKeepsTheNextName) {
    Decode(kFixedGga);
    driver.When(IDD_POINT_STORE, [&](CDialog &d) { Click(d, IDCANCEL); });
    CSurveyPoint point;
    point.name = L"untouched";
    EXPECT_TRUE(doc->StoreMeasuredPoint(point));
    EXPECT_EQ(point.name, CString(L"untouched"));
    EXPECT_EQ(Data("job.dat"), "");
    EXPECT_EQ(g_surveyPoints.GetSize(), 0);
    EXPECT_EQ(doc->m_strNextPointName, CString(L"P9"));
}

TEST_F(PointStoreFlowTest, FailedWriteIsReportedAndThePointIsNotStored) {
    Decode(kFixedGga);
    // With a plain file in the place of the folder, no job.dat can be created under it, so the
    // write fails after the dialog has been confirmed.
    root.WriteFile("Program Files/Quarno/Project/job/data2", "a file, not a folder");
    doc->m_strDataFolder = L"\\Program Files\\Quarno\\Project\\job\\data2\\";
    driver.When(IDD_POINT_STORE, [&](CDialog &d) { Click(d, IDOK); });
    CSurveyPoint point;
    EXPECT_FALSE(doc->StoreMeasuredPoint(point));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(
        boxes.Shown()[0].text,
        CString(
            L"\\Program Files\\Quarno\\Project\\job\\data2\\job.dat所在的文件夹不存在,该点未存储,请检查!"));
    // A failed write must leave no trace: no list entry, no point number used up, and the proposed
    // name still free for the next attempt.
    EXPECT_EQ(g_surveyPoints.GetSize(), 0);
    EXPECT_EQ(g_nLastPointNumber, 0);
    EXPECT_EQ(doc->m_strNextPointName, CString(L"P9"));
}

TEST_F(PointStoreFlowTest, AveragedStorageCollectsOneEpochPerNewPositionAndStoresTheMean) {
    SelectAveragedStorage(3);
    Decode(kFixedGga);
    // Northing shifts in metres, one per epoch. Their mean is 0.2 / 3 = 0.067 and their spread 0.3
    // - (-0.1) = 0.4, which the dialog shows as the range.
    const double northOffsets[] = {0.0, 0.3, -0.1};
    std::vector<CString> titles;
    driver.When(IDD_POINT_STORE, [&](CDialog &d) {
        Click(d, IDOK); // epochs still missing: stays open
        for (double offset : northOffsets) {
            // Decoding afresh resets dX, so the shifts do not add up from one epoch to the next.
            Decode(kFixedGga);
            doc->m_solution.dX += offset;
            // One set flag is worth one epoch: the first tick collects the position and the second
            // finds nothing new.
            doc->m_bNewEpoch = 1;
            platform::testing::FireTimer(d, IDT_POINT_STORE);
            platform::testing::FireTimer(d, IDT_POINT_STORE); // no new position: nothing collected
            CString title;
            d.GetWindowText(title);
            titles.push_back(title);
        }
        CString range;
        d.GetDlgItemText(CPointStoreDlg::IDC_STORE_RANGE_X, range);
        EXPECT_NEAR(_wtof(range), 0.4, 1e-6);
        TypeText(d, CPointStoreDlg::IDC_STORE_NAME, L"AV1");
        Click(d, IDOK);
    });
    CSurveyPoint point;
    ASSERT_TRUE(doc->StoreMeasuredPoint(point));
    // The title after the first of three epochs still says 3, after the second 2, and the plain
    // title returns once the last is in. An epoch counted twice by the second tick would reach the
    // plain title too early.
    EXPECT_EQ(titles, (std::vector<CString>{L"正在平滑处理(3)...", L"正在平滑处理(2)...", L"数据采集"}));
    EXPECT_NEAR(point.north, kProjNorth + 0.2 / 3.0, 0.0015);

    const std::vector<std::string> rtk = Lines(Data("job.RTK"));
    // Eight heading lines, one line per epoch at indices 8 to 10, then the mean at index 11.
    ASSERT_EQ(rtk.size(), 8u + 3u + 1u);
    EXPECT_EQ(rtk[0], "Rem Version      Ver1.00.050106");
    // The last six characters hold the number of epochs, here 3, followed by the running number k;
    // with two epochs the same place reads ",3,2,".
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(rtk[7 + k].substr(rtk[7 + k].size() - 6), ",3,3," + std::to_string(k));
    EXPECT_EQ(rtk[11].substr(rtk[11].size() - 2), ",1");
    const std::vector<std::string> dat = Lines(Data("job.dat"));
    ASSERT_EQ(dat.size(), 1u);
    EXPECT_NEAR(std::atof(Fields(dat[0])[1].c_str()), kProjNorth + 0.2 / 3.0, 0.0015);
    EXPECT_EQ(Fields(dat[0])[14], "3");
}

// The fix lost while the epochs are collected: the sentence without a fix leaves the last fix's figures
// in the decoded solution, and that epoch is not one of the averaged ones.
TEST_F(PointStoreFlowTest, AveragedStorageLeavesOutAnEpochWithoutAFix) {
    SelectAveragedStorage(2);
    Decode(kFixedGga);
    std::vector<CString> titles;
    driver.When(IDD_POINT_STORE, [&](CDialog &d) {
        // Plays one receiver epoch into the open dialog: parse, shift the northing, publish the
        // solution, raise the flag, let the timer tick, and note the title.
        auto epoch = [&](const wchar_t *gga, double northOffset) {
            CReceiverParser parser{*doc};
            CGnssSolution current = doc->m_solution; // what the receiver link keeps between sentences
            parser.ParseGGA(gga, current);
            current.dX += northOffset;
            doc->m_solution = current;
            doc->m_bNewEpoch = 1;
            platform::testing::FireTimer(d, IDT_POINT_STORE);
            CString title;
            d.GetWindowText(title);
            titles.push_back(title);
        };
        epoch(kFixedGga, 0.0);
        // The title must stay at 2 after this epoch, since it brings nothing to average.
        epoch(kNoFixGga, 0.0);
        epoch(kFixedGga, 0.3);
        Click(d, IDOK);
    });
    CSurveyPoint point;
    ASSERT_TRUE(doc->StoreMeasuredPoint(point));
    EXPECT_EQ(titles, (std::vector<CString>{L"正在平滑处理(2)...", L"正在平滑处理(2)...", L"数据采集"}));
    // The mean of 0 and 0.3 is 0.15. Had the epoch without a fix been counted with the old
    // figures, it would be 0.1, far outside the tolerance.
    EXPECT_NEAR(point.north, kProjNorth + 0.15, 0.0015);
    const std::vector<std::string> rtk = Lines(Data("job.RTK"));
    ASSERT_EQ(rtk.size(), 8u + 2u + 1u);
    for (int k = 1; k <= 2; ++k)
        EXPECT_EQ(rtk[7 + k].substr(rtk[7 + k].size() - 6), ",3,2," + std::to_string(k));
}

TEST_F(PointStoreFlowTest, QuickStoreArmsOnTheFirstPressAndStoresOnTheSecond) {
    Decode(kFixedGga);
    // Quick storage takes the antenna height from this setting, giving 20 - 2 = 18 m, and not the
    // 1.5 m entered in SetUp.
    doc->m_systemParam.szdSourceAntHgt = 2.0;
    // 10:15:58 and 10:16:00 local time (UTC+8): two minutes, so both presses only arm.
    platform::testing::FakeClock clock(1767233758000);
    EXPECT_EQ(doc->QuickStoreMeasuredPoint(), 1);
    clock.Advance(2000);
    EXPECT_EQ(doc->QuickStoreMeasuredPoint(), 1);
    EXPECT_EQ(g_surveyPoints.GetSize(), 0);
    // Now 10:16:02, the same minute as the press before, so this one stores. The gap is two
    // seconds both times; what decides is whether the minute matches. The return value is 1 either
    // way.
    clock.Advance(2000);
    EXPECT_EQ(doc->QuickStoreMeasuredPoint(), 1);
    ASSERT_EQ(g_surveyPoints.GetSize(), 1);
    EXPECT_EQ(g_surveyPoints[0].name, CString(L"P9"));
    EXPECT_NEAR(g_surveyPoints[0].height, 18.0, 1e-6);
    EXPECT_EQ(doc->m_strNextPointName, CString(L"P10"));
    EXPECT_TRUE(driver.Opened().empty());
}

TEST_F(PointStoreFlowTest, OffsetStorageWritesThePointTenMetresEastToTheDataFilesAndTheMap) {
    doc->m_systemParam.nSaveType = 1;
    doc->ApplyStorageSettings();
    doc->m_storeKind.kind = kStoreOffset;
    Decode(kFixedGga);
    doc->m_solution.dHrms =
        0.12; // within the job's limit, worse than 0.1 m: the dialog asks; No keeps it open
    // SetUp's limit of 0.05 would be exceeded by 0.12; at 0.2 the job's check passes and the
    // dialog's own question is what gets tested.
    doc->m_systemParam.dRmshLimit = 0.2;
    // Answers are used in order: No for the first click on OK, Yes for the second.
    boxes.Answer(IDNO);
    boxes.Answer(IDYES);
    int openAfterNo = 0;
    driver.When(IDD_OFFSET_STORE, [&](CDialog &d) {
        TypeText(d, IDC_OFFSET_NAME, L"OFF1");
        TypeText(d, IDC_OFFSET_ANT_HEIGHT, L"2.0");
        TypeText(d, IDC_OFFSET_DISTANCE, L"10");
        TypeText(d, IDC_OFFSET_ANGLE, L"90.0000");
        TypeText(d, IDC_OFFSET_VERTICAL, L"-1.5");
        Click(d, IDOK);
        openAfterNo = d.IsWindowVisible() ? 1 : 0;
        Click(d, IDOK);
    });
    CSurveyPoint point;
    // In offset storage the result is FALSE although the point is stored, so success is read from
    // the list and the files.
    EXPECT_FALSE(doc->StoreMeasuredPoint(point));
    EXPECT_EQ(openAfterNo, 1);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].caption, CString(L"信息提示"));
    // The map shows the offset point where the data file puts it.
    ASSERT_EQ(g_surveyPoints.GetSize(), 1);
    EXPECT_EQ(g_surveyPoints[0].name, CString(L"OFF1"));
    EXPECT_NEAR(g_surveyPoints[0].north, kProjNorth, 0.0015);
    // The angle counts from north, so 90° moves the point 10 m east and leaves the northing alone.
    EXPECT_NEAR(g_surveyPoints[0].east, kProjEast + 10.0, 0.0015);
    EXPECT_NEAR(g_surveyPoints[0].height, 16.5, 0.0005);

    const std::vector<std::string> dat = Lines(Data("job.dat"));
    ASSERT_EQ(dat.size(), 1u);
    const std::vector<std::string> f = Fields(dat[0]);
    EXPECT_EQ(f[0], "OFF1");
    EXPECT_NEAR(std::atof(f[1].c_str()), kProjNorth, 0.0015);
    EXPECT_NEAR(std::atof(f[2].c_str()), kProjEast + 10.0, 0.0015);
    EXPECT_EQ(f[3], "16.500"); // 20 m - 1.5 m vertical offset - 2 m antenna
    const std::vector<std::string> rtk = Lines(Data("job.RTK"));
    ASSERT_EQ(rtk.size(), 3u);
    // The raw line keeps the offset as it was typed: distance, angle and vertical offset.
    EXPECT_EQ(rtk[2].substr(rtk[2].find(",2,0,")), ",2,0,10.0000,90.0000,-1.5000,0.0000,0.0000");
    EXPECT_EQ(doc->m_strNextPointName, CString(L"OFF2"));
}

// 据点计算: the angle turns from the direction toward the reference point. A reference 100 m due north
// and 30°00'00" give 10 m at 30° from north.
TEST_F(PointStoreFlowTest, OffsetTowardTheReferencePointTurnsFromItsDirection) {
    doc->m_systemParam.nSaveType = 1;
    doc->ApplyStorageSettings();
    doc->m_storeKind.kind = kStoreOffset;
    Decode(kFixedGga);
    // offsetRefX is the northing and offsetRefY the easting.
    doc->m_storeKind.offsetRefX = kProjNorth + 100.0;
    doc->m_storeKind.offsetRefY = kProjEast;
    driver.When(IDD_OFFSET_STORE, [&](CDialog &d) {
        TypeText(d, IDC_OFFSET_NAME, L"OFF2");
        TypeText(d, IDC_OFFSET_ANT_HEIGHT, L"0");
        Click(d, IDC_OFFSET_DIR_REFERENCE);
        TypeText(d, IDC_OFFSET_DISTANCE, L"10");
        TypeText(d, IDC_OFFSET_ANGLE, L"30.0000");
        Click(d, IDOK);
    });
    CSurveyPoint point;
    doc->StoreMeasuredPoint(point);
    const std::vector<std::string> dat = Lines(Data("job.dat"));
    ASSERT_EQ(dat.size(), 1u);
    const std::vector<std::string> f = Fields(dat[0]);
    // 10 · cos 30° = 8.660 m north and 10 · sin 30° = 5 m east.
    EXPECT_NEAR(std::atof(f[1].c_str()), kProjNorth + 10.0 * std::sqrt(3.0) / 2.0, 0.0015);
    EXPECT_NEAR(std::atof(f[2].c_str()), kProjEast + 5.0, 0.0015);
}

TEST_F(PointStoreFlowTest, AveragedTypeChosenInTheSettingsMakesTheNextStoreAveraged) {
    driver.When(IDD_STORE_TYPE, [&](CDialog &d) {
        Click(d, IDC_TYPE_AVERAGED);
        TypeText(d, IDC_TYPE_SMOOTH_COUNT, L"1");
        Click(d, IDOK);
    });
    // The dialog alone has to bring the choice into effect: mode, smoothing flag and setting are
    // changed and saved to job.ini without the test calling ApplyStorageSettings or setting
    // m_storeKind.
    doc->OnStoreSettings();
    EXPECT_EQ(doc->m_nStorageMode, 2);
    EXPECT_EQ(doc->m_bSmoothing, 1);
    EXPECT_EQ(doc->m_systemParam.nSaveType, 2);
    EXPECT_NE(root.ReadFile("Program Files/Quarno/Project/job/job.ini").find("nSaveType"), std::string::npos);

    // One epoch: the first tick after a new position ends the collection and stores the position as is.
    Decode(kFixedGga);
    CString title;
    driver.When(IDD_POINT_STORE, [&](CDialog &d) {
        doc->m_bNewEpoch = 1;
        platform::testing::FireTimer(d, IDT_POINT_STORE);
        d.GetWindowText(title);
        Click(d, IDOK);
    });
    CSurveyPoint point;
    ASSERT_TRUE(doc->StoreMeasuredPoint(point));
    EXPECT_EQ(title, CString(L"数据采集"));
    EXPECT_NEAR(point.north, kProjNorth, 0.0015);
    // No epoch was collected: the point is written as a normal point, raw line included.
    const std::vector<std::string> rtk = Lines(Data("job.RTK"));
    // Three lines as for a normal point, where an averaged one would start with the eight-line
    // heading. Nothing was typed as a name, so the proposed P9 is used.
    ASSERT_EQ(rtk.size(), 3u);
    EXPECT_EQ(Fields(rtk[2])[0], "P9");
}

} // namespace
