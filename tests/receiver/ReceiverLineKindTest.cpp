/*
 * Checks the two steps between a received line and its decoder. ClassifyReceiverLine names the
 * kind of a line from its tag and, for some tags, the receiver type; DecodeReceiverLine then runs
 * the parser for that kind, or returns false and leaves the solution alone when the line has too
 * few fields or no known kind.
 */
#include "receiver/ReceiverLineKind.h"
#include "FakeDecodeContext.h"
#include "ReceiverTestLines.h"
#include "receiver/CReceiverParser.h"

#include <gtest/gtest.h>

namespace {

// An opener is needed: "BESTPOSA,GPGGA" holds two tags but neither '$' nor '#', and stays unknown.
// The receiver type matters for "$GLGSV", which is read as plain GSV on type 5.
TEST(ReceiverLineKind, TagsAreTriedInTableOrderOnSentencesAndOnLogs) {
    const struct {
        const wchar_t *line;
        int receiverType;
        ReceiverLineKind kind;
    } cases[] = {
        {L"$GPGGA,1,2*00", 0, kLineGGA},
        {L"$GPGSV,1,1,00*00", 0, kLineGSV},
        {L"$GPZDA,1*00", 0, kLineZDA},
        {L"$GPGSA,A*00", 0, kLineGSA},
        {L"$GPXXX,1*00", 0, kLineIdentity},
        {L"$PCBN,1", 0, kLineCBN},
        {L"$PCPD,0,POS,1", 0, kLineCPD}, // CPD comes before POS in the table
        {L"$PPBN,1", 0, kLinePBN},
        {L"$PPOS,1", 0, kLinePOS},
        {L"$GLGSV,1,1,00*00", 0, kLineGLGSV},
        {L"$GLGSV,1,1,00*00", 5, kLineGSV},
        {L"$GNGSA,A*00", 0, kLineGNGSA},
        {L"$GPGST,1*00", 0, kLineGST},
        {L"$GNGST,1*00", 0, kLineGST},
        {L"$JRTK,17,1,2,3", 0, kLineJRTK},
        {L"$PTNL,GGK", 0, kLinePTNL},
        {L"$GNGGA,1*00", 0, kLineUnknown},
        {L"#BESTPOSA,COM1*00", 0, kLineBESTPOSA},
        {L"#REFSTATIONA,COM1*00", 0, kLineREFSTATIONA},
        {L"#VERSIONA,COM1*00", 0, kLineVERSIONA},
        {L"#NAVPOS,1", 0, kLineNAVPOS},
        {L"#COMCONFIGA,COM1*00", 0, kLineCOMCONFIGA},
        // Noise holding '$' or '#', or a record cut short, before a record: the last record opened names it.
        {L"$x#BESTPOSA,COM1*00", 0, kLineBESTPOSA},
        {L"zz#q$w$GPGGA,1*00", 0, kLineGGA},
        {L"#BESTPOSA,COM1,0$GPGGA,1*00", 0, kLineGGA},
        {L"$GPGGA,1000#BESTPOSA,COM1*00", 0, kLineBESTPOSA},
        {L"$PASHR,POS,1", 0, kLinePOS}, // a tag after its own header: found anywhere, as before
        {L"BESTPOSA,GPGGA", 0, kLineUnknown},
        {L"", 0, kLineUnknown},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ClassifyReceiverLine(c.line, c.receiverType), c.kind) << Narrow(c.line);
}

TEST(ReceiverLineKind, LinesShorterThanTheirKindNeedsAreNotDecoded) {
    FakeDecodeContext context;
    CReceiverParser parser(context);
    CGnssSolution solution;
    // The 7.0 is a marker: if it is still there after the refused line, the decoder did not
    // overwrite it.
    solution.dPdop = 7.0;
    // A POS line cut after its time: decoding it would write zeros over the position.
    CString shortPos = L"$PPOS,1,2,9,101112.50";
    EXPECT_FALSE(DecodeReceiverLine(parser, kLinePOS, shortPos, solution));
    EXPECT_EQ(solution.dPdop, 7.0);
    EXPECT_FALSE(DecodeReceiverLine(parser, kLineVERSIONA, L"#VERSIONA,1", solution));
    EXPECT_FALSE(DecodeReceiverLine(parser, kLineUnknown, L"anything", solution));

    // This line has 15 fields, one more than the 14 a GGA needs, and its fix quality 4 comes out
    // as state 10.
    CString gga = NmeaLine(L"GPGGA,101010.00,2232.1234,N,11356.0000,E,4,12,0.9,12.5,M,-3.2,M,,0000");
    EXPECT_TRUE(DecodeReceiverLine(parser, ClassifyReceiverLine(gga.str(), 0), gga, solution));
    EXPECT_EQ(solution.nState, 10);
    EXPECT_EQ(MinimumReceiverFields(kLineGGA), 14);
    // With a minimum of 0, no COMCONFIGA line is refused for its length.
    EXPECT_EQ(MinimumReceiverFields(kLineCOMCONFIGA), 0);
}

} // namespace
