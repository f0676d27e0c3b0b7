/*
 * Checks the texts and packets sent to the receiver board and its communication module, and the
 * parsing of the module's replies. CStartupCommandSet picks a command list by board type and fills
 * in the elevation mask, as ASCII lines or as binary packets with a checksum. CModuleCommand
 * builds command lines from a ModuleSettings array, cleaning typed values on the way, and
 * ParseAllReply fills such an array from a comma-separated reply. Commas separate the fields in
 * both directions, so a stray one inside a value would shift all that follow.
 */
#include "receiver/CModuleCommand.h"
#include "receiver/CStartupCommandSet.h"

#include <gtest/gtest.h>

using receiver::ByteString;
using receiver::CModuleCommand;
using receiver::CStartupCommandSet;
using receiver::ModuleSettings;
using receiver::StartupCommand;

namespace {

TEST(StartupCommandSet, AsciiBoardSetPutsTheElevationMaskThird) {
    const auto set = CStartupCommandSet::For(1, 10);
    ASSERT_EQ(set.size(), 11u);
    EXPECT_EQ(set[0].text, CString(L"dgpstimeout,10\r\n"));
    EXPECT_EQ(set[2].text, CString(L"ecutoff,10\r\n"));
    EXPECT_EQ(set[10].text, CString(L"nmeatalker auto\r\n"));
}

// An unknown or negative type yields an empty list rather than an error.
TEST(StartupCommandSet, TypesWithoutCommandsSendNothing) {
    for (int type : {0, 3, 4, 6, -1})
        EXPECT_TRUE(CStartupCommandSet::For(type, 10).empty()) << type;
}

// The list holds each packet twice in a row. Only the second pair carries the mask, 15 as 0x0F;
// the first pair's checksum is 0xB7.
TEST(StartupCommandSet, BinaryBoardSendsEachPacketTwiceWithItsChecksum) {
    const ByteString fixed = {0x02, 0x00, 0x64, 0x11, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00, 0x07,
                              0x08, 0x29, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0xB7, 0x03};
    // Mask 15: the 00 in place 21 becomes the sum of places 2 to 20, 0x96.
    const ByteString mask = {0x02, 0x00, 0x64, 0x11, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00, 0x01,
                             0x08, 0x0F, 0x01, 0x03, 0x00, 0x00, 0x01, 0x00, 0x00, 0x96, 0x03};
    const auto set = CStartupCommandSet::For(5, 15);
    ASSERT_EQ(set.size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(set[k].kind, StartupCommand::Bytes);
    EXPECT_EQ(set[0].bytes, fixed);
    EXPECT_EQ(set[1].bytes, fixed);
    EXPECT_EQ(set[2].bytes, mask);
    EXPECT_EQ(set[3].bytes, mask);
}

// The checksum replaces the next-to-last byte and leaves the end byte 0x03 alone. In the first
// packet 0x64 + 0x11 = 0x75 overwrites the 00.
TEST(StartupCommandSet, HexPacketChecksumsAndLimits) {
    EXPECT_EQ(CStartupCommandSet::HexPacket(L"02 00 64 11 00 03"),
              (ByteString{0x02, 0x00, 0x64, 0x11, 0x75, 0x03}));
    // Five bytes or fewer: only byte 2 counts.
    EXPECT_EQ(CStartupCommandSet::HexPacket(L"02 00 64 99 03"), (ByteString{0x02, 0x00, 0x64, 0x64, 0x03}));
    // A two-byte packet gets no checksum, and a value too big for a byte keeps its low eight bits:
    // 1ff becomes FF.
    EXPECT_EQ(CStartupCommandSet::HexPacket(L"1ff 2"), (ByteString{0xFF, 0x02}));
    EXPECT_EQ(CStartupCommandSet::HexPacket(L""), ByteString{});
}

// The sum is kept to eight bits: 01 + 02 + FF is 0x102, shown as 02. Spaces are skipped, and a
// last digit without a partner is ignored, so "0a0B 1" gives 0A + 0B = 15 in hex.
TEST(StartupCommandSet, HexChecksumTextAddsBytePairs) {
    EXPECT_EQ(CStartupCommandSet::HexChecksumText(L"01 02 FF"), CString(L"02"));
    EXPECT_EQ(CStartupCommandSet::HexChecksumText(L"0a0B 1"), CString(L"15"));
    EXPECT_EQ(CStartupCommandSet::HexChecksumText(L""), CString(L"00"));
}

struct CleanCase {
    const wchar_t *typed;
    const wchar_t *forbidden;
    const wchar_t *clean;
};

// Commas, control characters, 0x7F and characters above 0xFF are dropped even when the forbidden
// list is empty; that list adds the separators of one particular field, such as ':' in a user
// name.
TEST(ModuleCommand, TypedTextsCannotEndTheLineOrAddFields) {
    const CleanCase cases[] = {
        {L"example.org", L"", L"example.org"},
        {L"host\r\nTALMO,RESET,", L"", L"hostTALMORESET"},
        {L"a,b", L"", L"ab"},
        {L"us:er", L":", L"user"},
        {L"139;+CFUN=0\"", L";\"", L"139+CFUN=0"},
        // A character above 0xFF would go out as its low byte: 0x4E0D as CR, 0x4E2C as ','.
        {L"x\x4E0D\x4E2Cy\x7F\x01", L"", L"xy"},
    };
    for (const CleanCase &c : cases)
        EXPECT_EQ(CModuleCommand::CleanField(c.typed, c.forbidden), CString(c.clean)) << c.typed;
}

TEST(ModuleCommand, CommandsCarryCleanedSettings) {
    ModuleSettings s;
    // The account loses its ':' but the password keeps its own, because the first ':' in the
    // joined "user:password" marks the split when the reply is parsed.
    s[receiver::kSettingUserAccount] = L"ad:min,";
    s[receiver::kSettingPassword] = L"p:a,ss\r\n";
    s[receiver::kSettingStationId] = L"R500H0820";
    s[receiver::kSettingBaseStationId] = L"0001";
    s[receiver::kSettingGsmNumberA] = L"138";
    s[receiver::kSettingConnectionNumber] = L"139";
    EXPECT_EQ(CModuleCommand::User(s), CString(L"TALMO,USER,admin:p:ass,\r\n"));
    EXPECT_EQ(CModuleCommand::SetGprs(s), CString(L"TALMO,SETGPRS,R500H0820,0001,p:ass,\r\n"));
    EXPECT_EQ(CModuleCommand::SetGsm(s), CString(L"TALMO,SETGSM,138,139,\r\n"));
    // The line break and the ';' are removed, so the typed text stays inside the number field of a
    // single command.
    EXPECT_EQ(CModuleCommand::PhoneBookWrite(L"1380\r\nAT+X;"), CString(L"AT+CPBW=1,1380AT+X,129,TALMO\r\n"));
    EXPECT_EQ(CModuleCommand::Mode(receiver::kModeNtrip), CString(L"TALMO,MODENTRIP,\r\n"));
}

// IpSet writes the split back into the settings it is given, so a later call meets its own comma.
// That comma must survive the cleaning that strips others, and must not cause a second split. The
// 20-letter domain becomes 18 letters, a comma and "st"; a nine-character one is sent whole.
TEST(ModuleCommand, LongDomainIsSplitOnceAtPosition18) {
    ModuleSettings s;
    s[receiver::kSettingServerAddress] = L"10.0.0.1";
    s[receiver::kSettingServerPort] = L"9902";
    s[receiver::kSettingDomain] = L"abcdefghijklmnopqrst";
    EXPECT_EQ(CModuleCommand::IpSet(s), CString(L"TALMO,IPSET,10.0.0.1,9902,abcdefghijklmnopqr,st\r\n"));
    EXPECT_EQ(s[receiver::kSettingDomain], CString(L"abcdefghijklmnopqr,st"));
    // Sent again, the stored comma is not doubled.
    EXPECT_EQ(CModuleCommand::IpSet(s), CString(L"TALMO,IPSET,10.0.0.1,9902,abcdefghijklmnopqr,st\r\n"));
    s[receiver::kSettingDomain] = L"short.org";
    EXPECT_EQ(CModuleCommand::IpSet(s), CString(L"TALMO,IPSET,10.0.0.1,9902,short.org\r\n"));
}

// Fields are taken by position: four numbers, link mode, work mode, server, port, domain, account,
// serial number and version. A mode word is found even inside other text, as in xMODEVRSx, and the
// line end does not stay on the version.
TEST(ModuleCommand, SettingsReplyFillsSettingsAndModes) {
    const auto r = CModuleCommand::ParseAllReply(
        L"ST01,BS02,1380,1390,MODEGSM,xMODEVRSx,1.2.3.4,9902,dom.org,user:pw:x,SN9,V1.5\r\n");
    EXPECT_EQ(r.settings[receiver::kSettingStationId], CString(L"ST01"));
    EXPECT_EQ(r.settings[receiver::kSettingBaseStationId], CString(L"BS02"));
    EXPECT_EQ(r.settings[receiver::kSettingGsmNumberA], CString(L"1380"));
    EXPECT_EQ(r.settings[receiver::kSettingConnectionNumber], CString(L"1390"));
    EXPECT_EQ(r.settings[receiver::kSettingServerAddress], CString(L"1.2.3.4"));
    EXPECT_EQ(r.settings[receiver::kSettingServerPort], CString(L"9902"));
    EXPECT_EQ(r.settings[receiver::kSettingDomain], CString(L"dom.org"));
    EXPECT_EQ(r.settings[receiver::kSettingUserAccount], CString(L"user"));
    EXPECT_EQ(r.settings[receiver::kSettingPassword], CString(L"pw:x"));
    EXPECT_EQ(r.settings[receiver::kSettingSerialNumber], CString(L"SN9"));
    EXPECT_EQ(r.settings[receiver::kSettingVersion], CString(L"V1.5"));
    EXPECT_EQ(r.linkMode, 0);
    EXPECT_EQ(r.workMode, 1);
}

// A mode of -1 means no known word was found, which is also the result for an empty reply.
TEST(ModuleCommand, SettingsReplyEdgeCases) {
    // CDMA is not a link word of this reply; an account without ':' is all user; missing fields are empty.
    const auto r = CModuleCommand::ParseAllReply(L"A,B,C,D,MODECDMA,MODENTRIP,H,P,D,account");
    EXPECT_EQ(r.linkMode, -1);
    EXPECT_EQ(r.workMode, 2);
    EXPECT_EQ(r.settings[receiver::kSettingUserAccount], CString(L"account"));
    EXPECT_TRUE(r.settings[receiver::kSettingPassword].IsEmpty());
    EXPECT_TRUE(r.settings[receiver::kSettingSerialNumber].IsEmpty());
    EXPECT_TRUE(r.settings[receiver::kSettingVersion].IsEmpty());
    EXPECT_EQ(CModuleCommand::ParseAllReply(L"").linkMode, -1);
}

// The order of the tests decides, not the order in the text: GSM wins although CDMA comes first,
// and VRS wins over NTRIP. Unlike the settings reply, this one does know CDMA, as link mode 2.
TEST(ModuleCommand, ModeReplyWordsAreTestedInOrder) {
    EXPECT_EQ(CModuleCommand::LinkModeFromModeReply(L"MODECDMA,MODEGSM"), 0);
    EXPECT_EQ(CModuleCommand::LinkModeFromModeReply(L",MODECDMA,"), 2);
    EXPECT_EQ(CModuleCommand::LinkModeFromModeReply(L"nothing"), -1);
    EXPECT_EQ(CModuleCommand::WorkModeFromModeReply(L"MODEVRS NTRIP"), 1);
    EXPECT_EQ(CModuleCommand::WorkModeFromModeReply(L"NTRIP"), 2);
}

// The number comes back without its quotes through the second argument, and the return value tells
// whether the entry was accepted. PhoneBookWrite stores its entries with 129, so they meet this
// condition.
TEST(ModuleCommand, PhoneBookEntryNeeds129) {
    CString number;
    EXPECT_TRUE(CModuleCommand::PhoneBookNumber(L" 1,\"13812345678\",129,\"TALMO\"\r", number));
    EXPECT_EQ(number, CString(L"13812345678"));
    EXPECT_FALSE(CModuleCommand::PhoneBookNumber(L" 1,\"13812345678\",145,\"TALMO\"\r", number));
}

} // namespace
