// Every capture in tests/data/receiver decoded line by line against its .expect file: the state, latitude,
// longitude and height that an independent decoder found after each decoded line, and no change at all from
// a line whose checksum or CRC fails.
#include "CaptureFiles.h"
#include "FakeDecodeContext.h"
#include "receiver/CLineFramer.h"
#include "receiver/CReceiverParser.h"
#include "receiver/ReceiverLineKind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One epoch: the 1-based line number in the capture, then the state and position after that line.
// Epochs collected from the framer carry line number 0, since they are matched by order alone.
struct ExpectedRow {
    int nLine;
    int nState;
    double dLat, dLon, dHgt;
};

struct Expectation {
    int nReceiverType = 0;
    double dTimeZone = 0.0;
    std::vector<ExpectedRow> rows;
};

// The first line names the receiver type and time zone, the second holds column titles and is
// dropped, and the rest are rows. A row that does not yield all five values is skipped, and a
// header that does not match leaves both settings at zero.
Expectation ReadExpectation(const fs::path &path) {
    std::ifstream in(path);
    Expectation e;
    std::string header, columns, row;
    std::getline(in, header);
    std::sscanf(header.c_str(), "# nGPSOEMType=%d dTimeZone=%lf", &e.nReceiverType, &e.dTimeZone);
    std::getline(in, columns);
    while (std::getline(in, row)) {
        ExpectedRow r{};
        if (std::sscanf(row.c_str(), "%d %d %lf %lf %lf", &r.nLine, &r.nState, &r.dLat, &r.dLon, &r.dHgt) ==
            5)
            e.rows.push_back(r);
    }
    return e;
}

// The receiver type and time zone the capture's expectation names, on a project at 114 degrees east.
void SetUpContext(FakeDecodeContext &context, const Expectation &expected) {
    context.nReceiverType = expected.nReceiverType;
    context.dTimeZone = expected.dTimeZone;
    context.record.szdCenter = 114.0;
}

class ReceiverCapture : public testing::TestWithParam<std::string> {};

// Walks the capture and the expected rows together with a single cursor, so the rows must be in
// ascending line order. A row naming a line that is not a position line would never be reached:
// the cursor would stop there, and later decoded lines would be reported as unexpected changes.
TEST_P(ReceiverCapture, DecodedLinesGiveTheExpectedSolutionAndFailedChecksChangeNothing) {
    fs::path expectPath = CaptureFolder() / (GetParam() + ".expect");
    ASSERT_TRUE(fs::exists(expectPath)) << "capture without an .expect file";
    Expectation expected = ReadExpectation(expectPath);
    std::vector<CString> lines = ReadCapture(GetParam());

    FakeDecodeContext context;
    SetUpContext(context, expected);
    CReceiverParser parser(context);
    CGnssSolution solution;

    std::size_t next = 0; // the first row not yet reached
    int decoded = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int lineNumber = int(i) + 1;
        ReceiverLineKind kind = ClassifyReceiverLine(lines[i].str(), context.nReceiverType);
        // Other kinds are not decoded here, so every change to the solution comes from a position
        // line.
        if (kind != kLineGGA && kind != kLineBESTPOSA)
            continue;
        // The solution carries over from line to line, so a rejected line is compared with the
        // state just before it, not with an empty solution.
        CGnssSolution before = solution;
        DecodeReceiverLine(parser, kind, lines[i], solution);
        bool hasRow = next < expected.rows.size() && expected.rows[next].nLine == lineNumber;
        if (!hasRow) {
            EXPECT_TRUE(solution == before)
                << GetParam() << " line " << lineNumber << " changed the solution";
            continue;
        }
        const ExpectedRow &row = expected.rows[next++];
        ++decoded;
        EXPECT_EQ(solution.nState, row.nState) << GetParam() << " line " << lineNumber;
        // A difference of 1e-9 degrees of latitude is about 0.1 mm on the ground, in keeping with
        // the 1e-4 allowed for the height.
        EXPECT_NEAR(solution.dLat, row.dLat, 1e-9) << GetParam() << " line " << lineNumber;
        EXPECT_NEAR(solution.dLon, row.dLon, 1e-9) << GetParam() << " line " << lineNumber;
        EXPECT_NEAR(solution.dHgt, row.dHgt, 1e-4) << GetParam() << " line " << lineNumber;
    }
    // The cursor moves only when a row's line comes up, so a shortfall here means that a row was
    // left over.
    EXPECT_EQ(next, expected.rows.size()) << "rows for lines that were never decoded";
    EXPECT_EQ(decoded, int(expected.rows.size()));
}

// The capture's bytes as the serial port hands them over, in chunks of several sizes, framed as the programs'
// readers frame them: the position lines decoded, as the framer's text and as its bytes, give the expected
// epochs, in their order, and no other.
TEST_P(ReceiverCapture, TheBytesFramedInChunksOfAnySizeGiveTheExpectedEpochs) {
    const Expectation expected = ReadExpectation(CaptureFolder() / (GetParam() + ".expect"));
    // Binary mode keeps the line endings as recorded, since the framer has to find the line breaks
    // itself.
    std::ifstream in(CaptureFolder() / (GetParam() + ".log"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());
    for (const bool asBytes : {false, true}) {
        // Chunks of one byte split every line over many calls, 7 and 512 cut at arbitrary places,
        // and the full size delivers all lines in one call.
        for (const std::size_t chunk : {std::size_t(1), std::size_t(7), std::size_t(512), bytes.size()}) {
            SCOPED_TRACE("chunks of " + std::to_string(chunk) +
                         (asBytes ? ", the lines as bytes" : ", the lines as text"));
            // Context, parser, solution and framer are new for each combination, so no half-read
            // line or earlier position carries over from the last one.
            FakeDecodeContext context;
            SetUpContext(context, expected);
            CReceiverParser parser(context);
            CGnssSolution solution;
            receiver::CLineFramer framer;
            std::vector<ExpectedRow> epochs;
            // True only for a position line that the decoder accepts. The kind is tested first, so
            // other lines never reach the decoder, and a line refused for its check adds no epoch.
            const auto decoded = [&]() {
                if (asBytes) {
                    const std::string_view line = framer.Bytes();
                    const ReceiverLineKind kind = ClassifyReceiverLine(line, context.nReceiverType);
                    return (kind == kLineGGA || kind == kLineBESTPOSA) &&
                           DecodeReceiverLine(parser, kind, line, solution);
                }
                const CString &line = framer.Line();
                const ReceiverLineKind kind = ClassifyReceiverLine(line.str(), context.nReceiverType);
                return (kind == kLineGGA || kind == kLineBESTPOSA) &&
                       DecodeReceiverLine(parser, kind, line, solution);
            };
            // The last chunk may be shorter: 1300 bytes in chunks of 512 go in as 512, 512 and
            // 276.
            for (std::size_t at = 0; at < bytes.size(); at += chunk)
                framer.Feed(reinterpret_cast<const BYTE *>(bytes.data()) + at,
                            std::min(chunk, bytes.size() - at), [&] {
                                // Runs inside Feed for each framed line. The values are copied out
                                // at once because the next line decodes into the same solution.
                                if (decoded())
                                    epochs.push_back(
                                        {0, solution.nState, solution.dLat, solution.dLon, solution.dHgt});
                            });
            // Stops the test on a mismatch, since the loop below indexes the expected rows by
            // epoch number and could otherwise run past their end.
            ASSERT_EQ(epochs.size(), expected.rows.size());
            for (std::size_t i = 0; i < epochs.size(); ++i) {
                const ExpectedRow &row = expected.rows[i];
                EXPECT_EQ(epochs[i].nState, row.nState) << "line " << row.nLine;
                EXPECT_NEAR(epochs[i].dLat, row.dLat, 1e-9) << "line " << row.nLine;
                EXPECT_NEAR(epochs[i].dLon, row.dLon, 1e-9) << "line " << row.nLine;
                EXPECT_NEAR(epochs[i].dHgt, row.dHgt, 1e-4) << "line " << row.nLine;
            }
        }
    }
}

// Runs both tests once for each name that CaptureNames returns, so a new capture listed there
// needs no change here, only its .expect file.
INSTANTIATE_TEST_SUITE_P(Captures, ReceiverCapture, testing::ValuesIn(CaptureNames()), CaptureTestName);

} // namespace
