// The data-link module's command texts and the reading of its replies.
//
// Two command languages reach the module while the receiver port is switched to it: the network module's
// words, all beginning with the maker word "TALMO", and the GSM modem's escapes ("$R", "$S", "$^", "$?")
// and phone-book commands (AT+CPBW, AT+CPBR). Every text ends in CR LF.
//
// Texts that the user typed (server address and port, domain, user account, password, phone number, ...)
// are cleaned before they go into a command: only printable ASCII is kept, and never the field separator
// ',' (nor ':' in a user account, nor ';' or '"' in a phone number), so a typed text can neither end the
// command line early nor add fields or commands of its own.
#pragma once

#include "platform/CString.h"
#include "receiver/CSwitchFrame.h"

#include <array>

namespace receiver {

// The eleven module settings, by number.
enum ModuleSetting : int {
    kSettingVersion = 0,
    kSettingStationId = 1,
    kSettingBaseStationId = 2,
    kSettingGsmNumberA = 3,
    kSettingConnectionNumber = 4,
    kSettingServerAddress = 5,
    kSettingServerPort = 6,
    kSettingUserAccount = 7,
    kSettingPassword = 8,
    kSettingSerialNumber = 9,
    kSettingDomain = 10,
    kModuleSettingCount = 11
};

using ModuleSettings = std::array<CString, kModuleSettingCount>;

// The mode words of SetModuleMode.
enum ModuleModeWord : int { kModeGprs, kModeGsm, kModeTalmo, kModeVrs, kModeNtrip, kModeWordCount };

namespace module_text {
inline constexpr const wchar_t *kEscapeR = L"$R\r\n";
inline constexpr const wchar_t *kEscapeS = L"$S\r\n";
inline constexpr const wchar_t *kEscapeCaret = L"$^\r\n";
inline constexpr const wchar_t *kEscapeQuery = L"$?\r\n";
inline constexpr const wchar_t *kPhoneBookRead = L"AT+CPBR=1,1\r\n";
inline constexpr const wchar_t *kClose = L"TALMO,CLOSE,\r\n";
inline constexpr const wchar_t *kOpen = L"TALMO,OPEN,\r\n";
inline constexpr const wchar_t *kReadMode = L"TALMO,READMODE,\r\n";
inline constexpr const wchar_t *kReadAll = L"TALMO,READALL,\r\n";
inline constexpr const wchar_t *kReadSet = L"TALMO,READSET,\r\n";
inline constexpr const wchar_t *kReadSetRepeat = L"TALMO,READSET\r\n";
inline constexpr const wchar_t *kSaveConfig = L"TALMO,SAVECONFIG,\r\n";
inline constexpr const wchar_t *kMakerWord = L"TALMO";
} // namespace module_text

// The module's settings reply taken apart: what ReadModuleAll stores.
struct ModuleAllReply {
    ModuleSettings settings; // all eleven filled (missing fields give empty texts)
    int linkMode;            // nLinkMode: 1 GPRS, 0 GSM, or -1 to leave it
    int workMode;            // nWorkMode: 0 TALMO, 1 VRS, 2 NTRIP, or -1 to leave it
};

// The characters a field may not carry beyond those no field carries: the account's, which ':' parts from
// the password, and the phone book number's.
inline constexpr const wchar_t *kAccountForbidden = L":";
inline constexpr const wchar_t *kPhoneNumberForbidden = L";\"";

class CModuleCommand {
public:
    // The text with every character removed that may not go into a module command field: anything
    // outside printable ASCII, ',' and the characters of `alsoForbidden`.
    static CString CleanField(const CString &text, const wchar_t *alsoForbidden = L"");
    // The first character of a typed text that its command field cannot carry (CleanField would remove
    // it); 0 when the field carries the text as typed.
    static wchar_t FirstUncarried(const CString &text, const wchar_t *alsoForbidden = L"");

    // "AT+CPBW=1,<number>,129,TALMO\r\n".
    static CString PhoneBookWrite(const CString &number);
    // "TALMO,USER,<account>:<password>,\r\n" from settings 7 and 8.
    static CString User(const ModuleSettings &settings);
    // "TALMO,SETGSM,<3>,<4>,\r\n".
    static CString SetGsm(const ModuleSettings &settings);
    // "TALMO,SETGPRS,<1>,<2>,<8>,\r\n".
    static CString SetGprs(const ModuleSettings &settings);
    // "TALMO,IPSET,<5>,<6>,<10>\r\n". The module takes a domain longer than 18 characters in two fields:
    // the stored domain (setting 10) is cleaned of commas and gets one ',' at position 18, and keeps it.
    static CString IpSet(ModuleSettings &settings);
    // "TALMO,MODEGPRS,\r\n" and the other mode words.
    static CString Mode(ModuleModeWord word);

    // What the network module answers a command with when it takes it: "<word>,OK" after the maker word,
    // the command's own word ("IPSET,OK" for "TALMO,IPSET,..."). Only that counts for the command: neither
    // its refusal ("TALMO,<word>,ERROR") nor the acknowledgement of an earlier command still on its way.
    static CString Acknowledgement(const CString &command);

    // The settings reply after "ALL,": twelve comma-separated fields.
    static ModuleAllReply ParseAllReply(const CString &fieldsAfterAll);
    // nLinkMode from a READMODE reply: MODEGPRS 1, MODEGSM 0, MODECDMA 2, else -1 (unchanged).
    static int LinkModeFromModeReply(const CString &reply);
    // nWorkMode from a READMODE reply: MODETALMO 0, MODEVRS 1, NTRIP 2, else -1 (unchanged).
    static int WorkModeFromModeReply(const CString &reply);
    // The number of a phone-book entry ("1,"<number>",129,..."): the text between the first two '"', the
    // number type 129 right after it. False for any other entry: one that lost a quote or its type on the
    // way is no entry, and its text no number.
    static bool PhoneBookNumber(const CString &entry, CString &number);
};

} // namespace receiver
