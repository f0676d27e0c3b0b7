// A receiver of another family replaced on the port within a run, and again after a restart with the lines
// of the one before still waiting on the line: every point is stored where its own receiver put it. The
// GGA receiver (ECLIPSE) writes its hemisphere in letters beside unsigned angles, the log receiver (OEM-V)
// signs its angles; neither may sign the other's. Grid positions by PROJ's cs2cs on the job's UTM zone,
// the raw file's angles packed by hand (d.mmss).
#include "platform/Utf8.h"
#include "tests/quarno_program/FieldSurvey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace quarno_test;

namespace {

// Ecuador, either side of the equator, on UTM 17 S (central meridian 81° W); New Zealand on UTM 59 S.
constexpr Place kSouthOfTheEquator = {-0.02, -78.47, 2800.0}; // 0°01.2' S 78°28.2' W: -0.0112, -78.2812
constexpr Place kNorthOfTheEquator = {0.02, -78.47, 2801.0};
constexpr Place kDunedin = {-45.874, 170.503, 50.0};

class HemisphereAcrossReceivers : public FieldSurvey {
protected:
    // The point of the data file's row and of the raw file's row is the place, by PROJ and by hand.
    void ExpectStoredAt(std::size_t row, const Place &p) {
        double north = 0, east = 0;
        ASSERT_NO_FATAL_FAILURE(Grid(p, north, east));
        const auto data = PointRows("data/ngraph.dat");
        const auto raw = PointRows("data/ngraph.RTK");
        ASSERT_GT(data.size(), row) << "the point was not stored";
        ASSERT_GT(raw.size(), row);
        EXPECT_NEAR(std::stod(data[row][1]), north, 2e-3) << "row " << row;
        EXPECT_NEAR(std::stod(data[row][2]), east, 2e-3) << "row " << row;
        EXPECT_NEAR(std::stod(raw[row][1]), PackedDegrees(p.lat), 1e-9) << "row " << row;
        EXPECT_NEAR(std::stod(raw[row][2]), PackedDegrees(p.lon), 1e-9) << "row " << row;
    }
};

TEST_F(HemisphereAcrossReceivers, ALogReceiverAfterAGgaReceiverStoresItsOwnHemisphere) {
    ASSERT_NO_FATAL_FAILURE(UseUtm(-81.0, true));
    ASSERT_NO_FATAL_FAILURE(Identify("ECLIPSE", 2));
    ASSERT_NO_FATAL_FAILURE(ReportUntilAt(GgaAt(kSouthOfTheEquator), kSouthOfTheEquator));
    StorePoint();
    ASSERT_NO_FATAL_FAILURE(ExpectStoredAt(0, kSouthOfTheEquator));

    // The log receiver replaces it on the port and is identified; 连接仪器 as the surveyor does.
    ASSERT_NO_FATAL_FAILURE(Identify("OEM-V", 1));
    ASSERT_NO_FATAL_FAILURE(ReportUntilAt(BestposAt(kNorthOfTheEquator), kNorthOfTheEquator));
    StorePoint();
    ASSERT_NO_FATAL_FAILURE(ExpectStoredAt(1, kNorthOfTheEquator));

    // And the GGA receiver again, north of the equator now: its letters, not the log's signs, and no
    // precision (a GGA sentence carries none), not the log receiver's 0.010 and 0.020 m.
    ASSERT_NO_FATAL_FAILURE(Identify("ECLIPSE", 2));
    ASSERT_NO_FATAL_FAILURE(ReportUntilAt(GgaAt(kNorthOfTheEquator), kNorthOfTheEquator));
    StorePoint();
    ASSERT_NO_FATAL_FAILURE(ExpectStoredAt(2, kNorthOfTheEquator));
    const auto data = PointRows("data/ngraph.dat");
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[1][6] + " " + data[1][7], "0.010 0.020") << "the log receiver's own precision";
    EXPECT_EQ(data[2][6] + " " + data[2][7], "0.000 0.000");
}

// The GGA receiver's lines (Ecuador, south and west) still wait on the line when the program starts again,
// now on a job in New Zealand (south and east): their position lies beyond the job's zone, and the
// central-meridian warning comes up in front of the map; the surveyor closes it. The log receiver then
// reports its position.
TEST_F(HemisphereAcrossReceivers, AfterARestartTheWaitingGgaLinesOfTheReceiverBeforeSignNothing) {
    ASSERT_NO_FATAL_FAILURE(Identify("ECLIPSE", 2));
    Quit();
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(UseUtm(171.0, true));
    ASSERT_EQ(m_doc->m_systemRecord.nGPSOEMType, 2);
    const std::string waiting = GgaAt(kSouthOfTheEquator) + GgaAt(kSouthOfTheEquator, "120001.00");
    ASSERT_NO_FATAL_FAILURE(ReportUntilAt(waiting, kSouthOfTheEquator));
    EXPECT_EQ(CloseParamWarnings(), 1) << "Ecuador on the New Zealand job's zone";
    ASSERT_NO_FATAL_FAILURE(Identify("OEM-V", 1));
    ASSERT_NO_FATAL_FAILURE(ReportUntilAt(BestposAt(kDunedin), kDunedin));
    for (const auto &box : StorePoint())
        ADD_FAILURE() << "asked: " << platform::ToUtf8(box.text.str());
    ASSERT_NO_FATAL_FAILURE(ExpectStoredAt(0, kDunedin));
}

} // namespace
