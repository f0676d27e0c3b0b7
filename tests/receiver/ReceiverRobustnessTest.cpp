// Garbled input never crashes a decoder, and a checked line that fails its check changes nothing: every
// line of every capture cut at every length, every checked line with one character changed, and random
// lines, through every decoder.
#include "CaptureFiles.h"
#include "FakeDecodeContext.h"
#include "ReceiverTestLines.h"
#include "points/SolutionState.h"
#include "receiver/CReceiverParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {
namespace receiver_robustness_test {

using Decoder = void (CReceiverParser::*)(const CString &, CGnssSolution &);

// What a decoder checks before it stores anything.
enum class Check {
    None,
    Nmea, // the text from the first '$' up to the two digits after its first '*'
    Log,  // the whole line: the CRC after the '*' is searched for
};

struct NamedDecoder {
    const char *name;
    Decoder decode;
    Check check;
};

const NamedDecoder kDecoders[] = {
    {"GGA", &CReceiverParser::ParseGGA, Check::Nmea},
    {"GSA", &CReceiverParser::ParseGSA, Check::Nmea},
    {"GNGSA", &CReceiverParser::ParseGNGSA, Check::Nmea},
    {"GSV", &CReceiverParser::ParseGSV, Check::Nmea},
    {"GLGSV", &CReceiverParser::ParseGLGSV, Check::Nmea},
    {"ZDA", &CReceiverParser::ParseZDA, Check::Nmea},
    {"BESTPOSA", &CReceiverParser::ParseBESTPOSA, Check::Log},
    {"REFSTATIONA", &CReceiverParser::ParseREFSTATIONA, Check::Log},
    {"GST", &CReceiverParser::ParseGST, Check::None},
    {"NAVPOS", &CReceiverParser::ParseNAVPOS, Check::None},
    {"CBN", &CReceiverParser::ParseCBN, Check::None},
    {"CPD", &CReceiverParser::ParseCPD, Check::None},
    {"PBN", &CReceiverParser::ParsePBN, Check::None},
    {"POS", &CReceiverParser::ParsePOS, Check::None},
    {"JRTK", &CReceiverParser::ParseJRTK, Check::None},
    {"PTNL", &CReceiverParser::ParsePTNL, Check::None},
    {"GPXXX", &CReceiverParser::ParseReceiverInfo, Check::None},
};

// A decoder and a solution in a state that reaches the deeper paths (a fixed solution, a project with a
// stored base), for receiver type 0 and for type 5 (whose GSV goes through the satellite buffer).
struct Bench {
    FakeDecodeContext context;
    CReceiverParser parser{context};
    CGnssSolution solution;

    explicit Bench(int receiverType) {
        context.nReceiverType = receiverType;
        context.dTimeZone = 8;
        context.record.szdCenter = 114;
        context.record.nNiheMode = 1;
        context.record.nSevenPar = 1;
        solution.nState = kStateFixed;
        solution.nSatUsed = 12;
    }
    // Decodes and tells whether the solution changed.
    bool Changes(const NamedDecoder &d, const CString &line) {
        CGnssSolution before = solution;
        (parser.*d.decode)(line, solution);
        bool changed = !(solution == before);
        solution = before;
        return changed;
    }
};

// The length of the part of a line that a decoder's check covers; a cut shorter than it must fail the check.
int CheckedLength(Check check, const CString &line) {
    if (check == Check::Log)
        return line.GetLength();
    int dollar = std::max(line.Find(L'$'), 0);
    int star = line.Find(L'*', dollar);
    return star < 0 ? line.GetLength() : std::min(star + 3, line.GetLength());
}

TEST(ReceiverRobustness, EveryCaptureLineCutAtEveryLengthPassesEveryDecoderAndCutCheckedLinesChangeNothing) {
    for (int receiverType : {0, 5}) {
        Bench bench(receiverType);
        for (const std::string &name : CaptureNames())
            for (const CString &line : ReadCapture(name))
                for (int length = 0; length < line.GetLength(); ++length) {
                    CString cut = line.Left(length);
                    for (const NamedDecoder &d : kDecoders) {
                        bool changed = bench.Changes(d, cut);
                        if (d.check != Check::None && length < CheckedLength(d.check, line)) {
                            EXPECT_FALSE(changed) << d.name << " took a cut line: " << Narrow(cut.str());
                        }
                    }
                }
    }
}

// Lines whose check passes as received (so a changed character cannot turn a broken line back into the
// original one).
bool PassesItsCheck(const CString &line) {
    return CReceiverParser::VerifyNmeaChecksum(CReceiverParser::StripToDollar(line.str())) ||
           CReceiverParser::VerifyLogCrc(line.str());
}

TEST(ReceiverRobustness, CheckedLineWithOneCharacterChangedChangesNothing) {
    Bench bench(0);
    int tried = 0;
    for (const std::string &name : CaptureNames())
        for (const CString &line : ReadCapture(name)) {
            int star = line.Find(L'*');
            if (star < 0 || !PassesItsCheck(line))
                continue;
            for (int pos = 1; pos < star; pos += 3) {
                CString changed = line;
                wchar_t c = wchar_t(line[pos] ^ 1);
                changed.SetAt(pos, c == L'*' || c == L'$' ? wchar_t(line[pos] ^ 2) : c);
                for (const NamedDecoder &d : kDecoders) {
                    if (d.check != Check::None) {
                        EXPECT_FALSE(bench.Changes(d, changed)) << d.name << ": " << Narrow(changed.str());
                    }
                }
                ++tried;
            }
        }
    EXPECT_GT(tried, 1000);
}

// Random lines made of the pieces receiver lines are made of, with numbers of every size and odd characters.
CString RandomLine(std::mt19937 &random) {
    static const wchar_t *const kPieces[] = {L"$GPGGA",
                                             L"$GPGSV",
                                             L"$GLGSV",
                                             L"$GNGSA",
                                             L"$GPZDA",
                                             L"#BESTPOSA",
                                             L"#REFSTATIONA",
                                             L"NAVPOS",
                                             L"$PTNL",
                                             L"$JRTK",
                                             L"CPD",
                                             L"POS",
                                             L"DLK",
                                             L"$GPXXX",
                                             L",",
                                             L",",
                                             L",",
                                             L",",
                                             L"*",
                                             L"*4",
                                             L"*00",
                                             L"$",
                                             L"#",
                                             L";",
                                             L"0",
                                             L"1",
                                             L"17",
                                             L"2147483647",
                                             L"-2147483648",
                                             L"99999999999999999999",
                                             L"1e999",
                                             L"-1e308",
                                             L"nan",
                                             L"inf",
                                             L"3030.000000",
                                             L"11415.5",
                                             L"-0.5",
                                             L"\"",
                                             L"\"AB\"",
                                             L"'",
                                             L"o",
                                             L"N22o32'10.56\"",
                                             L"T",
                                             L"EHT",
                                             L"FAILED",
                                             L"OEM-V",
                                             L"BASE",
                                             L"VRSROVER",
                                             L"WIDE_INT",
                                             L"L1_INT",
                                             L"+",
                                             L"-",
                                             L"\r",
                                             L"\x4E2D",
                                             L"\xFFFF",
                                             L"\x7F",
                                             L" "};
    std::uniform_int_distribution<int> pieceCount(0, 60);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
    CString line;
    for (int i = pieceCount(random); i > 0; --i)
        line += kPieces[piece(random)];
    return line;
}

TEST(ReceiverRobustness, RandomLinesPassEveryDecoder) {
    std::mt19937 random(20261214);
    for (int receiverType : {0, 1, 5}) {
        Bench bench(receiverType);
        for (int i = 0; i < 20000; ++i) {
            CString line = RandomLine(random);
            for (const NamedDecoder &d : kDecoders)
                (bench.parser.*d.decode)(line, bench.solution); // the solution carries over from line to line
        }
    }
}

} // namespace receiver_robustness_test
} // namespace
