/*
 * Checks that a solution record behaves as a plain value and that state codes map to their words.
 * The copy tests start from one filled record, send it through copy construction, a vector or
 * assignment, then change one side and compare. The assignment test walks the record's texts by
 * member pointer, since a text that is wrongly taken as equal would keep its old content.
 */
#include "points/CGnssSolution.h"
#include "points/SolutionState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fills numbers, texts and array elements at high indexes, so a copy that stopped early in an
// array would not compare equal.
CGnssSolution FilledSolution() {
    CGnssSolution s;
    s.dLat = 22.535390;
    s.dLon = 113.934;
    s.dHgt = 35.12;
    s.nState = kStateFixed;
    s.strStatus = SolutionStateText(kStateFixed);
    s.strBaseId = L"1234";
    s.anGpsUsed[3] = 17;
    s.aGpsView[29] = {31, 45, 270, 51, 1};
    s.aGlonassSats[30] = {38, 0, 12, 90, 40, 0};
    return s;
}

TEST(GnssSolution, DefaultRecordHoldsZerosAndEmptyTexts) {
    CGnssSolution s;
    EXPECT_EQ(s.nState, 0);
    EXPECT_EQ(s.dLat, 0.0);
    EXPECT_TRUE(s.strStatus.IsEmpty());
    EXPECT_EQ(s.aGpsSats[30], GnssSatEntry6{});
    EXPECT_EQ(s.dReserved1, 0.0);
    EXPECT_EQ(s.dReserved2, 0.0);
}

TEST(GnssSolution, ChangingACopysTextsLeavesTheSourceUnchanged) {
    CGnssSolution source = FilledSolution();
    CGnssSolution copy(source);
    copy.strStatus = L"FLOAT";
    // Appending works on the text in place; with a shared buffer the source would read 12345.
    copy.strBaseId += L"5";
    copy.aGpsView[29].nSnr = 10;
    EXPECT_EQ(source.strStatus, CString(L"FIXED"));
    EXPECT_EQ(source.strBaseId, CString(L"1234"));
    EXPECT_EQ(source.aGpsView[29].nSnr, 51);
}

TEST(GnssSolution, RecordThroughAnArrayOfEpochCopiesComparesEqual) {
    CGnssSolution source = FilledSolution();
    std::vector<CGnssSolution> epochs;
    epochs.push_back(source);
    CGnssSolution back;
    back = epochs.front();
    EXPECT_TRUE(back == source);
    back = back; // assignment to itself is harmless
    EXPECT_TRUE(back == source);
    back.aGlonassSats[30].nUsed = 1;
    EXPECT_FALSE(back == source);
}

TEST(GnssSolution, AssignmentTakesEachTextWhateverTheTextHeld) {
    // Every text of the record, each through pairs that the assignment may take for equal and must not.
    const struct {
        const wchar_t *held;
        const wchar_t *given;
    } pairs[] = {{L"FIXED", L"FIXED"},
                 {L"FIXED", L"FIXEE"},
                 {L"FIXED", L"GIXED"},
                 {L"N", L"S"},
                 {L"", L"E"},
                 {L"E", L""},
                 {L"", L""},
                 {L"FLOAT", L"FLOATS"},
                 {L"FLOATS", L"FLOAT"},
                 {L"固定解", L"浮点解"},
                 {L"单点解", L"单点解"}};
    for (CString GnssSolutionTexts::*text : kGnssSolutionTexts) {
        // Equal-length pairs differ at the first, last or only character, or not at all; FLOAT and
        // FLOATS agree over the shorter length.
        for (const auto &pair : pairs) {
            CGnssSolution to = FilledSolution();
            to.*text = pair.held;
            CGnssSolution from = FilledSolution();
            from.*text = pair.given;
            // A number and an array element change too, so the final == shows the rest was copied
            // even where the texts were already equal.
            from.dLat = -33.5;
            from.aGpsView[0].nPrn = 7;
            to = from;
            EXPECT_EQ(to.*text, CString(pair.given)) << pair.held << L" <- " << pair.given;
            EXPECT_TRUE(to == from) << pair.held << L" <- " << pair.given;
        }
    }
}

// Codes without a word, here 13 and -1, give an empty text, not a null pointer.
TEST(SolutionState, CodesCarryTheirStateWords) {
    const struct {
        int code;
        const wchar_t *word;
    } cases[] = {{kStateNotFixed, L"NFIX"},
                 {kStateNone, L"NONE"},
                 {kStateFixedPos, L"FIXEDPOS"},
                 {kStateSingle, L"SINGLE"},
                 {kStateSbas, L"DGPS"},
                 {kStateFloatLog, L"FLOAT"},
                 {kStateFixed, L"FIXED"},
                 {kStateL1Float, L"L1_FT"},
                 {kStateL1Fixed, L"L1_INT"},
                 {13, L""},
                 {-1, L""}};
    for (const auto &c : cases)
        EXPECT_STREQ(SolutionStateText(c.code), c.word) << c.code;
}

} // namespace
