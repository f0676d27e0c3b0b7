/*
 * Checks what an identification line does to the decode context and the solution: model name and
 * class, antenna constants, receiver type, work mode and frequency flag. The tests build lines,
 * mostly with Identity, hand them to ParseReceiverInfo and compare the context and solution
 * afterwards. Both objects can outlast a line, so several tests set a value beforehand to show
 * whether the line overwrites or keeps it. The last test sends such lines through
 * CReceiverParserFront and reads the outcome as model figures.
 */
#include "FakeDecodeContext.h"
#include "ReceiverTestLines.h"
#include "common/ReceiverKinds.h"
#include "receiver/CReceiverParser.h"
#include "receiver/CReceiverParserFront.h"

#include <gtest/gtest.h>

namespace {

// An identification line: type code (field 1), antenna code (4), board (5), work mode (9), radius mm (12),
// slant mark and phase centre in 0.1 mm (13, 14).
CString Identity(const std::wstring &typeCode, const std::wstring &antenna, const std::wstring &board,
                 const std::wstring &mode, const std::wstring &radius = L"", const std::wstring &slant = L"",
                 const std::wstring &phase = L"") {
    // The filler fields hold their own index (2, 3, 6, 7 and so on), which makes a field read from
    // the wrong place easy to recognise. The "*00" is fixed text and not worked out from the line.
    return CString(L"$GPXXX," + typeCode + L",2,3," + antenna + L"," + board + L",6,7,8," + mode +
                   L",10,11," + radius + L"," + slant + L"," + phase + L",15*00");
}

// The parser is built on the context, so the context has to be declared before it. Within a test
// all lines go through these same three objects, and what one line leaves behind is there for the
// next.
struct IdentityFixture : testing::Test {
    FakeDecodeContext context;
    CReceiverParser parser{context};
    CGnssSolution solution;
};

// The ninth character of the type code picks the family: 0 gives R400, 6 gives R700, and 2 gives a
// name that depends on the fifth character (H, K or Q). A longer code turns R700 into R700N. For
// the unlisted antenna the constants come from the line: phase 880 is 0.088 m, the pole offset,
// and less the slant mark of 250, or 0.025 m, it leaves the phase offset of 0.063 m. A known
// antenna such as R700-3 has its own pole offset, 0.0727.
TEST_F(IdentityFixture, ModelFamilyAndAntennaGiveTheAntennaConstants) {
    const struct {
        const wchar_t *typeCode, *antenna, *slant, *phase, *radius;
        const wchar_t *model;
        int modelClass;
        double phaseOffset, poleOffset, antennaRadius;
    } cases[] = {
        {L"ABCD00000", L"R400-2", L"", L"", L"", L"R400", 0, 0.0103, 0.1023, 0.0975},
        {L"ABCDH0002", L"R400-1", L"", L"", L"", L"R500N", 4, 0.0131, 0.0721, 0.093},
        {L"ABCDK0002", L"R400-3", L"", L"", L"", L"R200", 4, 0.004, 0.063, 0.093},
        {L"ABCDQ0002", L"R400-3", L"", L"", L"", L"R500", 0, 0.004, 0.070, 0.0975},
        {L"ABCD00006", L"R700-3", L"250", L"880", L"", L"R700", 1, 0.063, 0.0727, 0.12},
        {L"ABCD000060ABCDE", L"R700-3", L"250", L"880", L"", L"R700N", 2, 0.0902, 0.0902, 0.12},
        {L"ABCD00006", L"OTHER", L"250", L"880", L"", L"R700", 1, 0.063, 0.088, 0.12},
        {L"ABCD00009", L"OTHER", L"250", L"880", L"", L"", -1, 0.063, 0.088,
         0.12}, // radius 0 counts as 120 mm
        {L"ABCD00009", L"OTHER", L"250", L"880", L"97", L"", -1, 0.063, 0.088, 0.097},
    };
    // Each row gets its own context, parser and solution, because a model name can carry over from
    // an earlier line; the rows that expect an empty name need a clean start.
    for (const auto &c : cases) {
        CGnssSolution fresh;
        FakeDecodeContext ctx;
        CReceiverParser p(ctx);
        p.ParseReceiverInfo(Identity(c.typeCode, c.antenna, L"OEM-V", L"ROVER", c.radius, c.slant, c.phase),
                            fresh);
        EXPECT_EQ(fresh.strModelName, CString(c.model)) << Narrow(c.typeCode);
        EXPECT_EQ(ctx.strModelName, CString(c.model)) << Narrow(c.typeCode);
        EXPECT_EQ(ctx.nModelClass, c.modelClass) << Narrow(c.typeCode);
        EXPECT_NEAR(ctx.antenna.dPhaseOffset, c.phaseOffset, 1e-12) << Narrow(c.typeCode);
        EXPECT_NEAR(ctx.antenna.dPoleOffset, c.poleOffset, 1e-12) << Narrow(c.typeCode);
        EXPECT_NEAR(ctx.antenna.dRadius, c.antennaRadius, 1e-12) << Narrow(c.typeCode);
        EXPECT_EQ(ctx.strAntennaType, CString(c.antenna));
        EXPECT_EQ(ctx.strReceiverType, CString(c.typeCode));
    }
}

// The word is matched in more than one way: "OEM-T" counts inside "XOEM-T", yet "OEM-E2" is not
// taken for "OEM-E" and gets type 1, as an empty board does. The context is shared by the rows, so
// the false expected for "OEM-D" shows that the parser clears the flag the row before had set.
TEST_F(IdentityFixture, BoardWordChoosesTheReceiverTypeAndWhetherItIsSaved) {
    const struct {
        const wchar_t *board;
        int type;
        bool saved;
    } cases[] = {{L"OEM-V3", 1, true}, {L"OEM-E", 2, true},  {L"OEM-E2", 1, true}, {L"ECLIPSE", 2, true},
                 {L"OEM-D", 4, false}, {L"XOEM-T", 5, true}, {L"", 1, true}};
    for (const auto &c : cases) {
        parser.ParseReceiverInfo(Identity(L"ABCD00002", L"R400-1", c.board, L"ROVER"), solution);
        EXPECT_EQ(context.nReceiverType, c.type) << Narrow(c.board);
        EXPECT_EQ(context.bReceiverTypeSaved, c.saved) << Narrow(c.board);
    }
}

// The numbers are 0 for rover, 1 for base and 2 for external rover. A known word decides;
// "EXT_ROVER" also contains "ROVER", so its row fails if the shorter word wins. Without a known
// word the sixth character of the type code decides, 5 for base and 0 for rover. With 7 there, or
// a code too short to have one, the earlier mode stays.
TEST_F(IdentityFixture, WorkModeWordOrTypeCodeDigitSetsTheWorkMode) {
    const struct {
        const wchar_t *typeCode, *mode;
        int before, after;
    } cases[] = {{L"ABCD00002", L"BASE", 0, 1},
                 {L"ABCD00002", L"ROVER", 1, 0},
                 {L"ABCD00002", L"EXT_ROVER", 0, 2},
                 {L"ABCDH5002", L"", 0, 1},
                 {L"ABCD00002", L"", 1, 0},
                 {L"ABCDH7002", L"other", 2, 2},
                 {L"AB", L"", 2, 2}};
    for (const auto &c : cases) {
        context.nWorkMode = c.before;
        parser.ParseReceiverInfo(Identity(c.typeCode, L"R400-1", L"OEM-V", c.mode), solution);
        EXPECT_EQ(context.nWorkMode, c.after) << Narrow(c.typeCode) << " " << Narrow(c.mode);
    }
}

// The same type code gives class 4 in the antenna table above, so the 3 can only come from the
// work mode word. The mode starts as base to show that it is really written.
TEST_F(IdentityFixture, VrsRoverIsARoverOfClassThreeWhateverTheFamily) {
    context.nWorkMode = 1;
    parser.ParseReceiverInfo(Identity(L"ABCDH0002", L"R400-1", L"OEM-V", L"VRSROVER"), solution);
    EXPECT_EQ(context.nWorkMode, 0);
    EXPECT_EQ(context.nModelClass, 3);
}

// The eighth character of the type code decides: 8 turns the flag from 1 to 0 and 6 turns it from
// 0 to 1. With a 1 there, or a code that is too short, the flag ends as it began.
TEST_F(IdentityFixture, FrequencyDigitSetsTheSingleFrequencyFlag) {
    const struct {
        const wchar_t *typeCode;
        double before, after;
    } cases[] = {
        {L"ABCD00082", 1.0, 0.0}, {L"ABCD00062", 0.0, 1.0}, {L"ABCD00012", 1.0, 1.0}, {L"ABCD", 0.0, 0.0}};
    for (const auto &c : cases) {
        context.dSingleFrequency = c.before;
        parser.ParseReceiverInfo(Identity(c.typeCode, L"R400-1", L"OEM-V", L"ROVER"), solution);
        EXPECT_EQ(context.dSingleFrequency, c.after) << Narrow(c.typeCode);
    }
}

// The first line is needed to store a name. The second changes the class to 5 and leaves "R400"
// standing in both the solution and the context.
TEST_F(IdentityFixture, FamilyEightKeepsThePreviousModelName) {
    parser.ParseReceiverInfo(Identity(L"ABCD00000", L"R400-2", L"OEM-V", L"ROVER"), solution);
    parser.ParseReceiverInfo(Identity(L"ABCD00008", L"R400-2", L"OEM-V", L"ROVER"), solution);
    EXPECT_EQ(solution.strModelName, CString(L"R400"));
    EXPECT_EQ(context.strModelName, CString(L"R400"));
    EXPECT_EQ(context.nModelClass, 5);
}

TEST_F(IdentityFixture, ShortLineTakesTheDefaultsButKeepsTheReceiverType) {
    // Type 2 is set first because a full line with an empty board gives 1; a default written by
    // mistake would show.
    context.nReceiverType = 2;
    parser.ParseReceiverInfo(L"$GPXXX", solution);
    EXPECT_EQ(context.nReceiverType, 2);
    EXPECT_FALSE(context.bReceiverTypeSaved);
    EXPECT_NEAR(context.antenna.dRadius, 0.12, 1e-12);
    EXPECT_TRUE(solution.strReceiverType.IsEmpty());
}

// The whole line would give type 5, so a garbled line that was believed would replace the 2 set
// before it. The cut at 40 characters ends just after "6,7,8,": the board word is still complete
// and the work mode is gone, which shows that a readable board alone is not enough.
TEST_F(IdentityFixture, OnlyAWholeLineChangesTheSavedReceiverType) {
    const CString whole = Identity(L"ABCD00002", L"R400-1", L"OEM-T", L"ROVER");
    const CString garbled[] = {
        whole.Left(40),                                             // cut short
        Identity(L"ABCD00002", L"R400-1", L"OEM-\x01T", L"ROVER"),  // a control byte
        Identity(L"ABCD00002", L"R400-1", L"OEM-\x00e9", L"ROVER"), // a byte that is no text
        Identity(L"ABCD", L"R400-1", L"OEM-T", L"ROVER"),           // the type code lost its family digit
    };
    for (const CString &line : garbled) {
        context.nReceiverType = 2;
        context.bReceiverTypeSaved = false;
        parser.ParseReceiverInfo(line, solution);
        EXPECT_EQ(context.nReceiverType, 2) << Narrow(line.str());
        EXPECT_FALSE(context.bReceiverTypeSaved) << Narrow(line.str());
    }
    parser.ParseReceiverInfo(whole, solution);
    EXPECT_EQ(context.nReceiverType, 5);
    EXPECT_TRUE(context.bReceiverTypeSaved);
}

// Korvel's front reads the same line for its model figures: the work mode and the VRS rover from the work
// mode word, the network module's link from "GPRS" or "CDMA" anywhere in the line (kept otherwise), and its
// VRS mode dialog names that link as Quarno's network dialog names the ".ini"'s link mode.
TEST(KorvelIdentity, WorkModeClassAndModuleLinkComeFromTheLine) {
    const struct {
        const wchar_t *mode, *link;
        ReceiverWorkMode workMode;
        ReceiverModelClass modelClass;
        ModuleKind moduleKind;
        const wchar_t *linkName;
    } cases[] = {
        {L"ROVER", L"RADIO", kWorkRover, kClassR500, kModuleCdma, L"CDMA"},
        {L"BASE", L"GPRS", kWorkBase, kClassR500, kModuleGprs, L"GPRS"},
        {L"EXT_ROVER", L"CDMA", kWorkExternalRover, kClassR500, kModuleCdma, L"CDMA"},
        {L"VRSROVER", L"GPRS", kWorkRover, kClassVrsRover, kModuleGprs, L"GPRS"},
        {L"ROVER", L"NET", kWorkRover, kClassR500, kModuleGprs, L"GPRS"}, // kept from the line before
    };
    // One front serves all rows, so their order matters. "RADIO" names neither link, and the first
    // row therefore expects the kind a new front starts with, while the last row expects the GPRS
    // left by the fourth.
    CReceiverParserFront front;
    CReceiverState state;
    for (const auto &c : cases) {
        // The link word is put after the "*00", so it is found only if the search does not stop at
        // the check.
        const CString line = Identity(L"ABCDH0002", L"R400-1", L"OEM-V", c.mode) + L"," + c.link;
        ASSERT_TRUE(front.ParseReceiverInfo(line, &state)) << Narrow(c.mode);
        ReceiverModelFigures figures;
        ASSERT_TRUE(front.GetModelFigures(&figures));
        EXPECT_EQ(figures.nWorkMode, c.workMode) << Narrow(c.mode);
        EXPECT_EQ(figures.nModelCode, c.modelClass) << Narrow(c.mode);
        EXPECT_EQ(figures.nModuleKind, c.moduleKind) << Narrow(c.link);
        EXPECT_STREQ(LinkModeName(LinkModeOfModuleKind(figures.nModuleKind)), c.linkName) << Narrow(c.link);
    }
    // Quarno's ".ini" numbers the links GSM 0, GPRS 1, CDMA 2.
    EXPECT_STREQ(LinkModeName(0), L"GSM");
    EXPECT_STREQ(LinkModeName(1), L"GPRS");
    EXPECT_STREQ(LinkModeName(2), L"CDMA");
}

} // namespace
