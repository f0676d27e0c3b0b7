// The NMEA checksum and the NovAtel CRC-32 against real receiver output: every check a receiver wrote must
// pass, and every line of the capture whose text was changed after its CRC must fail.
#include "CaptureFiles.h"
#include "ReceiverTestLines.h"
#include "receiver/CReceiverParser.h"

#include <gtest/gtest.h>

namespace {

TEST(NmeaChecksum, EverySentenceOfTheNmeaCapturesPasses) {
    int checked = 0;
    for (const char *name : {"hemi", "polarx2"})
        for (const CString &line : ReadCapture(name)) {
            if (line.Find(L'$') < 0)
                continue;
            EXPECT_TRUE(CReceiverParser::VerifyNmeaChecksum(CReceiverParser::StripToDollar(line.str())))
                << name << ": " << Narrow(line.str());
            ++checked;
        }
    EXPECT_GT(checked, 100);
}

TEST(NmeaChecksum, DecidesByTheTwoDigitsAfterTheFirstStar) {
    const struct {
        const wchar_t *text;
        bool passes;
    } cases[] = {
        {L"$GPZDA,193913.00,07,09,2018,00,00*63", true},
        {L"$GPZDA,193913.00,07,09,2018,00,00*64", false}, // wrong sum
        {L"$GPZDA,193913.00,07,09,2018,00,01*63", false}, // text changed
        {L"$GPHDT,,T*1b", true},                          // lower-case hexadecimal
        {L"$GPHDT,,T*1B\r", true},                        // text after the two digits is not read
        {L"$GPHDT,,T", false},                            // no star
        {L"$GPHDT,,T*1", false},                          // one digit only
        {L"$GPHDT,,T*", false},
        {L"$GPHDT,,T*1B*00", true}, // the first star counts
        {L"$*00", true},            // nothing to sum: zero
    };
    for (const auto &c : cases)
        EXPECT_EQ(CReceiverParser::VerifyNmeaChecksum(c.text), c.passes) << Narrow(c.text);
}

TEST(NmeaChecksum, TextBeforeTheDollarIsStripped) {
    EXPECT_EQ(CReceiverParser::StripToDollar(L"7,,*4B$GPHDT,,T*1B"), L"$GPHDT,,T*1B");
    EXPECT_EQ(CReceiverParser::StripToDollar(L"no dollar"), L"no dollar");
    EXPECT_TRUE(CReceiverParser::VerifyNmeaChecksum(CReceiverParser::StripToDollar(L"garbage$GPHDT,,T*1B")));
}

// The hexadecimal CRC after the '*' of a real log.
unsigned WrittenCrc(const CString &line) {
    return unsigned(std::wcstoul(line.GetString() + line.Find(L'*') + 1, nullptr, 16));
}

TEST(NovatelCrc, Crc32OfEveryRealLogEqualsTheCrcTheReceiverWrote) {
    std::vector<CString> lines = ReadCapture("novatel-valid");
    ASSERT_FALSE(lines.empty());
    for (const CString &line : lines) {
        std::string body;
        for (int i = 1; i < line.Find(L'*'); ++i)
            body += char(line[i]);
        EXPECT_EQ(CReceiverParser::Crc32(body.size(), reinterpret_cast<const unsigned char *>(body.data())),
                  WrittenCrc(line))
            << body.substr(0, 20);
        EXPECT_TRUE(CReceiverParser::VerifyLogCrc(line.str())) << body.substr(0, 20);
    }
}

TEST(NovatelCrc, EveryLogChangedAfterItsCrcFails) {
    std::vector<CString> lines = ReadCapture("novatel-bad-crc");
    ASSERT_FALSE(lines.empty());
    for (const CString &line : lines)
        EXPECT_FALSE(CReceiverParser::VerifyLogCrc(line.str())) << Narrow(line.Left(40).str());
}

TEST(NovatelCrc, ACrcWithALeadingZeroPassesThoughItsShortFormDropsTheZero) {
    // A real log whose CRC is 046a3e09, written with its leading zero; cut to seven digits it is another
    // number.
    CString line =
        L"#BESTPOSA,COM1,0,85.0,FINESTEERING,1984,450849.500,02040008,b1f6,32768;SOL_COMPUTED,"
        L"SINGLE,51.11637049360,-114.03827102462,1059.7447,-16.9000,WGS84,1.8736,1.5644,2.8763,\"\","
        L"0.000,0.000,20,18,18,0,00,00,00,11*046a3e09";
    EXPECT_TRUE(CReceiverParser::VerifyLogCrc(line.str()));
    EXPECT_TRUE(CReceiverParser::VerifyLogCrc((line.Left(line.GetLength() - 8) + L"046A3E09").str()));
    EXPECT_FALSE(CReceiverParser::VerifyLogCrc((line.Left(line.GetLength() - 8) + L"046a3e0").str()));
    EXPECT_FALSE(CReceiverParser::VerifyLogCrc(line.Left(line.Find(L'*')).str()));
}

TEST(NovatelCrc, Crc32StartsFromZeroWithoutFinalInversion) {
    EXPECT_EQ(CReceiverParser::Crc32(0, nullptr), 0u);
    const unsigned char one[] = {0x01};
    EXPECT_EQ(CReceiverParser::Crc32(1, one), 0x77073096u); // the first entry of the reflected table
}

} // namespace
