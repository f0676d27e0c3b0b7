// The main frame's data-link module protocol: a queue of module commands, each sent, re-sent on the watch
// timer while its budget lasts and ended by its reply. Module mode 1 follows the receiver's first
// identification (which module is fitted, its channel or its network settings); mode 2 serves the radio
// dialog. While a mode is on, received bytes go to the reply handlers instead of the line decoder.
#include "common/ReceiverKinds.h"
#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/res/KorvelResource.h"
#include "platform/CodePage.h"

namespace {

using korvel::CModuleCommand;
namespace word = korvel::module_word;

// Budgets fall by TickSeconds at each watch tick, and the command is sent again until the budget
// is below zero. 10 goes 8, 6, 4, 2, 0, -2 over six re-sends, and the seventh tick ends the
// command; 16 allows nine re-sends.
constexpr int OpenBudget = 10;
constexpr int ReadBudget = 16;
constexpr int TurnBudget = 10;
constexpr int FallbackBudget = 10; // mode 1 falls back once a read has waited this long
constexpr int TickSeconds = 2;
// Bounds the raw reply buffer, which is emptied when it grows past this. The text accumulator may
// reach twice this before it is cut back.
constexpr int MaxModuleBytes = 1000;
constexpr int ChannelOffset = 4;
constexpr BYTE MaxChannel = 8;
// For any link kind but radio, these model classes get the second open frame in QueueOpenModule.
constexpr ReceiverModelClass ModelCodesWithPayload2[] = {kClassR700N, kClassVrsRover, kClassR500N};

// Builds a frame byte by byte. Frames hold zero bytes, so their length must come from size(),
// never from a search for a terminator.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(char(BYTE(v)));
    return s;
}

// Fills a command that is sent as raw bytes and matched on raw bytes. A caller that expects a text
// answer to a binary frame passes an empty reply, then clears bBinaryReply and sets strReply.
CModuleCommand FrameCommand(const wchar_t *w, std::string frame, std::string reply, int budget,
                            const wchar_t *success, const wchar_t *timeout) {
    CModuleCommand c;
    c.nKind = CModuleCommand::Frame;
    c.bBinaryReply = 1;
    c.frame = std::move(frame);
    c.replyBytes = std::move(reply);
    c.nBudget = budget;
    c.strWord = w;
    c.strSuccess = success;
    c.strTimeout = timeout;
    return c;
}

CModuleCommand ReadRadioCommand() {
    return FrameCommand(word::kReadRadio, Bytes({0x55, 0xAA, 0x03, 0x24, 0x00, 0x00, 0x27}),
                        Bytes({0x55, 0xAB, 0x03, 0x24}), ReadBudget, L"读取通道成功!", L"读取通道超时!");
}

bool Is(const CModuleCommand &c, const wchar_t *w) {
    return c.strWord == w;
}

} // namespace

// With restart the waiting commands are dropped and this one replaces the command in flight at
// once. Without it the command only joins the end of the queue and goes out when
// SendNextModuleCommand reaches it.
void CMainFrame::QueueModuleCommand(korvel::CModuleCommand command, BOOL restart) {
    if (restart)
        m_moduleQueue.clear();
    m_moduleQueue.push_back(std::move(command));
    if (restart)
        SendNextModuleCommand();
}

// Old raw bytes are cleared first, so that an earlier reply cannot be matched as the answer to
// this open. The model class matters only when kind is not radio.
void CMainFrame::QueueOpenModule(BOOL restart, int kind) {
    m_moduleBytes.Clear();
    bool payload2 = false;
    if (kind != kDataLinkRadio)
        for (ReceiverModelClass code : ModelCodesWithPayload2)
            payload2 = payload2 || m_figures.nModelCode == code;
    const std::string frame = payload2 ? Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x02, 0xD8})
                                       : Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x01, 0xDB});
    QueueModuleCommand(FrameCommand(word::kOpenRadio, frame,
                                    Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x00, 0x00, 0x01, 0xDB}), OpenBudget,
                                    L"直通通讯模块成功!", L"直通通讯模块超时!"),
                       restart);
}

void CMainFrame::QueueCloseModule(BOOL restart) {
    QueueModuleCommand(FrameCommand(word::kCloseRadio, Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x00, 0xDA}),
                                    Bytes({0x24, 0x35, 0xCA, 0x01, 0x00, 0x00, 0x00, 0x00, 0xDA}), OpenBudget,
                                    L"关闭通讯模块成功!", L"关闭通讯模块超时!"),
                       restart);
}

// Drops the command in flight even when restart is FALSE, unlike QueueReadRadioNoRestart, which
// lets it run on and waits behind it.
void CMainFrame::QueueReadRadio(BOOL restart) {
    ClearModuleCommand();
    QueueModuleCommand(ReadRadioCommand(), restart);
}

void CMainFrame::QueueReadRadioNoRestart() {
    QueueModuleCommand(ReadRadioCommand(), FALSE);
}

void CMainFrame::QueueReadGprs(BOOL restart) {
    ClearModuleCommand();
    korvel::CModuleCommand c;
    c.nKind = CModuleCommand::Text;
    c.bBinaryReply = 0;
    // SendCommand adds one more CR LF.
    c.strCommand = L"TALMO,READALL\r\n";
    // The reply is looked for as text in m_lineBuffer. An echo of the command does not match,
    // because READ stands between the comma and ALL.
    c.strReply = L"TALMO,ALL";
    c.nBudget = ReadBudget;
    c.strWord = word::kReadGprs;
    c.strSuccess = L"读取GPRS配置成功!";
    c.strTimeout = L"读取GPRS配置超时!";
    QueueModuleCommand(c, restart);
}

// The channel stands at index ChannelOffset, where OnRadioDialogReply reads it back from the sent
// frame, and it also shifts the last byte: channel 3 gives 0x10 there. Change the layout in both
// places together.
void CMainFrame::QueueTurnRadio(BYTE channel, BOOL restart) {
    QueueModuleCommand(
        FrameCommand(word::kTurnRadio,
                     Bytes({0x55, 0xAA, 0x06, 0x07, channel, 0x00, 0x00, 0x00, 0x00, BYTE(channel + 0x0D)}),
                     Bytes({0x55, 0xAB, 0x02, 0x20, 0x00, 0x22}), TurnBudget, L"电台通道切换成功!",
                     L"电台通道切换超时!"),
        restart);
}

// A binary frame answered by text: with bBinaryReply off, MatchModuleReply looks for strReply in
// the line accumulator and ignores replyBytes.
void CMainFrame::QueueAutoSearchRadio(BOOL restart) {
    korvel::CModuleCommand c =
        FrameCommand(word::kAutoSearch, Bytes({0x24, 0x36, 0xC9, 0x01, 0x00, 0x01, 0xDB}), std::string(),
                     OpenBudget, L"电台自动搜索成功!", L"电台自动搜索超时!");
    c.bBinaryReply = 0;
    c.strReply = L"GPOK";
    QueueModuleCommand(c, restart);
}

void CMainFrame::QueueStopSearchRadio(BOOL restart) {
    korvel::CModuleCommand c =
        FrameCommand(word::kStopSearch, Bytes({0x24, 0x36, 0xC9, 0x01, 0x00, 0x00, 0xDA}), std::string(),
                     OpenBudget, L"停止自动搜索成功!", L"停止自动搜索超时!");
    // The same answer as for the automatic search, so only the command in flight tells which of
    // the two was answered.
    c.bBinaryReply = 0;
    c.strReply = L"GPOK";
    QueueModuleCommand(c, restart);
}

// The command leaves the queue but stays in m_moduleCommand, from where the watch timer re-sends
// it and the reply handlers match it. FALSE means nothing was left to send and the current command
// is now empty.
BOOL CMainFrame::SendNextModuleCommand() {
    ClearModuleCommand();
    if (m_moduleQueue.empty())
        return FALSE;
    m_moduleCommand = m_moduleQueue.front();
    m_moduleQueue.pop_front();
    SendModuleCommand();
    return TRUE;
}

// Serves the first send and the re-sends alike, so it must leave the budget alone.
void CMainFrame::SendModuleCommand() {
    const korvel::CModuleCommand &c = m_moduleCommand;
    if (c.nKind == CModuleCommand::Frame) {
        if (!c.frame.empty())
            m_commPort.Write(reinterpret_cast<const BYTE *>(c.frame.data()), int(c.frame.size()));
    } else if (!c.strCommand.IsEmpty()) {
        m_commPort.SendCommand(c.strCommand);
    }
}

void CMainFrame::ClearModuleCommand() {
    m_moduleCommand = korvel::CModuleCommand();
}

// Ends the protocol: with mode 0 ModuleBytesReceived takes no more bytes, and with the window
// handle gone SendRadioReply reaches nobody. Any reply owed to the dialog must therefore be sent
// before this call.
void CMainFrame::ResetModule() {
    m_moduleQueue.clear();
    ClearModuleCommand();
    m_nModuleMode = 0;
    m_bModuleModeFlag = FALSE;
    m_moduleBytes.Clear();
    m_hRadioWindow = nullptr;
    m_lineBuffer.clear();
    m_lineFramer = receiver::CLineFramer(); // a line cut by the module's talk is not joined to the next
}

void CMainFrame::SetModuleMode(int mode) {
    m_nModuleMode = mode;
    m_bModuleModeFlag = mode != 0;
}

void CMainFrame::SetRadioWindow(HWND window) {
    m_hRadioWindow = window;
}

BOOL CMainFrame::ParseModuleSettings(CString text, korvel::CModuleSettings *settings) {
    if (!settings)
        return FALSE;
    // The reply counts once its line has come to its end: bytes handed on before the rest of the line are
    // a reply cut short, whatever fields they hold. The login is field 9: a reply without it is no settings
    // reply. A reply that does not count leaves the settings as they were.
    const int all = text.Find(L"ALL,");
    // The line ends at whichever of CR and LF comes first after the marker, or at the only one
    // present. With neither, end stays negative and the reply is refused for now; the caller keeps
    // the text, so later bytes can complete it.
    int end = all < 0 ? -1 : text.Find(L'\r', all);
    const int lf = all < 0 ? -1 : text.Find(L'\n', all);
    if (end < 0 || (lf >= 0 && lf < end))
        end = lf;
    if (end < 0)
        return FALSE;
    // Parsed into a copy, so a refused reply cannot leave the caller's settings half changed. A
    // parse result of 10 is the least that passes.
    korvel::CModuleSettings read = *settings;
    if (read.ParseReadAll(text.Left(end)) <= 9)
        return FALSE;
    *settings = read;
    return TRUE;
}

// A binary reply may arrive in pieces, so its bytes pile up until the pattern is whole. In mode 1
// a command without a byte pattern starts with an empty raw buffer, as its text is gathered in
// m_lineBuffer instead.
void CMainFrame::ModuleBytesReceived(const BYTE *bytes, int count) {
    if (m_nModuleMode == 1) {
        if (!m_moduleCommand.bBinaryReply || m_moduleCommand.replyBytes.empty())
            m_moduleBytes.Clear();
        m_moduleBytes.Append(bytes, count);
        OnModuleReply();
    } else if (m_nModuleMode == 2) {
        m_moduleBytes.Append(bytes, count);
        OnRadioDialogReply();
    }
}

// Tells whether the expected reply has arrived, anywhere in what was gathered, so noise before it
// does no harm. A binary match leaves the bytes in place for the handler to read. With
// textWhenNoPattern, a binary command that has no pattern is treated as text; without it, such a
// command never matches.
bool CMainFrame::MatchModuleReply(bool textWhenNoPattern) {
    const korvel::CModuleCommand &c = m_moduleCommand;
    if (!c.bBinaryReply || (textWhenNoPattern && c.replyBytes.empty())) {
        // The bytes move to the line accumulator as 8-bit text (once: the accumulator keeps them).
        for (int i = 0; i < m_moduleBytes.GetLength(); ++i)
            m_lineBuffer.push_back(char(m_moduleBytes.GetAt(i)));
        m_moduleBytes.Clear();
        // Cuts only past 2000 characters and then keeps the newest 1000: at 2100 the oldest 1100
        // go.
        if (m_lineBuffer.size() > std::size_t(MaxModuleBytes) * 2)
            m_lineBuffer.erase(0, m_lineBuffer.size() - std::size_t(MaxModuleBytes));
        if (c.strReply.IsEmpty())
            return false;
        std::string reply;
        // Each character is narrowed to one byte, which is exact only for reply words in plain
        // ASCII.
        for (int i = 0; i < c.strReply.GetLength(); ++i)
            reply.push_back(char(BYTE(c.strReply[i])));
        return m_lineBuffer.find(reply) != std::string::npos;
    }
    if (c.replyBytes.empty())
        return false;
    return m_moduleBytes.Find(reinterpret_cast<const BYTE *>(c.replyBytes.data()),
                              int(c.replyBytes.size())) >= 0;
}

// SendMessage returns only after the window has handled the message, so the pointer to this local
// reply is valid just that long. The receiver must copy what it keeps, and posting the message
// instead would leave it a dead pointer.
void CMainFrame::SendRadioReply(BYTE success, int channel, const CString &text) {
    korvel::RadioReply reply;
    reply.bSuccess = success;
    reply.nChannel = channel;
    reply.strText = text;
    if (CWnd *window = CWnd::FromHandle(m_hRadioWindow))
        window->SendMessage(WM_RADIO_REPLY, reinterpret_cast<WPARAM>(&reply), 0);
}

void CMainFrame::SaveProjectFile() {
    m_jobStore.SaveSystemPar(m_systemParam);
}

// Tries the recorded link kind first, then the other kind, then closes the module, so the search
// always ends. A read starts at 16 and is below 10 after its fourth tick, at 8. The else-if chains
// matter: c refers to the member that the queue call has just replaced, and a second separate test
// would see the new command.
void CMainFrame::ModuleFallback() {
    if (m_nModuleMode != 1 || m_moduleCommand.nBudget >= FallbackBudget)
        return;
    const korvel::CModuleCommand &c = m_moduleCommand;
    const int kind = m_systemParam.nModuleType;
    if (kind == kDataLinkRadio) {
        if (Is(c, word::kReadRadio))
            QueueReadGprs(TRUE);
        else if (Is(c, word::kReadGprs))
            QueueCloseModule(TRUE);
    } else if (kind == kDataLinkNetwork) {
        if (Is(c, word::kReadGprs))
            QueueReadRadio(TRUE);
        else if (Is(c, word::kReadRadio))
            QueueCloseModule(TRUE);
    }
}

// Call only after MatchModuleReply found this command's pattern, since the position is used
// unchecked. With two stray bytes before the reply, at is 2, and after their removal the channel
// is at index 4. False leaves the settings unchanged; if the channel byte has not come yet, the
// reply's start stays in the buffer for the next bytes.
bool CMainFrame::TakeRadioChannel(const korvel::CModuleCommand &read) {
    // The bytes before the reply go; the channel is the byte after its four.
    const int at = m_moduleBytes.Find(reinterpret_cast<const BYTE *>(read.replyBytes.data()),
                                      int(read.replyBytes.size()));
    m_moduleBytes.RemoveHead(at);
    if (m_moduleBytes.GetLength() <= ChannelOffset || m_moduleBytes.GetAt(ChannelOffset) > MaxChannel)
        return false;
    m_systemParam.nRadioChannel = m_moduleBytes.GetAt(ChannelOffset);
    m_systemParam.nModuleType = kDataLinkRadio;
    m_moduleBytes.Clear();
    return true;
}

void CMainFrame::OnModuleReply() {
    const bool found = MatchModuleReply(true);
    // A copy, because the queue calls and ResetModule below overwrite m_moduleCommand.
    const korvel::CModuleCommand c = m_moduleCommand;
    if (found) {
        if (Is(c, word::kOpenRadio)) {
            m_moduleBytes.Clear();
            if (m_systemParam.nModuleType == kDataLinkRadio)
                QueueReadRadio(TRUE);
            else if (m_systemParam.nModuleType == kDataLinkNetwork)
                QueueReadGprs(TRUE);
            else
                QueueCloseModule(TRUE); // nothing to read: the port goes back to the receiver at once
            ShowStatusText(L"搜索电台...");
        } else if (Is(c, word::kCloseRadio)) {
            ResetModule();
            ShowStatusText(L"搜索完毕");
        } else if (Is(c, word::kReadRadio)) {
            // When the channel cannot be taken, the read stays in flight and the watch timer goes
            // on re-sending it or falls back.
            if (TakeRadioChannel(c)) {
                SaveProjectFile();
                QueueCloseModule(TRUE);
                ShowStatusText(L"读取通道成功");
                m_bModuleInfo = TRUE;
            }
        } else if (Is(c, word::kReadGprs)) {
            const CString text = platform::FromGbk(m_lineBuffer);
            if (ParseModuleSettings(text, &m_systemParam.moduleSettings)) {
                m_systemParam.nModuleType = kDataLinkNetwork;
                SaveProjectFile();
                m_lineBuffer.clear();
                QueueCloseModule(TRUE);
                ShowStatusText(L"读取GPRS配置成功");
                m_bModuleInfo = TRUE;
            }
        }
    } else {
        // Runs on unmatched bytes as well as on the tick, so a module that keeps talking without
        // answering does not hold up the fallback.
        ModuleFallback();
    }
    if (m_moduleBytes.GetLength() > MaxModuleBytes)
        m_moduleBytes.Clear();
}

void CMainFrame::OnRadioDialogReply() {
    const bool found = MatchModuleReply(false);
    const korvel::CModuleCommand c = m_moduleCommand;
    if (found) {
        if (Is(c, word::kOpenRadio)) {
            m_moduleBytes.Clear();
            // Sends the command the dialog queued behind the open; mode 1 instead picks its next
            // read from the recorded link kind.
            SendNextModuleCommand();
            ShowStatusText(L"打开电台");
        } else if (Is(c, word::kCloseRadio)) {
            ResetModule();
            ShowStatusText(L"关闭电台");
        } else if (Is(c, word::kReadRadio)) {
            if (TakeRadioChannel(c)) {
                // The dialog handles this before the close is queued. The close restarts the
                // queue, so a command queued from within that handler would be dropped.
                SendRadioReply(1, m_systemParam.nRadioChannel, c.strSuccess);
                ShowStatusText(L"读取通道成功");
                QueueCloseModule(TRUE);
            }
        } else if (Is(c, word::kTurnRadio)) {
            if (c.frame.size() >= 6) {
                // The matched reply pattern holds no channel, so the one recorded is the one asked
                // for, taken from the sent frame. The size test guards this index.
                m_systemParam.nRadioChannel = BYTE(c.frame[ChannelOffset]);
                m_systemParam.nModuleType = 0;
                m_moduleBytes.Clear();
                SendRadioReply(1, m_systemParam.nRadioChannel, c.strSuccess);
                QueueCloseModule(TRUE);
                ShowStatusText(L"切换通道成功");
            }
        } else if (Is(c, word::kAutoSearch) || Is(c, word::kStopSearch)) {
            // Emptied so that this answer cannot be found again and taken as the reply to a later
            // text command.
            m_lineBuffer.clear();
            SendRadioReply(1, m_systemParam.nRadioChannel, c.strSuccess);
            QueueCloseModule(TRUE);
            ShowStatusText(Is(c, word::kAutoSearch) ? L"自动搜索成功" : L"停止搜索成功");
        }
    }
    if (m_moduleBytes.GetLength() > MaxModuleBytes)
        m_moduleBytes.Clear();
}

void CMainFrame::TickModuleCommand() {
    korvel::CModuleCommand &c = m_moduleCommand;
    if (!c.IsPending() && m_moduleQueue.empty())
        return;
    if (c.nBudget < 0) {
        // A copy, because c refers to m_moduleCommand, which ResetModule and SendNextModuleCommand
        // replace.
        const korvel::CModuleCommand expired = c;
        if (Is(expired, word::kOpenRadio)) {
            // The failure goes out before ResetModule forgets the window. The reset also drops the
            // commands queued behind an open that was never answered.
            SendRadioReply(0, 0, expired.strTimeout);
            ResetModule();
        } else if (Is(expired, word::kReadRadio) || Is(expired, word::kTurnRadio) ||
                   Is(expired, word::kAutoSearch) || Is(expired, word::kStopSearch)) {
            // The radio dialog waits with its controls off for every one of its commands.
            SendRadioReply(0, 0, expired.strTimeout);
        } else if (Is(expired, word::kCloseRadio)) {
            ResetModule();
        }
        // After a failed read, channel change or search, the queue goes on with its next command;
        // an empty queue ends the mode.
        if (!SendNextModuleCommand())
            ResetModule();
    } else {
        c.nBudget -= TickSeconds;
        SendModuleCommand();
    }
    // Comes after the budget is lowered, so a read that has just dropped below the limit is
    // replaced in this same tick.
    ModuleFallback();
}
