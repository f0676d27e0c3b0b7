// CReceiverLink's module mode: switching the receiver port over to the data-link module and back, the
// order in which module requests are served, data-link detection, the radio channel frames and the
// module's text commands. Everything here runs on the reader thread.
#include "receiver/CReceiverLink.h"

#include "common/ReceiverKinds.h"
#include "platform/MessageBox.h"

#include <algorithm>

namespace receiver {

namespace {

using Bytes = std::vector<BYTE>;

// Receiver replies to the switch frame 0x35: over to the module, back to the receiver.
const Bytes kEnteredReply = {0x24, 0x35, 0xCA, 0x01, 0x00, 0x00, 0x00, 0x01};
const Bytes kLeftReply = {0x24, 0x35, 0xCA, 0x01, 0x00, 0x00, 0x00, 0x00};

// Radio channel frames. Replies come with AA or AB as their second byte.
constexpr BYTE kRadioSync = 0x55;
// Either value is accepted as the second byte of a radio reply, while the frames sent use only AA.
constexpr BYTE kRadioSync2 = 0xAA;
constexpr BYTE kRadioSync2Alt = 0xAB;
// The last byte is the sum of the bytes after the sync pair: 03 + 24 + 00 + 00 = 27. The tail of
// the set reply adds up the same way: 02 + 20 + 00 = 22.
const Bytes kReadChannelFrame = {0x55, 0xAA, 0x03, 0x24, 0x00, 0x00, 0x27};
const Bytes kSetReplyTail = {0x02, 0x20, 0x00, 0x22};
const Bytes kReadReplyTail = {0x03, 0x24};
constexpr int kMinChannel = 1;
constexpr int kMaxChannel = 8;

constexpr int kRadioOpRead = 1;
constexpr int kRadioOpSet = 2;

// Reply timeouts are whole seconds, compared with differences of NowSeconds.
constexpr int kSwitchTimeout = 3;
constexpr int kLeaveTimeout = 4;
constexpr int kModuleTimeout = 5;
constexpr int kLongModuleTimeout = 6;
constexpr int kRadioReadTimeout = 15;
constexpr int kOpenTimeout = 15;
constexpr int kOpenFirstRepeat = 5;
constexpr int kOpenRepeatAfterWin = 8;
constexpr int kCloseFirstRepeat = 2;
constexpr int kSwitchPauseMs = 100;
constexpr int kOpenPollPauseMs = 500;
constexpr int kOpenReadSize = 256;
constexpr int kModeReplyLimit = 100;
constexpr int kAllReplyLimit = 200;
constexpr int kPhoneBookLimit = 100;
// A module version longer than this, or whose fourth character is a digit of at least kNetVersionDigit,
// belongs to a network module.
constexpr int kNetVersionLength = 6;
constexpr int kNetVersionDigitPos = 3;
constexpr int kNetVersionDigit = 5;

// The job's ".ini" could not be written over after the link was detected.
const wchar_t kIniWriteFailed[] = L"写入Ini文件错误,请检查错误!";

// Gives each position the same byte as both alternatives, so that WaitForReply accepts nothing
// else there.
std::vector<CReceiverLink::ReplyByte> Exactly(const Bytes &bytes) {
    std::vector<CReceiverLink::ReplyByte> expected;
    for (BYTE b : bytes)
        expected.push_back({b, b});
    return expected;
}

// Each character is cut to one byte, so the text must be plain ASCII. It must not be empty either,
// because WaitForReply looks at the first expected byte without checking that there is one.
std::vector<CReceiverLink::ReplyByte> Text(const wchar_t *text) {
    std::vector<CReceiverLink::ReplyByte> expected;
    for (const wchar_t *p = text; *p; ++p)
        expected.push_back({BYTE(*p), BYTE(*p)});
    return expected;
}

std::vector<CReceiverLink::ReplyByte> Text(const CString &text) {
    return Text(text.GetString());
}

// Only the second position has two real alternatives. For the set reply the expected bytes become
// 55, AA or AB, 02, 20, 00, 22.
std::vector<CReceiverLink::ReplyByte> RadioReply(const Bytes &tail) {
    std::vector<CReceiverLink::ReplyByte> expected = {{kRadioSync, kRadioSync},
                                                      {kRadioSync2, kRadioSync2Alt}};
    for (BYTE b : tail)
        expected.push_back({b, b});
    return expected;
}

// Widens byte by byte without a code page, so that one received byte is one character and searches
// for ASCII words work whatever else the block holds.
CString ToText(const std::vector<BYTE> &bytes) {
    CString text;
    for (BYTE b : bytes)
        text += wchar_t(b);
    return text;
}
} // namespace

// Reads the port byte by byte until the expected bytes arrive in a row, then lets the optional
// after hook read and judge what follows them. Returns 1 on success and 0 on timeout, stop, lost
// port or a guard that has dropped to zero. The guard lets another part of the program end the
// wait early; a null guard means there is no such condition.
int CReceiverLink::WaitForReply(const ReplyWait &wait) {
    const INT64 start = NowSeconds();
    INT64 lastSend = start;
    for (;;) {
        // A port that failed answers nothing more: the wait ends at once instead of spinning.
        if (Stopping() || m_bPortLost || (wait.guard && !wait.guard->load()))
            return 0;
        const std::optional<BYTE> first = ReadOne();
        if (first && (*first == wait.expected[0].first || *first == wait.expected[0].other)) {
            std::size_t matched = 1;
            while (matched < wait.expected.size()) {
                const std::optional<BYTE> b = ReadOne();
                // A mismatch or a silent port gives up this candidate; the bytes already read are
                // gone and the search starts again with the next one.
                if (!b || (*b != wait.expected[matched].first && *b != wait.expected[matched].other))
                    break;
                ++matched;
            }
            // A hook that returns false does not end the wait: the reply counts as a foreign one
            // and the search goes on under the same timeout.
            if (matched == wait.expected.size() && (!wait.after || wait.after()))
                return 1;
            continue;
        }
        const INT64 now = NowSeconds();
        // Measured from the start of the wait, so repeating the request does not extend it.
        if (now - start >= wait.timeoutSeconds)
            return 0;
        // At most one repeat for each value of the seconds clock. With a first repeat at 2 and a
        // timeout of 5, as in CloseModuleLink, the request goes out again at seconds 2, 3 and 4,
        // and second 5 ends the wait.
        if (now != lastSend && now - start >= wait.firstRepeatSecond && wait.resend) {
            wait.resend();
            lastSend = now;
        }
    }
}

// Appends to m_strModuleReply without clearing it, so text already there counts towards the limit.
// Stops after a line end, which is kept in the text, at a silent port, or once the length exceeds
// the limit: with a limit of 100 the text can reach 101 characters.
void CReceiverLink::CollectReply(int limit) {
    while (m_strModuleReply.GetLength() <= limit && !Stopping()) {
        const std::optional<BYTE> b = ReadOne();
        if (!b)
            return;
        m_strModuleReply += wchar_t(*b);
        if (*b == '\r' || *b == '\n')
            return;
    }
}

// --- entering and leaving module mode ---

int CReceiverLink::SearchRadio(int kind) {
    // The word of the final switch frame. Only this frame is repeated while waiting; the first
    // switch and the search frame are sent once.
    const wchar_t *over = kind ? L"C2" : L"C1";
    Deliver(L"FINDRADIO");
    Purge();
    SendFrameText(kFrameSwitchPort, L"C0");
    Pause(kSwitchPauseMs);
    SendFrameText(kFrameRadioSearch, L"C0");
    Pause(kSwitchPauseMs);
    SendFrameText(kFrameSwitchPort, over);
    Pause(kSwitchPauseMs);
    // No guard here: m_bModuleAnswered is only set from this result, so it cannot steer the wait.
    const int answered = WaitForReply({Exactly(kEnteredReply), kSwitchTimeout,
                                       [&] {
                                           Purge();
                                           SendFrameText(kFrameSwitchPort, over);
                                           Pause(kSwitchPauseMs);
                                       },
                                       nullptr, nullptr});
    m_bModuleAnswered = answered;
    // Only the two radio requests are dropped when the switch is not confirmed; the other requests
    // stay as they were.
    if (!answered) {
        m_request.nRadioSet = 0;
        m_request.nRadioRead = 0;
    }
    return answered;
}

// Hands the port back to the receiver. The switch frame is sent even if m_bModuleAnswered is
// already zero; in that case the wait returns 0 at once.
int CReceiverLink::LeaveModuleMode() {
    const auto switchBack = [this] {
        Purge();
        SendFrameText(kFrameSwitchPort, L"C0");
        SendFrameText(kFrameSwitchPort, L"C0");
    };
    switchBack();
    const int left =
        WaitForReply({Exactly(kLeftReply), kLeaveTimeout, switchBack, &m_bModuleAnswered, nullptr});
    // Cleared only after the wait, which uses it as its guard; clearing it earlier would end the
    // wait before the reply could be read.
    m_bModuleAnswered = 0;
    // Asks the receiver for its REFSTATIONA log every 10 seconds. It has to follow the switch
    // back, since before it the text would go to the module. It is sent even when the switch was
    // not confirmed.
    SendLine(L"log,refstationa,ontime,10\r\n");
    m_bModuleMode = 0;
    return left;
}

// Serves at most one kind of request per pass: the first one standing in the chain below wins and
// the rest wait for another pass. Once the module has answered, the port is switched back whatever
// the request's outcome.
void CReceiverLink::RunModulePass() {
    const int model = m_pShell ? m_pShell.load()->ReceiverModelClass() : 0;
    const int gsmMode = m_pShell ? m_pShell.load()->GsmMode() : 0;
    // Kind 1 needs both one of the three models and a non-zero GSM mode; without a shell both
    // values are 0 and the kind is 0.
    const int kind =
        (model == kClassR700N || model == kClassVrsRover || model == kClassR500N) && gsmMode != 0 ? 1 : 0;
    if (!SearchRadio(kind))
        return;
    m_bModuleEntered = 1;

    ModuleRequest &r = m_request;
    if (r.nModuleCommand) {
        // Served once: a network request left standing would come before every later request (a radio
        // read or switch after the data link was changed) and none of them would ever be served.
        r.nModuleCommand = 0;
        ServeModuleCommand();
    } else if (r.nRadioSet) {
        SetRadioChannel();
    } else if (r.nPhoneBookWrite) {
        r.nPhoneBookWriteResult = WriteGsmPhoneBook();
    } else if (r.nDial) {
        // Dialling sends the R escape first, but only the answer to the S escape decides the
        // result.
        ModuleEscapeR();
        r.nDialResult = ModuleEscapeS();
    } else if (r.nHangUp) {
        r.nHangUpResult = ModuleEscapeCaret();
    } else if (r.nGsmQuery) {
        // Leaves its answer in m_strGsmState; the request flag is cleared by ReadGsmPhoneBook, so
        // the phone book read has to come second.
        QueryGsmState();
        r.nPhoneBookReadResult = ReadGsmPhoneBook();
    } else if (r.nRadioRead) {
        DetectDataLink();
    }
    LeaveModuleMode();
    m_bModuleMode = 0;
}

// Serves one network command, in the order read, set, open, close, and then sends the save command
// in every case. RunModulePass has already cleared nModuleCommand.
void CReceiverLink::ServeModuleCommand() {
    ModuleRequest &r = m_request;
    const int linkMode = m_pShell ? m_pShell.load()->LinkMode() : 0;
    if (r.nReadAll) {
        r.nReadAllResult = ReadModuleAll();
    } else if (r.nSet) {
        const int serverMode = m_pShell ? m_pShell.load()->ServerMode() : 0;
        // The result covers the settings only; the answers to the mode words are not looked at.
        // Server mode 2, for example, ends in kModeVrs on a GSM link and in kModeNtrip on the
        // other links.
        if (linkMode == kLinkGsm) {
            r.nSetResult = SetModuleGsm();
            SetModuleMode(kModeGsm);
            SetModuleMode(serverMode == 0 ? kModeTalmo : kModeVrs);
        } else {
            r.nSetResult = SendModuleSetup();
            SetModuleMode(kModeGprs);
            SetModuleMode(serverMode == 0 ? kModeTalmo : serverMode == 1 ? kModeVrs : kModeNtrip);
        }
    } else if (r.nOpen) {
        r.nOpenResult = OpenModuleLink();
    } else if (r.nClose) {
        r.nCloseResult = CloseModuleLink();
    }
    SendLine(module_text::kSaveConfig);
}

void CReceiverLink::SaveSystemParam() {
    if (m_pShell && !m_pShell.load()->SaveSystemParam()) {
        Report(kIniWriteFailed, platform::GetAppMessageCaption(), MB_OK | MB_ICONINFORMATION);
    }
}

// Tries the configured kind of module first and the others only if it stays silent. When another
// kind answers, the shell's GSM mode is changed to it (0 radio, 1 modem, 2 network) and saved, so
// that the next detection starts with the right one. From mode 2 the modem is not tried.
void CReceiverLink::DetectDataLink() {
    if (!m_pShell)
        return;
    // Each kind of module is tried only while the module still has the port: once the reading has been
    // given up (the dialog's time-out) or the port is lost, the next kind's requests would go to the
    // receiver itself.
    const auto moduleHasPort = [this] { return m_bModuleMode.load() && !Stopping() && !m_bPortLost; };
    const auto tryRadio = [&] { return moduleHasPort() && ReadRadioChannel(); };
    const auto tryModem = [&] { return moduleHasPort() && DetectModule(); };
    const auto tryNetwork = [&] { return moduleHasPort() && ReadModuleSet(); };
    switch (m_pShell.load()->GsmMode()) {
    case 0:
        if (tryRadio())
            return;
        if (tryModem()) {
            m_pShell.load()->SetGsmMode(1);
            SaveSystemParam();
        } else if (tryNetwork()) {
            m_pShell.load()->SetGsmMode(2);
            // Read before saving, so that the link and server modes it finds are saved together
            // with the new GSM mode.
            ReadModuleMode();
            SaveSystemParam();
        }
        return;
    case 1:
        if (tryModem())
            return;
        if (tryRadio()) {
            m_pShell.load()->SetGsmMode(0);
            SaveSystemParam();
        } else if (tryNetwork()) {
            m_pShell.load()->SetGsmMode(2);
            ReadModuleMode();
            SaveSystemParam();
        }
        return;
    case 2:
        if (tryNetwork()) {
            // The GSM mode is right already, so there is something to save only when the mode
            // reply was read.
            if (ReadModuleMode())
                SaveSystemParam();
        } else if (tryRadio()) {
            m_pShell.load()->SetGsmMode(0);
            SaveSystemParam();
        }
        return;
    default:
        return;
    }
}

// --- radio channel ---

int CReceiverLink::SetRadioChannel() {
    // Without a module or a request nothing is sent and the result of the previous radio operation
    // is returned.
    if (!m_bModuleAnswered || !m_request.nRadioSet)
        return m_nRadioResult;
    const int channel = m_nReqChannel;
    int result = 0;
    // A channel outside 1 to 8 is not sent; the request ends with result 0 and the current channel
    // stays.
    if (channel >= kMinChannel && channel <= kMaxChannel) {
        // The last byte is the sum of the bytes after the sync pair, 06 + 07 + channel. For
        // channel 3 it is 03 + 0D = 10 hexadecimal.
        const Bytes frame = {0x55, 0xAA, 0x06, 0x07, BYTE(channel),
                             0x00, 0x00, 0x00, 0x00, BYTE(channel + 0x0D)};
        WriteBytes(frame);
        result = WaitForReply(
            {RadioReply(kSetReplyTail), kModuleTimeout, [&] { WriteBytes(frame); }, &m_bModuleMode, nullptr});
        if (result)
            m_nCurChannel = channel;
    }
    m_nRadioResult = result;
    m_nLastRadioOp = kRadioOpSet;
    // Cleared on failure as well, so that a channel the radio did not accept is not sent again on
    // the next pass.
    m_request.nRadioSet = 0;
    return result;
}

// Needs nRadioRead to be set and clears it at the end, so a second call for the same request
// returns 0 without sending anything.
int CReceiverLink::ReadRadioChannel() {
    if (!m_bModuleAnswered || !m_request.nRadioRead)
        return 0;
    int channel = 0;
    WriteBytes(kReadChannelFrame);
    const int result = WaitForReply({RadioReply(kReadReplyTail), kRadioReadTimeout,
                                     [&] { WriteBytes(kReadChannelFrame); }, &m_bModuleMode,
                                     [&] {
                                         // The channel is the byte right after 55, AA or AB, 03,
                                         // 24. If it does not arrive, the wait goes on and a
                                         // repeated request can still bring it.
                                         const std::optional<BYTE> c = ReadOne();
                                         if (!c)
                                             return false;
                                         channel = *c;
                                         return true;
                                     }});
    if (result)
        m_nCurChannel = channel;
    m_nRadioResult = result;
    if (result)
        Deliver(L"FIND");
    m_nLastRadioOp = kRadioOpRead;
    m_request.nRadioRead = 0;
    return result;
}

// --- GSM modem ---

int CReceiverLink::DetectModule() {
    // Cleared before asking, so that a silent module does not keep the flag of an earlier
    // detection.
    if (m_pShell)
        m_pShell.load()->SetGsmModuleFlag(false);
    const int answered = ModuleEscapeR();
    if (answered) {
        Deliver(L"FIND");
        if (m_pShell)
            m_pShell.load()->SetGsmModuleFlag(true);
        ModuleEscapeS();
    }
    return answered;
}

// Purges before each send, so only bytes that arrive after the request can match.
int CReceiverLink::ModuleEscapeR() {
    const auto send = PurgeThenSend(module_text::kEscapeR);
    send();
    return WaitForReply({Text(L"$R,"), kModuleTimeout, send, &m_bModuleMode, nullptr});
}

int CReceiverLink::ModuleEscapeS() {
    const auto send = [this] { SendLine(module_text::kEscapeS); };
    send();
    const int result = WaitForReply({Text(L"$S,"), kModuleTimeout, send, &m_bModuleMode, nullptr});
    // One attempt per request: the flag falls whether or not the module answered.
    m_request.nDial = 0;
    return result;
}

int CReceiverLink::ModuleEscapeCaret() {
    const auto send = [this] { SendLine(module_text::kEscapeCaret); };
    send();
    const int result = WaitForReply({Text(L"$^,"), kModuleTimeout, send, &m_bModuleMode, nullptr});
    m_request.nHangUp = 0;
    return result;
}

int CReceiverLink::WriteGsmPhoneBook() {
    const CString command = CModuleCommand::PhoneBookWrite(m_strGsmNumber);
    const auto send = [&] {
        SendLine(module_text::kEscapeCaret);
        // Discards what has already come in answer to the escape, so that it is not taken for the
        // OK of the phone book command.
        Purge();
        SendLine(command);
    };
    send();
    const int result = WaitForReply({Text(L"OK"), kModuleTimeout, send, &m_bModuleMode, nullptr});
    m_request.nPhoneBookWrite = 0;
    return result;
}

// Every answer starts with a dollar sign, and the letter after it selects the state. If no answer
// is recognised, m_strGsmState keeps its earlier value.
int CReceiverLink::QueryGsmState() {
    const auto send = [this] {
        SendLine(module_text::kEscapeCaret);
        Purge();
        SendLine(module_text::kEscapeQuery);
    };
    send();
    const auto expectRest = [this](const wchar_t *rest) {
        for (const wchar_t *p = rest; *p; ++p) {
            const std::optional<BYTE> b = ReadOne();
            if (!b || *b != BYTE(*p))
                return false;
        }
        return true;
    };
    return WaitForReply({Text(L"$"), kLongModuleTimeout, send, &m_bModuleMode, [&] {
                             const std::optional<BYTE> b = ReadOne();
                             if (!b)
                                 return false;
                             // One letter is enough here, while D and R need the whole word. An
                             // escape reply such as "$R," fails at the comma, where an E is
                             // expected, and is not taken for READY.
                             if (*b == 'C') {
                                 m_strGsmState = L"CONNECTED";
                                 return true;
                             }
                             if (*b == 'D' && expectRest(L"IALING")) {
                                 m_strGsmState = L"DIALING";
                                 return true;
                             }
                             if (*b == 'R' && expectRest(L"EADY")) {
                                 m_strGsmState = L"READY";
                                 return true;
                             }
                             return false;
                         }});
}

int CReceiverLink::ReadGsmPhoneBook() {
    m_strModuleReply.Empty();
    const auto send = [this] {
        SendLine(module_text::kEscapeCaret);
        Purge();
        SendLine(module_text::kPhoneBookRead);
    };
    send();
    const int result = WaitForReply({Text(L"+CPBR"), kModuleTimeout, send, &m_bModuleMode, [this] {
                                         // Drops the byte directly after +CPBR, the colon of the
                                         // modem's response, before the rest of the line is
                                         // collected.
                                         ReadOne();
                                         CollectReply(kPhoneBookLimit);
                                         CString number;
                                         if (!CModuleCommand::PhoneBookNumber(m_strModuleReply, number))
                                             return false;
                                         // From here on the reply holds only the number, not the
                                         // line it was taken from.
                                         m_strModuleReply = number;
                                         return true;
                                     }});
    m_request.nGsmQuery = 0;
    return result;
}

// --- network module ---

std::function<void()> CReceiverLink::PurgeThenSend(const CString &command) {
    // The command is captured by value because the returned function is kept for repeats and may
    // outlive the caller's string.
    return [this, command] {
        Purge();
        SendLine(command);
    };
}

// The expected reply is derived from the command itself, so a new command needs a matching result
// from CModuleCommand::Acknowledgement.
int CReceiverLink::SendModuleCommand(const CString &command) {
    const auto send = PurgeThenSend(command);
    send();
    return WaitForReply(
        {Text(CModuleCommand::Acknowledgement(command)), kModuleTimeout, send, &m_bModuleMode, nullptr});
}

int CReceiverLink::SendModuleUser() {
    return SendModuleCommand(CModuleCommand::User(m_moduleSettings));
}

int CReceiverLink::SetModuleGsm() {
    return SendModuleCommand(CModuleCommand::SetGsm(m_moduleSettings));
}

int CReceiverLink::SetModuleGprs() {
    return SendModuleCommand(CModuleCommand::SetGprs(m_moduleSettings));
}

// The address is set between a close and an open command. Neither of these is waited for, and the
// open is sent even if the setting failed; the result speaks for the setting alone.
int CReceiverLink::SetModuleIp() {
    SendLine(module_text::kClose);
    const int result = SendModuleCommand(CModuleCommand::IpSet(m_moduleSettings));
    SendLine(module_text::kOpen);
    return result;
}

int CReceiverLink::SetModuleMode(ModuleModeWord word) {
    return SendModuleCommand(CModuleCommand::Mode(word));
}

int CReceiverLink::SendModuleSetup() {
    // Stops at the first step that is not acknowledged: if the GPRS settings fail, the GSM and
    // user settings are not sent.
    return SetModuleIp() && SetModuleGprs() && SetModuleGsm() && SendModuleUser() ? 1 : 0;
}

int CReceiverLink::CloseModuleLink() {
    const auto send = PurgeThenSend(module_text::kClose);
    send();
    ReplyWait wait{Text(CModuleCommand::Acknowledgement(module_text::kClose)), kModuleTimeout, send,
                   &m_bModuleMode, nullptr};
    wait.firstRepeatSecond = kCloseFirstRepeat;
    return WaitForReply(wait);
}

// Has its own loop instead of WaitForReply because the word that means success depends on the link
// mode: CONNECT for GSM and GPRS, OK for CDMA. Returns 0 on timeout, stop, lost port or when
// module mode ends.
int CReceiverLink::OpenModuleLink() {
    const int linkMode = m_pShell ? m_pShell.load()->LinkMode() : 0;
    Purge();
    SendLine(module_text::kOpen);
    const INT64 start = NowSeconds();
    // Counts seconds since the start. Starting at 5 holds back the first repeat until more than 5
    // seconds have passed.
    INT64 lastRepeat = kOpenFirstRepeat;
    while (m_bModuleMode && !Stopping() && !m_bPortLost) {
        const CString text = ToText(ReadSome(kOpenReadSize));
        if ((text.Find(L"CONNECT") >= 0 && (linkMode == kLinkGsm || linkMode == kLinkGprs)) ||
            (text.Find(L"OK") >= 0 && linkMode == kLinkCdma))
            return 1;
        if (text.Find(L"WIN") >= 0 && linkMode == kLinkGsm) {
            // WIN on a GSM link puts the next repeat off until more than 8 seconds have passed.
            // The maximum keeps a later repeat time: if the last one was at 10, it stays 10.
            lastRepeat = std::max<INT64>(lastRepeat, kOpenRepeatAfterWin);
            continue;
        }
        // Taken before the pause, so the half second that follows counts only in the next round.
        const INT64 elapsed = NowSeconds() - start;
        Pause(kOpenPollPauseMs);
        if (elapsed >= kOpenTimeout)
            return 0;
        if (elapsed > lastRepeat) {
            Purge();
            SendLine(module_text::kOpen);
            lastRepeat = elapsed;
        }
    }
    return 0;
}

int CReceiverLink::ReadModuleMode() {
    // Replies still on their way (the settings reply comes once for each of the two requests that asked
    // for it) are thrown away first, and only a mode reply decides: never the text of an earlier exchange.
    const auto send = PurgeThenSend(module_text::kReadMode);
    send();
    return WaitForReply({Text(module_text::kMakerWord), kLongModuleTimeout, send, nullptr, [this] {
                             // Emptied for each candidate, so that a rejected reply leaves nothing
                             // in front of the next one.
                             m_strModuleReply.Empty();
                             CollectReply(kModeReplyLimit);
                             if (m_strModuleReply.Find(L"ALL,") >= 0)
                                 return false;
                             if (!m_pShell)
                                 return true;
                             const int link = CModuleCommand::LinkModeFromModeReply(m_strModuleReply);
                             // A negative value means the reply named no known mode; the shell
                             // then keeps the one it has. The work mode is handled the same way.
                             if (link >= 0)
                                 m_pShell.load()->SetLinkMode(link);
                             const int work = CModuleCommand::WorkModeFromModeReply(m_strModuleReply);
                             if (work >= 0)
                                 m_pShell.load()->SetServerMode(work);
                             return true;
                         }});
}

// The request flag nReadAll is also the guard of the wait: it must be set before the call, or the
// wait returns 0 at once, and clearing it meanwhile gives up the reading.
int CReceiverLink::ReadModuleAll() {
    m_strModuleReply.Empty();
    Purge();
    SendLine(module_text::kReadAll);
    SendLine(module_text::kReadAll);
    const auto resend = PurgeThenSend(module_text::kReadAll);
    return WaitForReply({Text(module_text::kMakerWord), kModuleTimeout, resend, &m_request.nReadAll, [this] {
                             CollectReply(kAllReplyLimit);
                             const int all = m_strModuleReply.Find(L"ALL,");
                             if (all < 0)
                                 return false;
                             // Parsing starts after the four characters of "ALL,".
                             const ModuleAllReply reply =
                                 CModuleCommand::ParseAllReply(m_strModuleReply.Mid(all + 4));
                             m_moduleSettings = reply.settings;
                             if (m_pShell && reply.linkMode >= 0)
                                 m_pShell.load()->SetLinkMode(reply.linkMode);
                             if (m_pShell && reply.workMode >= 0)
                                 m_pShell.load()->SetServerMode(reply.workMode);
                             return true;
                         }});
}

int CReceiverLink::ReadModuleSet() {
    SendLine(module_text::kReadSet);
    // Set here because detection comes without a read request of its own, and ReadModuleAll would
    // otherwise give up immediately.
    m_request.nReadAll = 1;
    if (!ReadModuleAll())
        return 0;
    const CString &version = m_moduleSettings[kSettingVersion];
    // A version too short to have a fourth character counts as digit 0, and a fourth character
    // that is not a digit gives the value 0 as well.
    const wchar_t digit = version.GetLength() > kNetVersionDigitPos ? version[kNetVersionDigitPos] : L'0';
    const int value = digit >= L'0' && digit <= L'9' ? digit - L'0' : 0;
    // "ABC5" passes by its digit and "ABC1234" by its length of 7; "ABC4" passes by neither, so
    // the module is asked once more below.
    if (version.GetLength() > kNetVersionLength || value >= kNetVersionDigit) {
        if (m_pShell)
            m_pShell.load()->SetNetModuleFlag(true);
        return 1;
    }
    const auto resend = PurgeThenSend(module_text::kReadSetRepeat);
    BYTE kindByte = 0;
    // The hook accepts whatever follows GPRSGS, so the wait ends with the first such reply; only
    // an M after it, completing GPRSGSM, makes the result 1.
    const int replied = WaitForReply({Text(L"GPRSGS"), kLongModuleTimeout, resend, nullptr, [&] {
                                          const std::optional<BYTE> b = ReadOne();
                                          kindByte = b ? *b : 0;
                                          return true;
                                      }});
    int result = 0;
    if (replied) {
        Deliver(L"FIND");
        result = kindByte == 'M' ? 1 : 0;
    }
    // Written for both outcomes, which also clears a flag left by an earlier detection. When the
    // settings could not be read, the method has returned before this and the flag is untouched.
    if (m_pShell)
        m_pShell.load()->SetNetModuleFlag(result != 0);
    return result;
}

} // namespace receiver
