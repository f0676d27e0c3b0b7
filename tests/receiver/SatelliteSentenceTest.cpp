/*
 * Feeds NMEA satellite, date and precision sentences to one parser and checks the fields they
 * leave in a solution record. Within a test the solution and the parser keep their state from call
 * to call, so order matters: a GNGSA sentence has to come before the GSV sentence whose entries it
 * should mark as used. Some sentences are written out with their checksum, the others get theirs
 * from NmeaLine. Settings of the decode context, such as the receiver type, are put in place
 * before the call they affect.
 */
#include "FakeDecodeContext.h"
#include "ReceiverTestLines.h"
#include "receiver/CReceiverParser.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so nothing carries over between tests. The
// context must stay declared before the parser, because members are built in that order and the
// parser is built from it.
struct SatelliteFixture : testing::Test {
    FakeDecodeContext context;
    CReceiverParser parser{context};
    CGnssSolution solution;
};

TEST_F(SatelliteFixture, GsaCountsTheListedSatellitesAndTakesPdop) {
    // Three of the twelve satellite slots are filled, so the count is 3; the first value after the
    // slots is the PDOP.
    parser.ParseGSA(L"$GPGSA,A,2,10,13,23,,,,,,,,,,10.5,10.5,*1F", solution); // real PolaRx2 sentence
    EXPECT_EQ(solution.nSatUsed, 3);
    EXPECT_DOUBLE_EQ(solution.dPdop, 10.5);
    for (int slot : solution.anGpsUsed)
        EXPECT_EQ(slot, 0); // GSA never fills the used list
}

TEST_F(SatelliteFixture, GngsaChoosesTheSystemByItsFirstSatellite) {
    // Planted so that the GPS sentence below can be seen to leave the GLONASS list alone.
    solution.anGlonassUsed[5] = 70;
    parser.ParseGNGSA(NmeaLine(L"GNGSA,A,3,12,,05,,,,,,,,,,1.8,0.9,1.5"), solution);
    EXPECT_EQ(solution.nSatUsed, 2);
    EXPECT_EQ(solution.anGpsUsed[0], 12);
    EXPECT_EQ(solution.anGpsUsed[1], 0);
    EXPECT_EQ(solution.anGpsUsed[2], 5); // numbers keep their slots
    EXPECT_EQ(solution.anGlonassUsed[5], 70);
    EXPECT_DOUBLE_EQ(solution.dPdop, 1.8);

    // The first satellite, 67, makes this a GLONASS sentence, so the count goes to the GLONASS
    // field and the planted 70 disappears.
    parser.ParseGNGSA(NmeaLine(L"GNGSA,A,3,67,68,,,,,,,,,,,2.0,1.0,1.7"), solution);
    EXPECT_EQ(solution.nGlonassUsed, 2);
    EXPECT_EQ(solution.anGlonassUsed[0], 67);
    EXPECT_EQ(solution.anGlonassUsed[1], 68);
    EXPECT_EQ(solution.anGlonassUsed[5], 0); // cleared first
    EXPECT_EQ(solution.nSatUsed, 2);         // the GPS count stays

    // The planted 99 shows that nothing is cleared here; the count is still 1, since it covers
    // only the satellites this sentence lists.
    solution.anGlonassUsed[0] = 99;
    parser.ParseGNGSA(NmeaLine(L"GNGSA,A,3,,70,,,,,,,,,,,2.0,1.0,1.7"), solution);
    EXPECT_EQ(solution.nGlonassUsed, 1); // an empty first slot counts as GLONASS without clearing
    EXPECT_EQ(solution.anGlonassUsed[0], 99);
    EXPECT_EQ(solution.anGlonassUsed[1], 70);
}

TEST_F(SatelliteFixture, GsvFillsFourEntriesPerMessageAndMarksUsedSatellites) {
    // Fills the used list with 13 and 23; the GSV entry for 13 gets its last field, 1, from it.
    parser.ParseGNGSA(NmeaLine(L"GNGSA,A,3,13,23,,,,,,,,,,,1.8,0.9,1.5"), solution);
    // Message 2 starts at entry (2 - 1) * 4 = 4. An empty signal field, as for satellite 8, is
    // stored as 0.
    parser.ParseGSV(L"$GPGSV,5,2,17,08,22,167,,10,65,329,44,13,62,040,44,17,06,199,*79", solution); // real
    EXPECT_EQ(solution.nGpsInView, 17);
    EXPECT_EQ(solution.aGpsView[4], (GnssSatEntry{8, 22, 167, 0, 0}));
    EXPECT_EQ(solution.aGpsView[5], (GnssSatEntry{10, 65, 329, 44, 0}));
    EXPECT_EQ(solution.aGpsView[6], (GnssSatEntry{13, 62, 40, 44, 1}));
    EXPECT_EQ(solution.aGpsView[7], (GnssSatEntry{17, 6, 199, 0, 0}));

    parser.ParseGSV(L"$GPGSV,5,5,17,50,45,190,*43", solution); // real: one group, the rest empty
    EXPECT_EQ(solution.aGpsView[16], (GnssSatEntry{50, 45, 190, 0, 0}));
    EXPECT_EQ(solution.aGpsView[17], GnssSatEntry{});
}

TEST_F(SatelliteFixture, GsvMessageBeyondTheAnnouncedCountIsDropped) {
    parser.ParseGSV(NmeaLine(L"GPGSV,3,3,12,20,11,098,55,23,31,049,45,33,45,190,30,35,26,238,20"), solution);
    EXPECT_EQ(solution.aGpsView[8], (GnssSatEntry{20, 11, 98, 51, 0})); // signal-to-noise 55 kept as 51
    EXPECT_EQ(solution.aGpsView[11].nPrn, 35);
    // A whole copy, so that a dropped message is shown to change no field that the comparison
    // covers.
    CGnssSolution before = solution;
    parser.ParseGSV(NmeaLine(L"GPGSV,5,5,12,02,46,305,40"), solution); // 12 / 4 = 3 < 4
    EXPECT_TRUE(solution == before);
    // Message numbers start at 1; number 0 would point four entries before the table and is
    // dropped as well.
    parser.ParseGSV(NmeaLine(L"GPGSV,5,0,12,02,46,305,40"), solution);
    EXPECT_TRUE(solution == before);
    // Message 8 starts at entry 7 * 4 = 28, within the 40 announced.
    parser.ParseGSV(NmeaLine(L"GPGSV,9,8,40,02,46,305,40,03,1,1,1"), solution); // entries 28 and 29 only
    EXPECT_EQ(solution.aGpsView[28].nPrn, 2);
    EXPECT_EQ(solution.aGpsView[29].nPrn, 3);
}

TEST_F(SatelliteFixture, GlgsvListsGlonassNumbersLessTwentySeven) {
    parser.ParseGNGSA(NmeaLine(L"GNGSA,A,3,65,,,,,,,,,,,,1.8,0.9,1.5"), solution);
    // 65 - 27 = 38 and 66 - 27 = 39. The used mark for 65 is still found, although GNGSA listed it
    // under its full number.
    parser.ParseGLGSV(NmeaLine(L"GLGSV,1,1,02,65,40,100,38,66,20,200,30"), solution);
    EXPECT_EQ(solution.nGlonassInView, 2);
    EXPECT_EQ(solution.aGlonassView[0], (GnssSatEntry{38, 40, 100, 38, 1}));
    EXPECT_EQ(solution.aGlonassView[1], (GnssSatEntry{39, 20, 200, 30, 0}));
}

TEST_F(SatelliteFixture, ReceiverTypeFiveRebuildsBothTablesFromItsBuffer) {
    context.nReceiverType = 5;
    parser.ParseGNGSA(NmeaLine(L"GNGSA,A,3,05,,,,,,,,,,,,1.8,0.9,1.5"), solution);
    // The satellite number, not the talker, picks the table: 66 and 70 arrive in a GPGSV sentence
    // and land in the GLONASS table as 39 and 43.
    parser.ParseGSV(NmeaLine(L"GPGSV,2,1,06,05,40,100,60,66,20,200,30,07,10,10,10,70,5,5,5"), solution);
    parser.ParseGSV(NmeaLine(L"GLGSV,2,2,06,12,1,2,3,,,,"), solution);
    // The counts are of the entries found, 3 + 2 = 5, not the 6 announced.
    EXPECT_EQ(solution.nGpsInView, 3);
    EXPECT_EQ(solution.nGlonassInView, 2);
    EXPECT_EQ(solution.aGpsSats[0], (GnssSatEntry6{5, 0, 40, 100, 51, 1}));
    EXPECT_EQ(solution.aGpsSats[1], (GnssSatEntry6{7, 0, 10, 10, 10, 0}));
    EXPECT_EQ(solution.aGpsSats[2], (GnssSatEntry6{12, 0, 1, 2, 3, 0}));
    EXPECT_EQ(solution.aGlonassSats[0], (GnssSatEntry6{39, 0, 20, 200, 30, 0}));
    EXPECT_EQ(solution.aGlonassSats[1], (GnssSatEntry6{43, 0, 5, 5, 5, 0}));
    // A shorter group later overwrites all four entries of its message; the earlier second message stays.
    parser.ParseGSV(NmeaLine(L"GPGSV,1,1,01,08,1,1,1"), solution);
    // Satellite 8 is left from message 1 and 12 from the older message 2; both GLONASS entries
    // stood in message 1 and are gone.
    EXPECT_EQ(solution.nGpsInView, 2);
    EXPECT_EQ(solution.nGlonassInView, 0);
    EXPECT_EQ(solution.aGpsSats[0].nPrn, 8);
    EXPECT_EQ(solution.aGpsSats[1].nPrn, 12);
}

TEST_F(SatelliteFixture, ZdaDateIsStoredInTheSolutionAndTheParser) {
    parser.ParseZDA(L"$GPZDA,193913.00,07,09,2018,00,00*63", solution); // real Hemisphere sentence
    EXPECT_EQ(solution.nYear, 2018);
    EXPECT_EQ(solution.nMonth, 9);
    EXPECT_EQ(solution.nDay, 7);
    EXPECT_EQ(parser.GetZdaYear(), 2018);
    // Empty date fields are stored as 0 and replace the earlier date in both places.
    parser.ParseZDA(NmeaLine(L"GPZDA,193913.00,,,,00,00"), solution);
    EXPECT_EQ(solution.nYear, 0);
    EXPECT_EQ(parser.GetZdaDay(), 0);
}

TEST_F(SatelliteFixture, GstSetsPrecisionAndOnlyABaseTakesItsTime) {
    CString line = L"$GPGST,112257.00,0.387,317.719,3.872,1.791,317.563,10.659,180.746*61"; // real
    context.dTimeZone = 8;
    parser.ParseGST(line, solution);
    // The value is taken as it stands, not combined with the 10.659 after it, which would give
    // about 317.74.
    EXPECT_DOUBLE_EQ(solution.dHrms, 317.563);
    EXPECT_DOUBLE_EQ(solution.dVrms, 180.746);
    EXPECT_EQ(solution.nHour, 0);
    context.nWorkMode = 1;
    parser.ParseGST(line, solution);
    // 11:22:57 plus the time zone's 8 hours is 19:22:57.
    EXPECT_EQ(solution.nHour, 19);
    EXPECT_EQ(solution.nMinute, 22);
    EXPECT_DOUBLE_EQ(solution.dSecond, 57.0);
}

} // namespace
