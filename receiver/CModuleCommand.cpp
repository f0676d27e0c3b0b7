/*
 * Writes the text commands that set up the communication module and reads its replies. Settings
 * pass through CleanField on their way into a command, because a stray comma or control character
 * would change how the line divides into fields. Acknowledgement derives the expected answer from
 * the command itself. In the other direction, ParseAllReply cuts a settings reply into fields and
 * distributes them by table, while the mode readers look for known words and return -1 when none
 * is found.
 */
#include "receiver/CModuleCommand.h"

#include <cwchar>

namespace receiver {

namespace {

constexpr int kSplitDomainAt = 18;
constexpr int kAllReplyFieldCount = 12;

const wchar_t *const kModeCommands[kModeWordCount] = {
    L"TALMO,MODEGPRS,\r\n", L"TALMO,MODEGSM,\r\n",   L"TALMO,MODETALMO,\r\n",
    L"TALMO,MODEVRS,\r\n",  L"TALMO,MODENTRIP,\r\n",
};

// Where each field of the settings reply goes; -1 for the fields read as modes.
const int kAllReplyTargets[kAllReplyFieldCount] = {
    kSettingStationId,
    kSettingBaseStationId,
    kSettingGsmNumberA,
    kSettingConnectionNumber,
    -1,
    -1,
    kSettingServerAddress,
    kSettingServerPort,
    kSettingDomain,
    kSettingUserAccount,
    kSettingSerialNumber,
    kSettingVersion,
};
// These positions count the same fields as kAllReplyTargets, so a change in the field order has to
// be made in both.
constexpr int kFieldLinkWord = 4;
constexpr int kFieldServerMode = 5;
constexpr int kFieldAccount = 9;
constexpr int kFieldVersion = 11;

bool Contains(const CString &text, const wchar_t *word) {
    return text.Find(word) >= 0;
}

} // namespace

CString CModuleCommand::CleanField(const CString &text, const wchar_t *alsoForbidden) {
    CString clean;
    for (int k = 0; k < text.GetLength(); ++k) {
        const wchar_t c = text[k];
        // The range test must come first: wcschr also matches the terminating zero of its string,
        // but a zero character has already been skipped as below 0x20.
        if (c < 0x20 || c > 0x7E || c == L',' || std::wcschr(alsoForbidden, c))
            continue;
        clean += c;
    }
    return clean;
}

wchar_t CModuleCommand::FirstUncarried(const CString &text, const wchar_t *alsoForbidden) {
    // Tests each character through CleanField itself, so the check and the cleaning follow the
    // same rule. A result of 0 means the whole text can be carried.
    for (int k = 0; k < text.GetLength(); ++k)
        if (CleanField(CString(text[k]), alsoForbidden).IsEmpty())
            return text[k];
    return 0;
}

CString CModuleCommand::PhoneBookWrite(const CString &number) {
    return L"AT+CPBW=1," + CleanField(number, kPhoneNumberForbidden) + L",129,TALMO\r\n";
}

CString CModuleCommand::User(const ModuleSettings &s) {
    return L"TALMO,USER," + CleanField(s[kSettingUserAccount], kAccountForbidden) + L":" +
           CleanField(s[kSettingPassword]) + L",\r\n";
}

CString CModuleCommand::SetGsm(const ModuleSettings &s) {
    return L"TALMO,SETGSM," + CleanField(s[kSettingGsmNumberA]) + L"," +
           CleanField(s[kSettingConnectionNumber]) + L",\r\n";
}

CString CModuleCommand::SetGprs(const ModuleSettings &s) {
    return L"TALMO,SETGPRS," + CleanField(s[kSettingStationId]) + L"," +
           CleanField(s[kSettingBaseStationId]) + L"," + CleanField(s[kSettingPassword]) + L",\r\n";
}

CString CModuleCommand::IpSet(ModuleSettings &s) {
    CString domain = CleanField(s[kSettingDomain]);
    // The comma goes in after cleaning, which would remove it: a domain of 20 characters is sent
    // as 18, a comma and 2. The split form is also stored in s, and a repeated call cleans the
    // comma out and puts it back in the same place.
    if (domain.GetLength() > kSplitDomainAt)
        domain.Insert(kSplitDomainAt, L',');
    s[kSettingDomain] = domain;
    return L"TALMO,IPSET," + CleanField(s[kSettingServerAddress]) + L"," + CleanField(s[kSettingServerPort]) +
           L"," + domain + L"\r\n";
}

CString CModuleCommand::Mode(ModuleModeWord word) {
    // The word indexes the table unchecked, so it must lie below kModeWordCount and the table must
    // keep the order of ModuleModeWord.
    return kModeCommands[word];
}

CString CModuleCommand::Acknowledgement(const CString &command) {
    // Takes the word after the first comma, so "TALMO,USER,name:word,\r\n" expects "USER,OK".
    // Without a comma Find gives -1, the start becomes 0 and the first word is used.
    const int start = command.Find(L',') + 1;
    int end = start;
    while (end < command.GetLength() && command[end] != L',' && command[end] != L'\r' &&
           command[end] != L'\n')
        ++end;
    return command.Mid(start, end - start) + L",OK";
}

ModuleAllReply CModuleCommand::ParseAllReply(const CString &fieldsAfterAll) {
    CString fields[kAllReplyFieldCount];
    int pos = 0;
    // The test allows pos to equal the length, so a comma at the very end still yields an empty
    // last field. Fields the reply does not reach stay empty, and anything after the twelfth is
    // ignored.
    for (int k = 0; k < kAllReplyFieldCount && pos <= fieldsAfterAll.GetLength(); ++k) {
        int end = fieldsAfterAll.Find(L',', pos);
        if (end < 0)
            end = fieldsAfterAll.GetLength();
        fields[k] = fieldsAfterAll.Mid(pos, end - pos);
        pos = end + 1;
    }
    const int cr = fields[kFieldVersion].Find(L'\r');
    if (cr >= 0)
        fields[kFieldVersion] = fields[kFieldVersion].Left(cr);
    const int lf = fields[kFieldVersion].Find(L'\n');
    if (lf >= 0)
        fields[kFieldVersion] = fields[kFieldVersion].Left(lf);

    ModuleAllReply reply{};
    for (int k = 0; k < kAllReplyFieldCount; ++k)
        if (kAllReplyTargets[k] >= 0)
            reply.settings[kAllReplyTargets[k]] = fields[k];
    // The first colon divides account from password, so later colons stay in the password. Without
    // one, the whole field remains the account, as the table loop stored it.
    const int colon = fields[kFieldAccount].Find(L':');
    if (colon >= 0) {
        reply.settings[kSettingUserAccount] = fields[kFieldAccount].Left(colon);
        reply.settings[kSettingPassword] = fields[kFieldAccount].Mid(colon + 1);
    }

    const CString &link = fields[kFieldLinkWord];
    // The link word has to match exactly, whereas the server field below need only contain its
    // word.
    reply.linkMode = link == L"MODEGPRS" ? 1 : link == L"MODEGSM" ? 0 : -1;
    const CString &server = fields[kFieldServerMode];
    reply.workMode = Contains(server, L"MODETALMO")   ? 0
                     : Contains(server, L"MODEVRS")   ? 1
                     : Contains(server, L"MODENTRIP") ? 2
                                                      : -1;
    return reply;
}

int CModuleCommand::LinkModeFromModeReply(const CString &reply) {
    if (Contains(reply, L"MODEGPRS"))
        return 1;
    if (Contains(reply, L"MODEGSM"))
        return 0;
    if (Contains(reply, L"MODECDMA"))
        return 2;
    return -1;
}

int CModuleCommand::WorkModeFromModeReply(const CString &reply) {
    if (Contains(reply, L"MODETALMO"))
        return 0;
    if (Contains(reply, L"MODEVRS"))
        return 1;
    // The shorter word matches both "MODENTRIP" and a reply that has "NTRIP" without the prefix.
    if (Contains(reply, L"NTRIP"))
        return 2;
    return -1;
}

bool CModuleCommand::PhoneBookNumber(const CString &entry, CString &number) {
    const int first = entry.Find(L'"');
    const int second = first < 0 ? -1 : entry.Find(L'"', first + 1);
    // The quoted number counts only when ",129" follows directly, the type PhoneBookWrite stores:
    // "12345",129 gives 12345. On failure number is left untouched.
    if (second < 0 || entry.Mid(second + 1, 4) != L",129")
        return false;
    number = entry.Mid(first + 1, second - first - 1);
    return true;
}

} // namespace receiver
