// Automatic storage on a long job, the receiver's epochs coming through the receiver port: every epoch is
// stored once, in order, under the next name neither the point file nor the coordinate library holds,
// and a store reads what was written since the one before, not the job's files again.
#include "KorvelStoring.h"
#include "WalkCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace long_job_auto_store_test {

constexpr const char *kPointFile = "SystemCF/Jobs/vemla/data/vemla.xyh";
constexpr const char *kRecordFile = "SystemCF/Jobs/vemla/data/vemla.blh";
constexpr const char *kLibrary = "SystemCF/Jobs/vemla/vemla.lib";
constexpr int kJobPoints = 100000;
constexpr double kLatitude = 51.15;

// The bytes this process has read through its read calls so far.
long long BytesReadByTheProcess() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

using korvel_test::Field;
using korvel_test::Lines;

class LongJobAutoStore : public korvel_test::KorvelProgram {
protected:
    void SetUp() override {
        ASSERT_TRUE(korvel_test::WriteCalgaryJob(m_root));
        // A day's points "1" to "100000" in the point file and the library; the library holds besides two
        // points entered by hand under names the series comes to.
        std::string points, library;
        for (int i = 1; i <= kJobPoints; ++i) {
            const std::string name = std::to_string(i);
            points += name + ",5667000.000,499000.000,1050.000,,2.000,1,3,0,4,0.012,0.025,18,1.20,10:00:00,"
                             "2026-12-17,0,0.00,0,0,0.000,0,0.000,,,0.000,,,0.000,0.000,,,,\r\n";
            library += "4," + name + ",5667000.000,499000.000,1048.000,\r\n";
        }
        library += "1," + std::to_string(kJobPoints + 2) + ",5667100.000,499100.000,1040.000,K1\r\n";
        library += "1," + std::to_string(kJobPoints + 5) + ",5667200.000,499200.000,1041.000,K2\r\n";
        m_root.WriteFile(kPointFile, points);
        m_root.WriteFile(kLibrary, library);
        KorvelProgram::SetUp();
        if (HasFatalFailure())
            return;
        m_receiverPort.Receive(4096, 500); // the start-up set-up
        korvel::CSystemParam &p = m_frame->m_systemParam;
        p.nSaveType = korvel::kSaveAutomatic;
        p.nAsMode = 0;       // by time
        p.nAutoSaveTime = 1; // every second
        p.nAsCondition = 0;  // single solutions and better
        m_frame->m_nAutoStore = 1;
    }

    // One epoch of the walk through the receiver port, shown on the main screen.
    void Epoch(int step) {
        const int shown = m_view->EpochsShown();
        ASSERT_TRUE(m_receiverPort.Send(korvel_test::WalkLine(step, kLatitude + 0.00002 * step) + "\r\n"));
        ASSERT_TRUE(platform::testing::WaitUntil([&] { return m_view->EpochsShown() > shown; }, 20000));
    }
};

TEST_F(LongJobAutoStore, EveryEpochIsStoredOnceUnderAFreeNameWithoutReadingTheJobAgain) {
    constexpr int kEpochs = 12;
    ASSERT_NO_FATAL_FAILURE(Epoch(0));
    const long long readBefore = BytesReadByTheProcess();
    ASSERT_GE(readBefore, 0);
    for (int step = 1; step < kEpochs; ++step)
        ASSERT_NO_FATAL_FAILURE(Epoch(step));
    const long long read = BytesReadByTheProcess() - readBefore;

    // Each epoch once, in order, under the names the job does not hold yet.
    const std::vector<std::string> points = Lines(m_root.ReadFile(kPointFile));
    ASSERT_EQ(points.size(), std::size_t(kJobPoints + kEpochs));
    std::vector<std::string> records = Lines(m_root.ReadFile(kRecordFile));
    ASSERT_EQ(records.size(), std::size_t(2 + kEpochs)); // the two header lines first
    std::vector<std::string> expected;
    for (int name = kJobPoints + 1; int(expected.size()) < kEpochs; ++name)
        if (name != kJobPoints + 2 && name != kJobPoints + 5)
            expected.push_back(std::to_string(name));
    for (int step = 0; step < kEpochs; ++step) {
        const std::string &point = points[kJobPoints + step];
        const std::string &record = records[2 + step];
        EXPECT_EQ(Field(point, 0), expected[step]) << step;
        EXPECT_EQ(Field(record, 0), expected[step]) << step;
        // The record's latitude (degrees, minutes and seconds packed as dd.mmss...) is the epoch's, within
        // a third of the 2.2 m between epochs.
        const double packed = std::stod(Field(record, 1));
        const double seconds = (kLatitude - 51.0 + 0.00002 * step) * 3600.0;
        const int minutes = int(seconds / 60.0 + 1e-9);
        const double expectedPacked = 51.0 + minutes / 100.0 + (seconds - 60.0 * minutes) / 10000.0;
        EXPECT_NEAR(packed, expectedPacked, 2e-6) << step << ": " << record;
    }
    // The stores after the first read what they added, not the job's files: far less than the point file.
    const long long pointFileBytes = static_cast<long long>(m_root.ReadFile(kPointFile).size());
    EXPECT_LT(read, pointFileBytes / 4) << "bytes read by " << kEpochs - 1 << " stores";
}

} // namespace long_job_auto_store_test
} // namespace
