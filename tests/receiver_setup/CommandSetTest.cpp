// The base-station, rover, mask and module-frame commands as the receiver must receive them, written by
// hand from the receiver's command descriptions (the IEEE doubles of the binary packets by Python's
// struct.pack('>d', ...)).
#include "receiver/CBaseCommandSet.h"
#include "receiver/CStartupCommandSet.h"
#include "receiver/CSwitchFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using receiver::BaseOutput;
using receiver::ByteString;
using receiver::CBaseCommandSet;

namespace {

// Copies the lines into standard strings so that a whole command set is compared with one
// EXPECT_EQ, which checks text, count and order together.
std::vector<std::wstring> Texts(const std::vector<CString> &lines) {
    std::vector<std::wstring> texts;
    for (const CString &line : lines)
        texts.emplace_back(line.GetString());
    return texts;
}

// Base settings shared by the tests below; a test overrides just the fields it is about. The code
// ends in 0123, which is where the station identifiers in the expected commands and packets come
// from.
BaseOutput Output(int format, int interval = 1) {
    BaseOutput out;
    out.latitude = 30.5;
    out.longitude = 114.25;
    out.height = 50.0;
    out.undulation = 2.5; // taken off: the receiver takes heights above the geoid
    out.format = format;
    out.interval = interval;
    out.elevationMask = 10;
    out.pdopLimit = 3.0;
    out.receiverCode = L"T4800R960S5-0123";
    return out;
}

} // namespace

TEST(BaseCommandSet, AsciiSetsOfEachFormatInSendingOrder) {
    // 50.0 less the undulation of 2.5 gives 47.500. This set writes the height with three
    // decimals, while the set in the next test writes ten.
    const std::wstring position = L"fix,position,30.5000000000,114.2500000000,47.500\r\n";
    struct Case {
        int format;
        std::vector<std::wstring> lines;
    };
    // The interval of 2 passed in the loop reaches one message per format: rtcaobs, rtcm59, cmrobs
    // or rtcm1003. The other log lines keep their own period, 10 seconds, or 1 for rtcm1012,
    // whatever the caller asks for.
    const Case cases[] = {
        {0,
         {L"interfacemode,com2,none,rtca,off\r\n", position, L"dgpstxid,rtca,\"0123\"\r\n",
          L"log,com2,rtcaobs,ontime,2\r\n", L"log,com2,rtcaref,ontime,10\r\n"}},
        {1,
         {L"interfacemode,com2,none,rtcm,off\r\n", position, L"dgpstxid,rtcm,100",
          L"log,com2,rtcm3,ontime,10\r\n", L"log,com2,rtcm59,ontime,2\r\n"}},
        {2,
         {L"interfacemode,com2,none,cmr,off\r\n", position, L"dgpstxid,cmr,30",
          L"log,com2,cmrobs,ontime,2\r\n", L"log,com2,cmrref,ontime,10\r\n"}},
        {3,
         {L"interfacemode,com2,none,rtcmv3,off\r\n", position, L"dgpstxid,rtcmv3,100",
          L"log,com2,rtcm1002,ontime,10\r\n", L"log,com2,rtcm1006,ontime,10\r\n",
          L"log,com2,rtcm1007,ontime,10\r\n", L"log,com2,rtcm1012,ontime,1\r\n",
          L"log,com2,rtcm1003,ontime,2\r\n"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Texts(CBaseCommandSet::AsciiSetForFormat(Output(c.format, 2))), c.lines) << c.format;
}

// The second argument picks what follows the three common lines: 0 adds observations and
// reference, 1 adds rtca1, and any log line is left out for 2.
TEST(BaseCommandSet, RtcaSetOfTheBaseCoordinateDialogByMode) {
    const std::vector<std::wstring> head = {L"interfacemode,com2,none,rtca,off\r\n",
                                            L"fix,position,30.5000000000,114.2500000000,47.5000000000\r\n",
                                            L"dgpstxid,rtca,\"0123\"\r\n"};
    std::vector<std::wstring> rtk = head;
    rtk.insert(rtk.end(), {L"log,com2,rtcaobs,ontime,5\r\n", L"log,com2,rtcaref,ontime,10\r\n"});
    std::vector<std::wstring> rtd = head;
    // The interval handed in is 5, yet rtca1 is expected every 2 seconds; in mode 0 the 5 does
    // reach rtcaobs.
    rtd.push_back(L"log,com2,rtca1,ontime,2\r\n");
    EXPECT_EQ(Texts(CBaseCommandSet::AsciiSetRtca(Output(0, 5), 0)), rtk);
    EXPECT_EQ(Texts(CBaseCommandSet::AsciiSetRtca(Output(0, 5), 1)), rtd);
    EXPECT_EQ(Texts(CBaseCommandSet::AsciiSetRtca(Output(0, 5), 2)), head);
}

// The identifier is the last four characters, or the whole code when it is shorter, as with "AB".
// Its number drops the leading zero, and an empty or non-numeric identifier such as "R5A" gives 0.
// The CMR number is smaller: 123 becomes 27, the remainder after dividing by 32.
TEST(BaseCommandSet, StationIdentifiersFromTheReceiverTypeCode) {
    EXPECT_EQ(CBaseCommandSet::RtcaStationId(L"X0123"), CString(L"0123"));
    EXPECT_EQ(CBaseCommandSet::StationNumber(L"X0123"), 123);
    EXPECT_EQ(CBaseCommandSet::CmrStationNumber(L"X0123"), 27);
    EXPECT_EQ(CBaseCommandSet::RtcaStationId(L"AB"), CString(L"AB"));
    EXPECT_EQ(CBaseCommandSet::StationNumber(L""), 0);
    EXPECT_EQ(CBaseCommandSet::StationNumber(L"R5A"), 0);
}

TEST(BaseCommandSet, BinaryBasePacketsOfTheOemTBoard) {
    const ByteString rtca = {0x02, 0x00, 0x64, 0x1D, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00, 0x01,
                             0x08, 0x0A, 0x01, 0x03, 0x00, 0x00, 0x01, 0x00, 0x00, 0x03, 0x25, 0x00,
                             0x00, 0x43, 0x52, 0x45, 0x46, 0x30, 0x30, 0x30, 0x31, 0xA6, 0x03};
    // The RTCA packet is 35 bytes long and has no coordinates in it, unlike the 70-byte RTCM and
    // CMR packets below. InstrumentSettingsTest.cpp holds the same bytes in kRtcaBasePacket, so a
    // change here has to be made there too.
    EXPECT_EQ(CBaseCommandSet::BasePacket(Output(0)), rtca);

    // RTCM, mask 15, PDOP 3.9 sent as 3; 30.5 N, 114.25 E, 52.5 m as big-endian doubles; station 123.
    BaseOutput rtcm = Output(1);
    rtcm.elevationMask = 15;
    rtcm.pdopLimit = 3.9;
    // The packet carries 52.5 unchanged: the undulation of 2.5 is not taken off here as it is in
    // the ASCII sets. The angles go out in radians, so 30.5 degrees is the double 0.5323.
    rtcm.height = 52.5;
    const ByteString rtcmBytes = {0x02, 0x00, 0x64, 0x40, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00, 0x01,
                                  0x08, 0x0F, 0x01, 0x03, 0x00, 0x00, 0x01, 0x00, 0x00, 0x03, 0x25, 0x00,
                                  0x00, 0x43, 0x52, 0x45, 0x46, 0x30, 0x30, 0x30, 0x31, 0x3F, 0xE1, 0x08,
                                  0xCF, 0x52, 0xB6, 0xBD, 0xDA, 0x3F, 0xFF, 0xE7, 0x95, 0x17, 0xC5, 0x7A,
                                  0xAB, 0x40, 0x4A, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7B, 0x00,
                                  0x07, 0x06, 0x03, 0x01, 0x03, 0x00, 0x03, 0x00, 0x7B, 0x03};
    EXPECT_EQ(CBaseCommandSet::BasePacket(rtcm), rtcmBytes);

    // Same position as the RTCM case, but the station is 0x1B, the 27 that CmrStationNumber gives
    // for 0123, where RTCM carries 0x7B for 123.
    BaseOutput cmr = Output(2);
    cmr.height = 52.5;
    const ByteString cmrBytes = {0x02, 0x00, 0x64, 0x40, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00, 0x01,
                                 0x08, 0x0A, 0x01, 0x03, 0x00, 0x00, 0x01, 0x00, 0x00, 0x03, 0x25, 0x00,
                                 0x00, 0x43, 0x52, 0x45, 0x46, 0x30, 0x30, 0x30, 0x31, 0x3F, 0xE1, 0x08,
                                 0xCF, 0x52, 0xB6, 0xBD, 0xDA, 0x3F, 0xFF, 0xE7, 0x95, 0x17, 0xC5, 0x7A,
                                 0xAB, 0x40, 0x4A, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1B,
                                 0x07, 0x06, 0x02, 0x01, 0x03, 0x00, 0x00, 0x00, 0x12, 0x03};
    EXPECT_EQ(CBaseCommandSet::BasePacket(cmr), cmrBytes);

    const ByteString config = {0x02, 0x00, 0x64, 0x11, 0x01, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00, 0x07,
                               0x08, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x89, 0x03};
    // Takes no settings, so the bytes are fixed. For receiver type 5 the instrument settings test
    // expects this packet directly before the base packet.
    EXPECT_EQ(CBaseCommandSet::ConfigPacket(), config);
}

TEST(BaseCommandSet, MaskRoverAndModuleFrameTexts) {
    const ByteString mask10 = {0x02, 0x00, 0x64, 0x11, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00, 0x01,
                               0x08, 0x0A, 0x01, 0x03, 0x00, 0x00, 0x01, 0x00, 0x00, 0x91, 0x03};
    EXPECT_EQ(receiver::CStartupCommandSet::MaskPacket(10), mask10);
    EXPECT_EQ(Texts(CBaseCommandSet::MaskLines(1, 15)), std::vector<std::wstring>{L"ecutoff,15\r\n"});
    EXPECT_EQ(Texts(CBaseCommandSet::MaskLines(2, 15)),
              (std::vector<std::wstring>{L"ecutoff,15\r\n", L"$JMASK,15", L"$JMASK,15"}));
    // Format 3 means rtcmv3 here as in the base sets, but it stands in the receiving position,
    // where the base has "none".
    EXPECT_EQ(CBaseCommandSet::RoverFormatLine(3), CString(L"interfacemode,com2,rtcmv3,novatel,off\r\n"));
    EXPECT_EQ(CBaseCommandSet::RoverQualityLine(0), CString(L"RTKQUALITYLEVEL NORMAL"));
    EXPECT_EQ(CBaseCommandSet::RoverQualityLine(1), CString(L"RTKQUALITYLEVEL EXTRA_SAFE"));

    // Each token's first letter tells how its value is packed: 'a' one character, 'i' two bytes
    // low byte first, 'c' one byte. The height of 1.5 m is sent as 1500 mm and the PDOP of 3.0 as
    // 30.
    EXPECT_EQ(CBaseCommandSet::StaticTokens(L"abcd", 1.5, 15, 10, 3.0),
              CString(L"aa ab ac ad i1500 c15 c10 c30"));
    // The format is sent one higher (2 becomes 3) and the PDOP in tenths, so 3.9 keeps its
    // fraction as 39 where the binary packet cuts it to 3.
    EXPECT_EQ(CBaseCommandSet::BaseStartTokens(2, 1, 3.0, 10), CString(L"C3 C1 C30 C10 "));
    EXPECT_EQ(CBaseCommandSet::BaseStartTokens(0, 1, 3.9, 10), CString(L"C1 C1 C39 C10 "));
    EXPECT_EQ(CBaseCommandSet::WorkModeTokens(3), CString(L"C4"));
    // The data link value is not simply one higher: 2 becomes 5, the byte expected in frame 0x3B
    // when the external link is chosen.
    EXPECT_EQ(CBaseCommandSet::DataLinkTokens(2), CString(L"C5"));
    EXPECT_EQ(CBaseCommandSet::PowerOffTokens().GetLength(), 24);

    // Frame 0x29 of the static parameters: '$', id, its complement, length 9 low byte first, the payload
    // 'a' 'b' 'c' 'd', 1500 low byte first, 15, 10, 30, and the XOR of everything before.
    ByteString frame = {0x24, 0x29, 0xD6, 0x09, 0x00, 'a', 'b', 'c', 'd', 0xDC, 0x05, 15, 10, 30};
    BYTE x = 0;
    for (BYTE b : frame)
        x ^= b;
    // Appended only after the loop, so the checksum does not include itself; for these bytes it
    // comes to 0x14.
    frame.push_back(x);
    // Runs the tokens through both steps, text to payload and payload to frame. The length of 9 is
    // four characters, two bytes of height and three single bytes.
    EXPECT_EQ(
        receiver::CSwitchFrame::Build(0x29, receiver::CSwitchFrame::PayloadFromTokens(
                                                CBaseCommandSet::StaticTokens(L"abcd", 1.5, 15, 10, 3.0))),
        frame);
}
