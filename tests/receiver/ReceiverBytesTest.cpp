// A line read as the bytes received decodes as its text does (each byte the character of the same code,
// as the line framer makes the text): the same kind, the same checked record, the same answer of the
// decoder and the same solution and latest solution, line after line. The lines: every line of every
// capture, and each position line of the captures with NUL bytes or bytes beyond ASCII written over each
// of its characters in turn, its check made right again or left as it was.
//
// Korvel's front takes its lines as code page 936: a line read from its bytes gives the same answer, the
// same line code and the same receiver state as the line decoded from code page 936 to its text first.
#include "CaptureFiles.h"
#include "FakeDecodeContext.h"
#include "platform/CodePage.h"
#include "receiver/CReceiverParser.h"
#include "receiver/CReceiverParserFront.h"
#include "receiver/ReceiverFields.h"
#include "receiver/ReceiverLineKind.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {
namespace receiver_bytes_test {

// A decoder with the settings the capture's expectation names.
struct Decoder {
    FakeDecodeContext context;
    CReceiverParser parser{context};
    CGnssSolution solution;

    explicit Decoder(const std::string &capture) {
        std::ifstream in(CaptureFolder() / (capture + ".expect"));
        std::string header;
        std::getline(in, header);
        std::sscanf(header.c_str(), "# nGPSOEMType=%d dTimeZone=%lf", &context.nReceiverType,
                    &context.dTimeZone);
        context.record.szdCenter = 114.0;
    }
};

std::string BytesOf(const CString &text) {
    std::string bytes;
    for (const wchar_t c : text.str())
        bytes += char(static_cast<unsigned char>(c));
    return bytes;
}

// The record's check (a sentence's two upper-case digits, a log's eight lower-case ones) worked anew over
// its bytes between the opener and the '*'. Computed here by the definitions, apart from the decoders.
std::string WithCheckMadeRight(std::string line) {
    const std::size_t star = line.rfind('*');
    const std::size_t opener = line.find_last_of("$#", star);
    if (star == std::string::npos || opener == std::string::npos)
        return line;
    char digits[16];
    if (line[opener] == '$') {
        unsigned sum = 0;
        for (std::size_t i = opener + 1; i < star; ++i)
            sum ^= static_cast<unsigned char>(line[i]);
        std::snprintf(digits, sizeof digits, "%02X", sum);
    } else {
        std::uint32_t crc = 0;
        for (std::size_t i = opener + 1; i < star; ++i) {
            crc ^= static_cast<unsigned char>(line[i]);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
        std::snprintf(digits, sizeof digits, "%08x", unsigned(crc));
    }
    return line.substr(0, star + 1) + digits;
}

// Each line decoded both ways, from decoders that have taken the same lines before; the first difference
// named by the line.
void ExpectBothWaysAlike(const std::string &capture, const std::vector<std::string> &lines) {
    Decoder text(capture), bytes(capture);
    const int type = text.context.nReceiverType;
    for (const std::string &line : lines) {
        const CString wide = ReceiverText(line);
        const std::string shown = wide.str().size() < 300 ? BytesOf(wide) : line.substr(0, 300);
        const ReceiverLineKind kind = ClassifyReceiverLine(wide.str(), type);
        ASSERT_EQ(ClassifyReceiverLine(std::string_view(line), type), kind) << shown;
        const auto textRecord = CheckedReceiverRecord(kind, wide.str());
        const auto bytesRecord = CheckedReceiverRecord(kind, std::string_view(line));
        ASSERT_EQ(bytesRecord.has_value(), textRecord.has_value()) << shown;
        if (textRecord)
            ASSERT_EQ(std::string(*bytesRecord), BytesOf(CString(*textRecord))) << shown;
        const bool textTaken = DecodeReceiverLine(text.parser, kind, wide, text.solution);
        const bool bytesTaken =
            DecodeReceiverLine(bytes.parser, kind, std::string_view(line), bytes.solution);
        ASSERT_EQ(bytesTaken, textTaken) << shown;
        ASSERT_TRUE(bytes.solution == text.solution) << shown;
        ASSERT_TRUE(bytes.context.latest == text.context.latest) << shown;
        ASSERT_EQ(bytes.context.nLatestCount, text.context.nLatestCount) << shown;
        ASSERT_EQ(bytes.context.nNewEpochCount, text.context.nNewEpochCount) << shown;
    }
}

// Korvel's front: each line from its bytes and, on a second front that has taken the same lines, from its
// code page 936 text.
void ExpectFrontBothWaysAlike(const std::string &capture, const std::vector<std::string> &lines) {
    CReceiverParserFront text, bytes;
    const int zone = int(Decoder(capture).context.dTimeZone);
    text.SetTimeZone(zone);
    bytes.SetTimeZone(zone);
    CReceiverState textState, bytesState;
    for (const std::string &line : lines) {
        const std::string shown = line.substr(0, 300);
        int textCode = -1, bytesCode = -1;
        const BOOL textTaken = text.DispatchLine(platform::FromGbk(line), &textState, &textCode);
        const BOOL bytesTaken = bytes.DispatchLine(std::string_view(line), &bytesState, &bytesCode);
        ASSERT_EQ(bytesTaken, textTaken) << shown;
        ASSERT_EQ(bytesCode, textCode) << shown;
        ASSERT_TRUE(bytesState == textState) << shown;
    }
}

void ExpectEveryReaderBothWaysAlike(const std::string &capture, const std::vector<std::string> &lines) {
    ASSERT_NO_FATAL_FAILURE(ExpectBothWaysAlike(capture, lines));
    ASSERT_NO_FATAL_FAILURE(ExpectFrontBothWaysAlike(capture, lines));
}

class ReceiverBytes : public testing::TestWithParam<std::string> {};

TEST_P(ReceiverBytes, EveryLineOfTheCaptureDecodesAsItsText) {
    std::vector<std::string> lines;
    for (const CString &line : ReadCapture(GetParam()))
        lines.push_back(BytesOf(line));
    ASSERT_FALSE(lines.empty());
    ExpectEveryReaderBothWaysAlike(GetParam(), lines);
}

TEST_P(ReceiverBytes, PositionLinesHoldingNulAndBytesBeyondAsciiDecodeAsTheirText) {
    std::vector<std::string> sources;
    for (const CString &line : ReadCapture(GetParam())) {
        const std::string bytes = BytesOf(line);
        const bool position =
            bytes.find("GPGGA") != std::string::npos || bytes.find("BESTPOSA") != std::string::npos;
        if (position && sources.size() < 3)
            sources.push_back(bytes);
    }
    std::vector<std::string> lines;
    for (const std::string &source : sources) {
        const std::size_t star = source.rfind('*');
        for (std::size_t at = 0; at < source.size(); ++at) {
            for (const char odd : {'\0', '\x80', '\xB0', '\xFF'}) {
                std::string line = source;
                line[at] = odd;
                lines.push_back(line);
                if (star != std::string::npos && at < star)
                    lines.push_back(WithCheckMadeRight(line));
            }
        }
        // The whole record again between the odd ones, so that a decoder takes positions between them.
        lines.push_back(source);
        lines.push_back(std::string(2, '\0') + source);
        lines.push_back("\xD6\xD0" + source + "\xFF");
    }
    if (sources.empty())
        GTEST_SKIP() << "no position line in the capture";
    ExpectEveryReaderBothWaysAlike(GetParam(), lines);
}

INSTANTIATE_TEST_SUITE_P(Captures, ReceiverBytes, testing::ValuesIn(CaptureNames()), CaptureTestName);

} // namespace receiver_bytes_test
} // namespace
