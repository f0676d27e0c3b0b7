// The precision a GGA receiver reports beside its positions (the GST sentence, which carries no checked
// checksum, and the CBN line): a sigma that a byte changed on the way made no number tells nothing, so the
// point stored next carries the precision of the line before, as its data file shows; not the leading
// digits of the damaged field. Precision worked out by hand: the horizontal one of CBN is the root of the
// sum of the squares of its two sigmas.
#include "tests/quarno_program/FieldSurvey.h"

#include <gtest/gtest.h>

#include <string>

using namespace quarno_test;

namespace {

constexpr Place kSpot = {39.905, 116.91, 52.0};
constexpr Place kNextSpot = {39.90501, 116.91, 52.0};

std::string Cbn(const std::string &sigmas) {
    return "$PCBN,1,2,3,4,5,6,7,8,9,10," + sigmas + ",14,15,16,17,18,19,20,21,22,23\r\n";
}

std::string Gst(const std::string &latSigma) {
    return Sentence("GPGST,120000.00,0.387,0.100,0.100,1.791," + latSigma + ",0.016,0.030");
}

class PrecisionLines : public FieldSurvey {};

TEST_F(PrecisionLines, ASigmaThatIsNoNumberLeavesThePrecisionOfTheLineBefore) {
    ASSERT_NO_FATAL_FAILURE(UseUtm(117.0, false));
    ASSERT_NO_FATAL_FAILURE(Identify("ECLIPSE", 2));
    const struct Row {
        std::string whole, damaged;
        const char *stored; // HRMS and VRMS of the data file's row: those of the whole line
    } rows[] = {
        {Cbn("0.012,0.016,0.030"), Cbn("0.0x2,0.016,0.030"), "0.020 0.030"}, // sqrt(0.012² + 0.016²)
        {Cbn("0.012,0.016,0.030"), Cbn("0.012,0.016,0.0O0"), "0.020 0.030"},
        {Gst("0.012"), Gst("0.0x2"), "0.012 0.030"},
        {Gst("0.012"), Gst("-"), "0.012 0.030"},
    };
    std::size_t stored = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.damaged);
        // The whole line before a fix at one spot, the damaged one before a fix at the next: each fix
        // shows that the line before it was read.
        ASSERT_NO_FATAL_FAILURE(ReportUntilAt(row.whole + GgaAt(kSpot), kSpot));
        ASSERT_NO_FATAL_FAILURE(ReportUntilAt(row.damaged + GgaAt(kNextSpot), kNextSpot));
        StorePoint();
        const auto data = PointRows("data/ngraph.dat");
        ASSERT_EQ(data.size(), ++stored) << "the point was not stored";
        EXPECT_EQ(data.back()[6] + " " + data.back()[7], row.stored);
    }
}

} // namespace
