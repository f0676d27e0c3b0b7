// The data-link module's command record, its settings and the reply handed to the radio dialog.
//
// The main frame talks to the module inside the receiver (a UHF radio or a GSM/GPRS/CDMA network module)
// through the receiver port: a binary frame switches the port through to the module, the module's own
// commands follow, and a second frame switches back. Each step is one CModuleCommand: what goes out (a
// byte frame or a text), the reply that ends it (a byte pattern or a text), a time-out budget in seconds,
// its command word and the texts the radio dialog shows on success and on time-out.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

#include <string>

namespace korvel {

// The network module's settings: what the module last reported or accepted. Kept for the run only.
struct CModuleSettings {
    int nLinkKind = 0; // 0 GSM, 1 GPRS, 2 CDMA
    int nWorkMode = 0; // 0 TALMO, 1 VRS, 2 VRS_NTRIP
    CString strIp;
    CString strPort;
    CString strDomain;
    CString strUser;
    CString strPassword;
    CString strBaseNumber; // base receiver number
    CString strBasePhone;  // base phone number
    CString strExtra1;     // two further fields of the read-all reply, passed on unchanged
    CString strExtra2;

    // Takes the comma-separated fields after "ALL," of a read-all reply, those present: 1 base receiver
    // number, 3 base phone number, 4 link kind ("MODEGSM", "MODEGPRS", "MODECDMA"; else unchanged),
    // 5 work mode (containing "MODETALMO", "MODEVRS", "MODENTRIP"; else unchanged), 6..8 IP, port,
    // domain, 9 "user:password", 10 and 11 (cut at CR) the two further texts. Returns the number of
    // fields, -1 (nothing changed) without "ALL,". At most kMaxReplyChars characters are looked at.
    int ParseReadAll(const CString &text);
    static constexpr int kMaxReplyChars = 1500;
};

struct CModuleCommand {
    enum Kind { Text = 0, Frame = 1 };
    int nKind = Text;
    BYTE bBinaryReply = 0;
    std::string frame;      // the bytes sent for a frame command
    std::string replyBytes; // the expected byte pattern
    CString strCommand;     // the text sent for a text command
    CString strReply;       // the expected text
    int nBudget = -1;       // seconds; -1 when no command is current
    CString strWord;        // OPENRADIO, CLOSERADIO, READRADIO, TURNRADIO, AUTOSEARCHRADIO, ...
    CString strSuccess;
    CString strTimeout;

    // Something to send or to wait for.
    bool IsPending() const { return bBinaryReply != 0 || !frame.empty() || !strCommand.IsEmpty(); }
};

// The words of the module commands.
namespace module_word {
inline constexpr const wchar_t *kOpenRadio = L"OPENRADIO";
inline constexpr const wchar_t *kCloseRadio = L"CLOSERADIO";
inline constexpr const wchar_t *kReadRadio = L"READRADIO";
inline constexpr const wchar_t *kTurnRadio = L"TURNRADIO";
inline constexpr const wchar_t *kAutoSearch = L"AUTOSEARCHRADIO";
inline constexpr const wchar_t *kStopSearch = L"STOPSEARCHRADIO";
inline constexpr const wchar_t *kReadGprs = L"READGPRS";
} // namespace module_word

// wParam of WM_RADIO_REPLY: the outcome of a radio dialog command.
struct RadioReply {
    BYTE bSuccess = 0;
    int nChannel = 0;
    CString strText;
};

} // namespace korvel
