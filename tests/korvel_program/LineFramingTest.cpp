// Korvel's receiver port fed the framings of the shared table (tests/ReceiverLineFramings.h) with automatic
// storage every second on any solution: epochs a second and a tenth of a second apart on the receiver's
// clock, each 0.1 m north of the one before. Every epoch whose log came whole is a row of the job's point
// file once, where PROJ puts it, and no row comes from a log that failed; logs that keep failing are
// silence, so five seconds after the last log that checked the screen says "无数据" and the store key
// refuses.
#include "KorvelMenuRoad.h"
#include "KorvelProgramTest.h"
#include "ProjReference.h"
#include "korvel/job/PointFile.h"
#include "korvel/res/KorvelResource.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "tests/ReceiverLineFramings.h"

#include <gtest/gtest.h>

#include <Qt>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::testing::WaitUntil;

constexpr double kNorthStep = 0.1;                        // metres an epoch
constexpr double kDegPerMetre = 1.0 / (1852.0 * 60.0);    // near enough: rows are matched against PROJ
constexpr double kLat0 = 51.15, kLon0 = -114.03066788586; // the Calgary job's ground

double LatitudeOf(int epoch) {
    return kLat0 + epoch * kNorthStep * kDegPerMetre;
}

// The epoch's log at seconds after the first epoch on the receiver's clock.
std::string BestposAt(int epoch, double seconds) {
    char body[400];
    std::snprintf(
        body, sizeof body,
        "BESTPOSA,COM1,0,83.5,FINESTEERING,2163,%.3f,02400000,b1f6,65535;SOL_COMPUTED,SINGLE,%.11f,"
        "%.11f,1097.6822,-17.0000,WGS84,1.3648,1.1806,3.1112,\"\",0.000,0.000,18,18,18,0,00,02,11,01",
        329760.0 + seconds, LatitudeOf(epoch), kLon0);
    return receiver_framings::Log(body);
}

std::string BestposOf(int epoch, double step) {
    return BestposAt(epoch, epoch * step);
}

class KorvelFramedReceiver : public korvel_test::KorvelProgram {
protected:
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteCalgaryJob(m_root));
        KorvelProgram::SetUp();
    }

    void Write(const std::string &bytes) {
        ASSERT_TRUE(m_receiverPort.Send(bytes));
        m_receiverPort.Receive(1 << 16, 0); // what the program asks of the receiver, read and dropped
        WaitUntil([] { return false; }, 15);
    }

    // The point file's rows: x (north) and y (east).
    std::vector<std::pair<double, double>> Rows() {
        std::vector<std::pair<double, double>> rows;
        std::stringstream in(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh"));
        std::string line;
        while (std::getline(in, line)) {
            std::stringstream fields(line);
            std::string name, x, y;
            std::getline(fields, name, ',');
            std::getline(fields, x, ',');
            std::getline(fields, y, ',');
            if (!x.empty())
                rows.emplace_back(std::stod(x), std::stod(y));
        }
        return rows;
    }

    // 自动, every second, on any solution; started with the store key on the first epoch, which the
    // receiver writes with what goes before it.
    void StartAutoStoreEverySecond(const std::string &first) {
        korvel_test::EditStorageSettings(*m_frame, [](CDialog &d) {
            EXPECT_TRUE(platform::testing::Click(d, IDC_KST_AUTO));
            EXPECT_TRUE(platform::testing::Click(d, IDC_KST_BY_TIME));
            EXPECT_TRUE(platform::testing::TypeText(d, IDC_KST_TIME, L"1"));
            EXPECT_TRUE(platform::testing::ChooseItem(d, IDC_KST_CONDITION, 0));
        });
        ASSERT_NO_FATAL_FAILURE(Write(first + "\r\n"));
        ASSERT_TRUE(WaitUntil([&] { return m_view->EpochsShown() == 1; }, 5000));
        platform::testing::ModalDriver driver;
        driver.When(IDD_KORVEL_AUTO_STORE,
                    [](CDialog &d) { EXPECT_TRUE(platform::testing::Click(d, IDC_KAS_START)); });
        ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
        ASSERT_EQ(m_frame->m_nAutoStore, 1);
    }

    void RunFramings(double step) {
        const receiver_framings::RecordOf record = [step](int epoch) { return BestposOf(epoch, step); };
        // The first epoch 100 m south.
        ASSERT_NO_FATAL_FAILURE(StartAutoStoreEverySecond(record(-1000)));

        const receiver_framings::Run run = receiver_framings::EveryFraming(record);
        for (const std::string &piece : run.pieces)
            ASSERT_NO_FATAL_FAILURE(Write(piece));
        const std::vector<int> &whole = run.whole;
        int epoch = run.epochs;
        ASSERT_TRUE(WaitUntil([&] { return m_view->EpochsShown() >= 1 + int(whole.size()); }, 10000));
        const auto lastChecked = std::chrono::steady_clock::now();
        for (; std::chrono::steady_clock::now() - lastChecked < std::chrono::milliseconds(6000); ++epoch) {
            ASSERT_NO_FATAL_FAILURE(Write(receiver_framings::WithWrongCheck(record(epoch)) + "\r\n"));
            WaitUntil([] { return false; }, 185);
        }
        platform::testing::ProcessEvents();

        // Each row against PROJ's grid of the first epoch and the last.
        double x0 = 0.0, y0 = 0.0, xN = 0.0, yN = 0.0;
        ASSERT_TRUE(korvel_test::CalgaryGridOf(LatitudeOf(0), kLon0, x0, y0));
        ASSERT_TRUE(korvel_test::CalgaryGridOf(LatitudeOf(epoch - 1), kLon0, xN, yN));
        ASSERT_NO_FATAL_FAILURE(receiver_framings::ExpectEachWholeEpochOnce(Rows(), {x0, y0}, {xN, yN}, epoch,
                                                                            whole, run.framingOf));

        using F = CFrmGraphView;
        EXPECT_EQ(m_view->PanelText(F::kStatus), CString(L"无数据"));
        for (F::PanelField field : {F::kX, F::kY, F::kH})
            EXPECT_EQ(m_view->PanelText(field), CString()) << field;
        // Automatic storage stopped with the key, then the plain store refuses.
        {
            platform::testing::ModalDriver driver;
            driver.When(IDD_KORVEL_AUTO_STORE, [](CDialog &d) { platform::testing::Click(d, IDC_KAS_STOP); });
            ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
        }
        korvel_test::ChooseStorageType(*m_frame, IDC_KST_NORMAL);
        const std::size_t rows = Rows().size();
        ASSERT_NO_FATAL_FAILURE(
            receiver_framings::ExpectStoreKeyRefused(*m_view, *m_boxes, L"当前没有接收到数据,不能存储数据"));
        EXPECT_EQ(Rows().size(), rows);
    }
};

// The receiver's epochs made from the records' grammar and mutated (tests/ReceiverLineFramings.h), written at
// 1, 10 and 50 epochs a second for three seconds each while the window is held half a second every two, with
// automatic storage every second (so every epoch). Every epoch whose log went out whole is a row of the
// point file once, where PROJ puts it, and no row comes from a log that did not. Date sentences glued on
// after the logs alternate between whole ones of 2026-11-20 and ones of 2026-11-21 that fail their check:
// every row is dated by the whole ones, not by a failed one nor by the logs' own GPS week.
class KorvelGrammarFedReceiver : public KorvelFramedReceiver {
protected:
    static std::string Zda(const char *date, bool whole) {
        const std::string zda =
            receiver_framings::Sentence(std::string("GPZDA,120000.00,") + date + ",00,00");
        return whole ? zda : receiver_framings::WithWrongCheck(zda);
    }

    void RunFeed() {
        const std::vector<receiver_framings::FeedStretch> stretches = receiver_framings::FeedStretches();
        const std::vector<double> seconds = receiver_framings::EpochSeconds(stretches);
        const receiver_framings::RecordOf record = [&seconds](int epoch) {
            return BestposAt(epoch, seconds[std::size_t(epoch)]);
        };
        ASSERT_NO_FATAL_FAILURE(
            StartAutoStoreEverySecond(Zda("20,11,2026", true) + "\r\n" + BestposOf(-1000, 1.0)));
        const std::size_t before = Rows().size();

        int turn = 0;
        const std::function<std::string()> companion = [&turn] {
            return ++turn % 2 == 0 ? Zda("20,11,2026", true) : Zda("21,11,2026", false);
        };
        const int epochs = int(seconds.size());
        const receiver_framings::MutatedRun run =
            receiver_framings::MutatedEpochs(record, epochs, receiver_framings::FeedSeed(7927u), companion);
        receiver_framings::FeedStretchesHoldingTheWindow(
            run.pieces, stretches,
            [this](const std::string &bytes) { EXPECT_TRUE(m_receiverPort.Send(bytes)); },
            [this] { m_receiverPort.Receive(1 << 16, 0); });
        for (int quiet = 0; quiet < 40;) {
            const std::size_t rows = Rows().size();
            WaitUntil([] { return false; }, 25);
            platform::testing::ProcessEvents();
            quiet = Rows().size() == rows ? quiet + 1 : 0;
        }

        double x0 = 0.0, y0 = 0.0, xN = 0.0, yN = 0.0;
        ASSERT_TRUE(korvel_test::CalgaryGridOf(LatitudeOf(0), kLon0, x0, y0));
        ASSERT_TRUE(korvel_test::CalgaryGridOf(LatitudeOf(epochs - 1), kLon0, xN, yN));
        std::vector<std::pair<double, double>> rows = Rows();
        rows.erase(rows.begin(), rows.begin() + std::ptrdiff_t(before));
        ASSERT_NO_FATAL_FAILURE(receiver_framings::ExpectEachWholeEpochOnce(rows, {x0, y0}, {xN, yN}, epochs,
                                                                            run.whole, run.framingOf));
        std::stringstream file(m_root.ReadFile("SystemCF/Jobs/vemla/data/vemla.xyh"));
        std::size_t row = 0;
        for (std::string line; std::getline(file, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const std::vector<CString> f = korvel::SplitFields(CString(line.c_str()), 13);
            if (f[1].IsEmpty() || row++ < before)
                continue;
            EXPECT_EQ(f[12], CString(L"2026-11-20")) << line;
        }
    }
};

TEST_F(KorvelGrammarFedReceiver, EpochsAtOneTenAndFiftyASecond) {
    RunFeed();
}

// The lines of a real receiver's capture, as it wrote them (CR LF), through the receiver port one stretch at
// a time: after the line of each position its expectation names (computed apart from the program), the
// screen shows that position where PROJ puts it on the job's grid. A log without a position shows none.
TEST_F(KorvelFramedReceiver, ACaptureShowsEachPositionOfItsExpectation) {
    const std::string folder = SUITE_TEST_DATA "/receiver/";
    std::ifstream capture(folder + "novatel-valid.log", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(capture, line);)
        lines.push_back(line + "\n");
    ASSERT_GT(lines.size(), 40u);
    struct Position {
        std::size_t line;
        double lat, lon;
    };
    std::vector<Position> expected;
    std::ifstream expect(folder + "novatel-valid.expect");
    std::string row;
    std::getline(expect, row); // the decoding settings: logs, no time zone
    std::getline(expect, row); // the column names
    while (std::getline(expect, row)) {
        std::istringstream fields(row);
        Position p{};
        int state = 0;
        if (fields >> p.line >> state >> p.lat >> p.lon)
            expected.push_back(p);
    }
    ASSERT_GT(expected.size(), 10u);

    std::size_t sent = 0;
    int epochs = m_view->EpochsShown();
    for (const Position &p : expected) {
        std::string stretch;
        for (; sent < p.line; ++sent)
            stretch += lines[sent];
        ASSERT_NO_FATAL_FAILURE(Write(stretch));
        ASSERT_TRUE(WaitUntil([&] { return m_view->EpochsShown() > epochs; }, 5000)) << "line " << p.line;
        epochs = m_view->EpochsShown();
        if (p.lat == 0.0 && p.lon == 0.0)
            continue;
        double x = 0.0, y = 0.0;
        ASSERT_TRUE(korvel_test::CalgaryGridOf(p.lat, p.lon, x, y));
        using F = CFrmGraphView;
        EXPECT_NEAR(std::wcstod(m_view->PanelText(F::kX), nullptr), x, 0.0011) << "line " << p.line;
        EXPECT_NEAR(std::wcstod(m_view->PanelText(F::kY), nullptr), y, 0.0011) << "line " << p.line;
    }
}

TEST_F(KorvelFramedReceiver, EpochsASecondApart) {
    RunFramings(1.0);
}

TEST_F(KorvelFramedReceiver, EpochsATenthOfASecondApart) {
    RunFramings(0.1);
}

} // namespace
