// A line whose check passes but whose position is not on the earth (latitude beyond 90 degrees, longitude
// beyond 180, a field that is no number, a base height with a byte changed, a height below -1 000 m or
// above 20 000 km) is dropped as a line that fails its check: the solution, the base and the project stay
// as they were. An 8-bit checksum passes one damaged line in 256, so a damaged position reaches every
// decoder sooner or later. One table per decoder, with a good line of the same form that is taken.
#include "FakeDecodeContext.h"
#include "ReceiverTestLines.h"
#include "points/CReceiverState.h"
#include "points/SolutionState.h"
#include "receiver/CReceiverParser.h"
#include "receiver/CReceiverParserFront.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Decoder = void (CReceiverParser::*)(const CString &, CGnssSolution &);

// The three position fields of a line, as the line holds them.
struct Position {
    std::wstring lat, lon, height;
};

struct DecoderTable {
    const char *name;
    Decoder decode;
    std::function<CString(const Position &)> line;
    Position good;
    std::vector<Position> bad;
};

// The damaged positions of one form: degree-minute (ddmm.mmmm) or decimal degree fields.
std::vector<Position> Damaged(const Position &good, const std::wstring &lat95, const std::wstring &lonFar) {
    return {{lat95, good.lon, good.height},    {good.lat, lonFar, good.height},
            {L"nan", good.lon, good.height},   {good.lat, L"inf", good.height},
            {good.lat, good.lon, L"1e308"},    {good.lat, good.lon, L"-99999999"},
            {good.lat, good.lon, L"20000001"}, {good.lat, good.lon, L"-1000.5"},
            {good.lat, good.lon, L"nan"},      {L"", good.lon, good.height}};
}

// The earth-centred position of B, L (degrees) and h (m) on WGS84, as "X,Y,Z".
std::wstring EarthCentred(double B, double L, double h) {
    const double a = 6378137.0, f = 1 / 298.257223563, e2 = f * (2 - f);
    B *= M_PI / 180;
    L *= M_PI / 180;
    const double N = a / std::sqrt(1 - e2 * std::sin(B) * std::sin(B));
    return std::wstring(FormatString(L"%.4f,%.4f,%.4f", (N + h) * std::cos(B) * std::cos(L),
                                     (N + h) * std::cos(B) * std::sin(L), (N * (1 - e2) + h) * std::sin(B)));
}

std::vector<DecoderTable> Tables() {
    const Position dm{L"3954.1234", L"11703.1234", L"50.25"};
    const std::vector<Position> dmBad = Damaged(dm, L"9500.0000", L"99999.9999999");
    const Position dd{L"51.15043874397", L"-114.03066788586", L"1097.6822"};
    const std::vector<Position> ddBad = Damaged(dd, L"95.0", L"99999.9999999");
    return {
        {"GGA", &CReceiverParser::ParseGGA,
         [](const Position &p) {
             return NmeaLine(L"GPGGA,012345.00," + p.lat + L",N," + p.lon + L",E,4,12,0.9," + p.height +
                             L",M,-8.0,M,1.0,0001");
         },
         dm, dmBad},
        {"BESTPOSA", &CReceiverParser::ParseBESTPOSA,
         [](const Position &p) {
             return LogLine(
                 L"BESTPOSA,COM1,0,83.5,FINESTEERING,2163,329760.000,02400000,b1f6,65535;SOL_COMPUTED,"
                 L"NARROW_INT," +
                 p.lat + L"," + p.lon + L"," + p.height +
                 L",-17.0000,WGS84,0.01,0.01,0.02,\"\",1.000,0.000,18,18,18,0,00,02,11,01");
         },
         dd, ddBad},
        {"POS", &CReceiverParser::ParsePOS,
         [](const Position &p) {
             return CString(L"$PASHR,POS,0,09,101112.50," + p.lat + L",N," + p.lon + L",E," + p.height +
                            L",10,11,12,13,2.4,15,16,17,18");
         },
         dm, dmBad},
        {"NAVPOS",
         &CReceiverParser::ParseNAVPOS,
         [](const Position &p) {
             return CString(L"#NAVPOS,1,102030.50,x,R,SV07,6,7," + p.lat + L"," + p.lon + L"," + p.height +
                            L",0");
         },
         {L"N22o32'10.56\"", L"E113o56'00.00\"", L"35.25"},
         {{L"N95o00'00.00\"", L"E113o56'00.00\"", L"35.25"},
          {L"N22o32'10.56\"", L"E999o00'00.00\"", L"35.25"},
          {L"N22o32'10.56\"", L"E113o56'00.00\"", L"1e308"},
          {L"N22o32'10.56\"", L"E113o56'00.00\"", L"nan"}}},
        {"PBN",
         &CReceiverParser::ParsePBN,
         [](const Position &p) {
             return CString(L"$PPBN,1,2,3,4,5," + p.lat + L"," + p.lon + L"," + p.height +
                            L",9,10,11,14,13,1.7,15,16,17");
         },
         {L"022 32.1234", L"113 56.5000", L"35.5"},
         {{L"095 00.0000", L"113 56.5000", L"35.5"},
          {L"022 32.1234", L"999 00.0000", L"35.5"},
          {L"022 32.1234", L"113 56.5000", L"1e308"},
          {L"022 32.1234", L"113 56.5000", L"-99999999"},
          {L"022 32.1234", L"113 56.5000", L"nan"}}},
        {"CPD base",
         &CReceiverParser::ParseCPD,
         [](const Position &p) {
             return CString(L"$PCPD,0,POS," + p.lat + L",N," + p.lon + L",E,+" + p.height + L"*00");
         },
         {L"3035.5680", L"11418.3300", L"40.0000"},
         {{L"9500.0000", L"11418.3300", L"40.0000"},
          {L"3035.5680", L"99999.9999999", L"40.0000"},
          {L"nan", L"11418.3300", L"40.0000"},
          {L"3035.5680", L"11418.3300", L"1e308"},
          {L"3035.5680", L"11418.3300", L"-99999999"},
          {L"3035.5680", L"11418.3300", L"4x.0000"},
          {L"3035.5680", L"11418.3300", L"40.0O00"}}},
        {"PTNL base",
         &CReceiverParser::ParsePTNL,
         [](const Position &p) {
             return CString(L"$PTNL,GGK,1,2," + p.lat + L",N," + p.lon + L",E,EHT" + p.height + L",M*00");
         },
         {L"3030.000000", L"11415.000000", L"35.120"},
         {{L"9500.000000", L"11415.000000", L"35.120"},
          {L"3030.000000", L"99999.9999999", L"35.120"},
          {L"nan", L"11415.000000", L"35.120"},
          {L"3030.000000", L"11415.000000", L"1e308"},
          {L"3030.000000", L"11415.000000", L"-99999999"},
          {L"3030.000000", L"11415.000000", L"3x.120"},
          {L"3030.000000", L"11415.000000", L"-"}}},
        {"JRTK base",
         &CReceiverParser::ParseJRTK,
         [](const Position &p) { return CString(L"$JRTK,17," + p.lat + L"," + p.lon + L"," + p.height); },
         {L"30.5", L"114.25", L"35.12"},
         {{L"95", L"114.25", L"35.12"},
          {L"30.5", L"99999.9999999", L"35.12"},
          {L"nan", L"114.25", L"35.12"},
          {L"30.5", L"114.25", L"1e308"},
          {L"30.5", L"114.25", L"-99999999"},
          {L"30.5", L"114.25", L"3x.12"},
          {L"30.5", L"114.25", L"35.1O"}}},
        {"REFSTATIONA base", &CReceiverParser::ParseREFSTATIONA,
         [](const Position &p) {
             // The earth-centred X, Y, Z stand in the three fields.
             return LogLine(
                 L"REFSTATIONA,COM1,0,43.5,FINESTEERING,1364,490401.124,80000000,4e46,2859;00000000," +
                 p.lat + L"," + p.lon + L"," + p.height + L",0,RTCA,\"1234\"");
         },
         [] {
             const std::wstring xyz = EarthCentred(30.5, 114.25, 35.12);
             const std::size_t c1 = xyz.find(L','), c2 = xyz.find(L',', c1 + 1);
             return Position{xyz.substr(0, c1), xyz.substr(c1 + 1, c2 - c1 - 1), xyz.substr(c2 + 1)};
         }(),
         [] {
             // 25 000 km above the base, the far side of the sun, and numbers that are none.
             const std::wstring far = EarthCentred(30.5, 114.25, 25000000.0);
             const std::size_t c1 = far.find(L','), c2 = far.find(L',', c1 + 1);
             return std::vector<Position>{
                 {far.substr(0, c1), far.substr(c1 + 1, c2 - c1 - 1), far.substr(c2 + 1)},
                 {L"1e308", L"0", L"0"},
                 {L"-2261000.0", L"nan", L"3220000.0"},
                 {L"1.5e11", L"0", L"0"}};
         }()},
    };
}

struct Bench {
    FakeDecodeContext context;
    CReceiverParser parser{context};
    CGnssSolution solution;

    Bench() {
        context.dTimeZone = 8;
        context.record.szdDa = 6378137.0;
        context.record.szdDf = 298.257223563;
        context.record.szdCenter = 114;
        solution.nState = kStateFixed;
        solution.strBaseId = L"1234";
        context.record.szBaseStationID = L"1234";
        context.record.szdBasePX = 1.0; // a stored base elsewhere, so that a good base line moves it
    }
};

TEST(PositionOnEarth, EveryPositionDecoderDropsAPositionOffTheEarth) {
    for (const DecoderTable &t : Tables()) {
        {
            Bench b;
            const CGnssSolution before = b.solution;
            (b.parser.*t.decode)(t.line(t.good), b.solution);
            EXPECT_FALSE(b.solution == before) << t.name << ": the good line is not taken";
        }
        for (const Position &p : t.bad) {
            Bench b;
            const CGnssSolution before = b.solution;
            const CCoordSysParam record = b.context.record;
            const CString line = t.line(p);
            (b.parser.*t.decode)(line, b.solution);
            EXPECT_TRUE(b.solution == before) << t.name << ": " << Narrow(line.str());
            EXPECT_TRUE(b.context.record == record) << t.name << ": " << Narrow(line.str());
            EXPECT_EQ(b.context.nBaseValidCount, 0) << t.name << ": " << Narrow(line.str());
            EXPECT_EQ(b.context.nLatestCount, 0) << t.name << ": " << Narrow(line.str());
            EXPECT_TRUE(b.context.files.empty()) << t.name << ": " << Narrow(line.str());
        }
    }
}

// The edges themselves are on the earth: the poles, the antimeridian, 1 000 m below and 20 000 km above
// the ellipsoid.
TEST(PositionOnEarth, TheEdgesAreTaken) {
    const struct {
        double lat, lon, height;
        bool on;
    } cases[] = {
        {90, 180, 0, true},       {-90, -180, 0, true},       {0, 0, -1000, true},
        {0, 0, 20000000, true},   {90.000001, 0, 0, false},   {0, -180.000001, 0, false},
        {0, 0, -1000.001, false}, {0, 0, 20000000.01, false}, {NAN, 0, 0, false},
        {0, INFINITY, 0, false},  {0, 0, -INFINITY, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CReceiverParser::PositionOnEarth(c.lat, c.lon, c.height), c.on)
            << c.lat << " " << c.lon << " " << c.height;
}

// Korvel's front takes its position from BESTPOSA and its base from REFSTATIONA: a damaged one is no line
// for it either, and the state the screens show keeps the last good epoch.
TEST(PositionOnEarth, KorvelsFrontDropsTheLineAndKeepsItsState) {
    const std::vector<DecoderTable> tables = Tables();
    for (const DecoderTable &t : tables) {
        const std::string name = t.name;
        if (name != "BESTPOSA" && name != "REFSTATIONA base")
            continue;
        CReceiverParserFront front;
        CReceiverState state;
        int code = 0;
        EXPECT_TRUE(front.DispatchLine(t.line(t.good), &state, &code)) << t.name;
        const CReceiverState good = state;
        for (const Position &p : t.bad) {
            const CString line = t.line(p);
            EXPECT_FALSE(front.DispatchLine(line, &state, &code)) << Narrow(line.str());
            EXPECT_EQ(state.dLat, good.dLat) << Narrow(line.str());
            EXPECT_EQ(state.dLon, good.dLon) << Narrow(line.str());
            EXPECT_EQ(state.dHgt, good.dHgt) << Narrow(line.str());
            EXPECT_EQ(state.strSolution, good.strSolution) << Narrow(line.str());
            EXPECT_EQ(state.dBaseX, good.dBaseX) << Narrow(line.str());
        }
    }
}

} // namespace
