/*
 * Checks the reading, writing and listing of numbered point lines, first through the plain
 * functions on single lines and then through the worker that runs the same parsing as a job. The
 * worker tests share one pattern: a job is started with a receiver that gathers its batches in a
 * Received, the test's own thread pumps the call queue until the finished flag is set, and the
 * gathered rows, progress and batch count are compared. A receiver writes into its Received by
 * pointer, so that object has to stay in place until the queue can no longer call it.
 */
#include "korvel/library/NumberedLibrary.h"

#include "platform/CodePage.h"
#include "platform/UiCallQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

using numlib::FileKind;

std::vector<std::string> Lines(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(std::to_string(i % 6) + ",P" + std::to_string(i) + ",1.5,2,3,c");
    return lines;
}

std::string Bytes(const std::vector<std::string> &lines) {
    std::string bytes;
    for (const std::string &line : lines)
        bytes += line + "\r\n";
    return bytes;
}

TEST(NumberedLibraryFile, LinesOfEachFileKindGiveTheirRows) {
    struct Case {
        const char *line;
        FileKind kind;
        bool row;
        int pointKind;
        const wchar_t *name, *x, *code;
        double h;
    };
    // A1 has no field 15 and gets kind 1; A2 has 3 there and gets 4; an x there refuses the whole
    // row. B1 has the same five-field shape as A1, so its refusal comes from the file kind alone.
    const Case cases[] = {
        {"5,R1,100.25,200,3.5,k", FileKind::Library, true, 5, L"R1", L"100.25", L"k", 3.5},
        {"0,T,1,2,3,", FileKind::Library, true, 0, L"T", L"1", L"", 3.0},
        {"1,N,x1,2,3,c", FileKind::Library, false, 0, L"", L"", L"", 0.0},
        {"one,N,1,2,3,c", FileKind::Library, false, 0, L"", L"", L"", 0.0},
        // A point-file line of five fields is a valid point; field 15 is the point type less one.
        {"A1,10.5,20.25,30,code", FileKind::PointFile, true, 1, L"A1", L"10.5", L"code", 30.0},
        {"A2,1,2,3,c,0,,,,,,,,,3,,", FileKind::PointFile, true, 4, L"A2", L"1", L"c", 3.0},
        {"A3,1,2,3,c,0,,,,,,,,,x", FileKind::PointFile, false, 0, L"", L"", L"", 0.0},
        {"B1,30.1,114.2,50,c", FileKind::RecordFile, false, 0, L"", L"", L"", 0.0},
        {"C1,1,2,3", FileKind::ControlPoints, false, 0, L"", L"", L"", 0.0},
    };
    for (const Case &c : cases) {
        // A fresh row for each case, so that nothing left by the line before can satisfy the
        // checks.
        CNumberedLibraryPoint row;
        ASSERT_EQ(numlib::ParseLine(c.line, c.kind, 7, row), c.row) << c.line;
        if (!c.row)
            continue;
        // The number is the one handed to ParseLine, not anything read from the line.
        EXPECT_EQ(row.number, 7) << c.line;
        EXPECT_EQ(row.kind, c.pointKind) << c.line;
        EXPECT_EQ(row.name, CString(c.name)) << c.line;
        EXPECT_EQ(row.ShownX(), CString(c.x)) << c.line;
        EXPECT_EQ(row.code, CString(c.code)) << c.line;
        EXPECT_DOUBLE_EQ(row.h, c.h) << c.line;
        EXPECT_EQ(row.deleted, 0);
    }
}

// Library lines as the library writes them and as other programs or hands may have written them: each
// gives the kind and the numbers it says (the doubles the compiler makes of the same decimals) or no row.
TEST(NumberedLibraryFile, LibraryLinesGiveTheNumbersTheySay) {
    struct Case {
        std::string line;
        bool row;
        int kind = 0;
        const wchar_t *name = L"", *code = L"";
        double x = 0.0, y = 0.0, h = 0.0;
    };
    // Five fields are enough and leave the code empty (B), while four give no row (G). Fields
    // after the sixth are ignored (C). A kind too large for an int is held at 2147483647 (E), but
    // a height too large for a double refuses the row (H).
    const Case cases[] = {
        {"2,PT7,2560000.125,430000.250,35.500,00000000", true, 2, L"PT7", L"00000000", 2560000.125, 430000.25,
         35.5},
        {"-1,A,-0.5,7,0.1,", true, -1, L"A", L"", -0.5, 7.0, 0.1},
        {"007,B,1234567.8901234567,-0,3", true, 7, L"B", L"", 1234567.8901234567, -0.0, 3.0},
        {"0,C, 12.5 ,1e2,+3,c,more", true, 0, L"C", L"c", 12.5, 100.0, 3.0},
        {" 4 ,D,1.,.5,-.25,c", true, 4, L"D", L"c", 1.0, 0.5, -0.25},
        {"99999999999,E,1,2,3,c", true, 2147483647, L"E", L"c", 1.0, 2.0, 3.0},
        {platform::ToGbk(L"1,界址1,1,2,3,码"), true, 1, L"界址1", L"码", 1.0, 2.0, 3.0},
        {"0,F,-,2,3,c", false},
        {"0,G,1,2", false},
        {"0,H,1,2,3e999,c", false},
        {"x,I,1,2,3,c", false},
    };
    for (const Case &c : cases) {
        CNumberedLibraryPoint row;
        ASSERT_EQ(numlib::ParseLine(c.line, FileKind::Library, 0, row), c.row) << c.line;
        if (!c.row)
            continue;
        EXPECT_EQ(row.kind, c.kind) << c.line;
        EXPECT_EQ(row.name, CString(c.name)) << c.line;
        EXPECT_EQ(row.code, CString(c.code)) << c.line;
        // Compared exactly, not within a few units in the last place, so the parser has to round a
        // decimal just as the compiler does.
        EXPECT_EQ(row.x, c.x) << c.line;
        EXPECT_EQ(row.y, c.y) << c.line;
        // -0.0 == 0.0 holds, so the comparison above would not notice a lost minus sign; case B,
        // with y written as -0, needs this one.
        EXPECT_EQ(std::signbit(row.y), std::signbit(c.y)) << c.line;
        EXPECT_EQ(row.h, c.h) << c.line;
    }
}

// The list shows a coordinate as the file has it, however it was written: the texts that are just the
// value printed "%.3f" are printed again (the last two have more digits than a double carries through).
TEST(NumberedLibraryFile, TheListShowsEachCoordinateAsItWasRead) {
    const char *const texts[] = {"2560000.125",
                                 "-0.000",
                                 "0.500",
                                 "100.25",
                                 "1",
                                 "007.500",
                                 "1.5000",
                                 " 1.250",
                                 "-.250",
                                 "1e3",
                                 "999999999999.999",
                                 "12345678901234.567",
                                 "4503599627370.4975"};
    for (const char *text : texts) {
        const std::string t(text);
        CNumberedLibraryPoint row;
        // The same text stands in all three coordinates, so each of them has to keep it. For
        // 007.500 the value alone would give 7.500.
        ASSERT_TRUE(numlib::ParseLine("0,P," + t + "," + t + "," + t + ",c", FileKind::Library, 0, row)) << t;
        EXPECT_EQ(row.ShownX(), CString(text)) << t;
        EXPECT_EQ(row.ShownY(), CString(text)) << t;
        EXPECT_EQ(row.ShownH(), CString(text)) << t;
    }
}

TEST(NumberedLibraryFile, KindsOfFilesAndTheirDescriptions) {
    // The extension decides the kind, whatever its case and with or without folders before it.
    EXPECT_EQ(numlib::FileKindOfPath(L"\\a\\b.XYH"), FileKind::PointFile);
    EXPECT_EQ(numlib::FileKindOfPath(L"b.lib"), FileKind::Library);
    EXPECT_EQ(numlib::FileKindOfPath(L"b.Blh"), FileKind::RecordFile);
    EXPECT_EQ(numlib::FileKindOfPath(L"b.cot"), FileKind::ControlPoints);
    const wchar_t *descriptions[] = {L"输入点", L"有效点", L"参考点", L"边桩点", L"地形点", L"原始点"};
    for (int kind = 0; kind < kLinePointKindCount; ++kind)
        EXPECT_EQ(numlib::KindDescription(kind), CString(descriptions[kind]));
    // The kinds run from 0 to 5, so 6 is the first one outside the table and has an empty
    // description.
    EXPECT_TRUE(numlib::KindDescription(6).IsEmpty());
}

TEST(NumberedLibraryFile, AnEmptyLineOrAMissingLastLineFeedLosesNoRow) {
    const std::vector<std::string> lines =
        numlib::CutLines("0,A,1,2,3,\r\n0,B,1,2,3,\r\n\r\n0,C,1,2,3,\r\n0,D,1,2,3,");
    EXPECT_EQ(lines, (std::vector<std::string>{"0,A,1,2,3,", "0,B,1,2,3,", "0,C,1,2,3,", "0,D,1,2,3,"}));
}

TEST(NumberedLibraryFile, DeletedRowsAreNotWrittenAndUnreadLinesComeBackAsTheyWere) {
    std::vector<CNumberedLibraryPoint> rows(3);
    rows[0] = {0, 5, L"R", 1.0, 2.0, 3.0, L"raw", 0, L"1", L"2", L"3"};
    rows[1] = {1, 0, L"gone", 4.0, 5.0, 6.0, L"", 1, L"", L"", L""};
    rows[2] = {2, 0, L"PT", 10.0, 20.0, 0.0, L"00000000", 0, L"10", L"20", L""};
    pointlib::UnreadLines unread;
    unread.numbers = {4};
    unread.bytes = {"0,bad,x,y,z,"};
    // Coordinates are written from the doubles with three decimals, not from the texts kept for
    // showing: the first row's x has the text 1 and goes out as 1.000. The unread line follows the
    // rows, byte for byte.
    EXPECT_EQ(numlib::LibraryBytes(rows, unread),
              "5,R,1.000,2.000,3.000,raw\r\n0,PT,10.000,20.000,0.000,00000000\r\n0,bad,x,y,z,\r\n");
}

// The worker's batches as the user-interface thread received them.
struct Received {
    std::vector<CNumberedLibraryPoint> rows;
    std::vector<int> listed;
    std::vector<int> progress;
    int batches = 0;
    pointlib::UnreadLines unread;
    bool finished = false;
    bool onUiThread = true;

    // Batches are appended in the order they arrive, so the tests also check that order. Both
    // flags latch: one call on a wrong thread leaves onUiThread false for good, and finished stays
    // true once set.
    CNumberedLibraryWorker::Receiver Receiver(std::thread::id ui) {
        return [this, ui](CNumberedLibraryWorker::Batch &batch) {
            onUiThread = onUiThread && std::this_thread::get_id() == ui;
            rows.insert(rows.end(), batch.rows.begin(), batch.rows.end());
            listed.insert(listed.end(), batch.listed.begin(), batch.listed.end());
            unread.numbers.insert(unread.numbers.end(), batch.unread.numbers.begin(),
                                  batch.unread.numbers.end());
            progress.insert(progress.end(), batch.progress.begin(), batch.progress.end());
            ++batches;
            finished = finished || batch.finished;
        };
    }
};

// The flag is taken by reference because the receiver sets it during Pump. The turns are limited
// so that a job that never finishes fails the caller's check instead of hanging the run.
void PumpUntil(platform::PumpedCallQueue &queue, const bool &done) {
    for (int turn = 0; turn < 500 && !done; ++turn)
        queue.Pump(20);
}

// The tenth lines of a file of that many lines (0-based indexes 10, 20, ... below it).
std::vector<int> EveryTenthLine(int lines) {
    std::vector<int> tenth;
    for (int i = 10; i < lines; i += 10)
        tenth.push_back(i);
    return tenth;
}

TEST(NumberedLibraryWorker, ParsesOnItsThreadAndHandsRowsAndProgressToTheUserInterfaceThread) {
    // The progress figure at every tenth line. The rows go over in batches: at the first tenth line, then
    // at the tenth line ending a span twice the last (at most 1000): 2500 lines at 10, 30, 70, 150, 310,
    // 630, 1270 and 2270, and the rest with the last batch.
    struct Case {
        int lines;
        int batches;
    };
    // With 25 lines the first batch goes at index 10 and the next would be due at 30, so the rest
    // comes with the last: two batches. Ten lines have no index 10 and give one.
    const Case cases[] = {{25, 2}, {10, 1}, {11, 2}, {1, 1}, {2500, 9}};
    for (const Case &c : cases) {
        platform::PumpedCallQueue queue;
        CNumberedLibraryWorker worker(&queue);
        Received got;
        std::vector<std::string> lines = Lines(c.lines);
        lines[0] = "0,bad,x,2,3,"; // gives no row and takes no number
        ASSERT_TRUE(
            worker.StartParse(Bytes(lines), FileKind::Library, 4, got.Receiver(std::this_thread::get_id())));
        // The queue has not been pumped yet, so the last batch cannot have been received and the
        // worker still counts as busy, however quickly it parsed.
        EXPECT_TRUE(worker.IsBusy());
        // A start during a running job is refused. Were it accepted, its rows would land in the
        // same Received and upset the counts below.
        EXPECT_FALSE(
            worker.StartParse(Bytes(lines), FileKind::Library, 0, got.Receiver(std::this_thread::get_id())));
        PumpUntil(queue, got.finished);
        ASSERT_TRUE(got.finished) << c.lines;
        EXPECT_FALSE(worker.IsBusy());
        EXPECT_TRUE(got.onUiThread);
        EXPECT_EQ(got.progress, EveryTenthLine(c.lines)) << c.lines;
        EXPECT_EQ(got.batches, c.batches) << c.lines;
        ASSERT_EQ(got.rows.size(), std::size_t(c.lines - 1));
        for (std::size_t i = 0; i < got.rows.size(); ++i) {
            // Numbering starts at the 4 given to StartParse and skips the bad line: the first row
            // is P1, of kind 1, with number 4.
            EXPECT_EQ(got.rows[i].number, 4 + int(i));
            EXPECT_EQ(got.rows[i].name, FormatString(L"P%d", int(i) + 1));
            EXPECT_EQ(got.rows[i].kind, int(i + 1) % 6);
        }
        // Unread lines are numbered from 1, unlike the progress figures, which are indexes from 0.
        EXPECT_EQ(got.unread.numbers, std::vector<int>{1});
    }
}

TEST(NumberedLibraryWorker, ListsTheRowsOfTheShownKindsThatAreNotDeleted) {
    std::vector<CNumberedLibraryPoint> rows(30);
    for (int i = 0; i < 30; ++i) {
        rows[std::size_t(i)].number = i;
        rows[std::size_t(i)].kind = i % 6;
        rows[std::size_t(i)].deleted = i == 6 ? 1 : 0;
    }
    rows[29].kind = 9; // a kind outside the table is never listed
    std::array<bool, kLinePointKindCount> shown{true, true, true, true, true, false};
    platform::PumpedCallQueue queue;
    CNumberedLibraryWorker worker(&queue);
    Received got;
    ASSERT_TRUE(worker.StartList(rows, shown, got.Receiver(std::this_thread::get_id())));
    PumpUntil(queue, got.finished);
    ASSERT_TRUE(got.finished);
    std::vector<int> expected;
    // Of the 30 rows, kind 5 removes 5, 11, 17 and 23, the deleted mark removes 6, and 29 has the
    // kind outside the table, which leaves 24.
    for (int i = 0; i < 29; ++i)
        if (i % 6 != 5 && i != 6)
            expected.push_back(i);
    EXPECT_EQ(got.listed, expected);
    EXPECT_EQ(got.progress, (std::vector<int>{10, 20})); // 24 rows listed

    // The worker can be used again once a job has finished.
    Received again;
    shown.fill(false);
    shown[kLineRawPoint] = true;
    ASSERT_TRUE(worker.StartList(rows, shown, again.Receiver(std::this_thread::get_id())));
    PumpUntil(queue, again.finished);
    // Row 29 would have been the fifth here had its kind stayed 5.
    EXPECT_EQ(again.listed, (std::vector<int>{5, 11, 17, 23}));
}

TEST(NumberedLibraryWorker, StopsWhileTheUserInterfaceThreadIsBusyElsewhere) {
    // The queue and the Received are declared outside the block so that they outlive the worker
    // and can still be used after it is gone.
    platform::PumpedCallQueue queue; // nobody pumps
    Received got;
    {
        CNumberedLibraryWorker worker(&queue);
        ASSERT_TRUE(worker.StartParse(Bytes(Lines(40)), FileKind::Library, 0,
                                      got.Receiver(std::this_thread::get_id())));
        // Gives the worker time to hand over batches before it is stopped; the checks hold whether
        // or not it got that far.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // Stop has to return although no batch is being taken: this thread is the one that would
        // pump, so waiting for a delivery here would never end.
        worker.Stop();
        EXPECT_FALSE(worker.IsBusy());
    }
    // Runs whatever is still queued after the worker's destruction; none of it may reach the
    // receiver.
    queue.Pump(0);
    EXPECT_FALSE(got.finished);
    EXPECT_TRUE(got.rows.empty());
}

TEST(NumberedLibraryWorker, WithoutACallQueueTheJobRunsAtOnce) {
    CNumberedLibraryWorker worker(nullptr);
    Received got;
    ASSERT_TRUE(
        worker.StartParse(Bytes(Lines(12)), FileKind::Library, 0, got.Receiver(std::this_thread::get_id())));
    // No pumping comes before this check: without a queue the whole job, its last batch included,
    // is done inside StartParse, on the calling thread.
    EXPECT_TRUE(got.finished);
    EXPECT_FALSE(worker.IsBusy());
    EXPECT_EQ(got.rows.size(), 12u);
    EXPECT_EQ(got.progress, std::vector<int>{10});
}

} // namespace
