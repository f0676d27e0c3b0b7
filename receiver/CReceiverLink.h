// CReceiverLink: the one object through which the program talks to the GNSS receiver and, through the
// receiver's port, to its data-link module (UHF radio, GSM modem or network module).
//
// It owns the serial port and the reader thread. The reader thread opens the port, sends the start-up
// commands of the receiver type, asks the receiver to identify itself and then hands every line it
// receives, in order, to the shell's line handler on the user-interface thread by a blocking send through
// the platform's call queue (IReceiverShell::OnReceiverLine). Between lines it
// serves data-link module requests (module mode): a dialog fills Request and the texts it needs and raises
// the module mode flag last; the thread serves one request per pass and drops the flag.
//
// Threads: the user-interface thread configures, starts and closes the link, raises module requests and
// writes set-up commands to the port; the reader thread does everything else. Every field both threads
// touch is atomic or behind a lock, and each command written to the port (a line, a frame, a packet) goes
// out whole under one write lock, so commands of the two threads never interleave. Close stops the reader
// thread cooperatively: it raises the stop flag, cancels the port's blocked read and waits a bounded time
// for the thread to finish; nothing is left running. A line delivery waiting for a busy user-interface thread
// is withdrawn and offered again in short slices, so it too sees the stop flag; every read, pause and reply
// wait of the thread ends within one read time-out once the flag is up. Time (pauses, the whole seconds of
// reply waits) comes from the platform clock.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"
#include "receiver/CModuleCommand.h"
#include "receiver/CSwitchFrame.h"
#include "receiver/IReceiverPort.h"
#include "receiver/IReceiverShell.h"
#include "receiver/ModuleRequest.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace receiver {

class CReceiverLink {
public:
    CReceiverLink();
    virtual ~CReceiverLink();
    CReceiverLink(const CReceiverLink &) = delete;
    CReceiverLink &operator=(const CReceiverLink &) = delete;

    // --- set-up (user-interface thread) ---

    // Refused (nothing changes) while the reader thread runs. Defaults: COM7 at 57600 8N1, no port, run flag
    // 0, empty texts, module flags 0, current channel -1, requested channel 0, radio result 0, radio read
    // request 1, the command, dial, hang-up, GSM query, radio set and phone-book write requests 0. Module
    // settings, the read-all/set/open/close requests and their results, the GSM number and state text and the
    // last radio operation are kept.
    void Reset();
    // Stores the port settings. With useGiven 0, `port` is a connection kind and the port number becomes
    // the default of that kind (kind 0 COM5, any other COM1). Parity, data bits and stop bits are stored
    // but the port is always opened 8N1.
    void SetPortConfig(int useGiven, int port, int baud, char parity, int dataBits, int stopBits);
    // The shell that receives lines and holds the document fields.
    void SetNotifyWindow(IReceiverShell *shell);
    // Where ports come from (not owned; nullptr: the platform's serial ports).
    void SetPortFactory(IReceiverPortFactory *factory);
    // Starts the reader thread (after any previous one has finished).
    void StartThread();
    // Stops the reader thread, waits for it to end and closes the port; returns within about a second
    // even while the user-interface thread is not handling lines.
    void Close();
    // True while a reader thread started by StartThread has not ended.
    bool ThreadRunning() const { return !m_bThreadDone.load(); }
    // Nonzero while the port is open.
    int IsOpen() const;
    // True from Close until the next StartThread (any thread): the reader thread is to end.
    bool Stopping() const { return m_bStop.load(); }
    // True from a failed read (the device is gone) until the port is open again.
    bool PortLost() const { return m_bPortLost.load(); }

    // --- writing to the port (either thread) ---

    // Writes one byte; nonzero on success.
    int WriteByte(BYTE byte);
    // Writes the text followed by CR LF, each character as its low byte; 1 when every byte was written, 0
    // otherwise (no port, a write error or time-out). Every send stops at the first byte that fails.
    int SendLine(const CString &text);
    // Writes a switch frame whose payload is the low bytes of the first `length` characters of
    // `payload`; 1 when every byte was written.
    int SendFrame(int commandId, int length, const CString &payload);
    // Writes a switch frame with the payload of a token text ("C0", "I258 L65538"); nothing when the port
    // is not open. 1 when every byte was written.
    int SendFrameText(int commandId, const CString &tokens);
    // Writes one binary packet given as hexadecimal byte values separated by spaces, its checksum put in
    // place (see CStartupCommandSet::HexPacket). 1 when every byte was written.
    int SendHexPacket(const CString &hexText);
    // Writes the bytes back to back under the write lock; 1 when every byte was written.
    int SendBytes(const ByteString &bytes);
    static CString HexChecksumText(const CString &hexText);

    // --- texts (either thread) ---

    CString GetIdentText() const;
    void ClearIdentText();
    CString GetLastRefStationLine() const;

    // --- reader thread ---

    static int ThreadProc(CReceiverLink *link);
    int OpenPort();
    int ReadLoop();

    // Module mode (data-link module protocol).
    int SearchRadio(int kind);
    int LeaveModuleMode();
    int SetRadioChannel();
    int ReadRadioChannel();
    int DetectModule();
    // GSM modem.
    int ModuleEscapeR();
    int ModuleEscapeS();
    int ModuleEscapeCaret();
    int WriteGsmPhoneBook();
    int QueryGsmState();
    int ReadGsmPhoneBook();
    // Network module.
    int SendModuleUser();
    int SetModuleGsm();
    int SetModuleGprs();
    int SetModuleIp();
    int SetModuleMode(ModuleModeWord word);
    int SendModuleSetup();
    int CloseModuleLink();
    int OpenModuleLink();
    int ReadModuleMode();
    int ReadModuleAll();
    int ReadModuleSet();

    // --- fields shared with dialogs ---

    std::atomic<int> m_bRun{0};
    // Raised by a dialog (last) or by the identification line to ask for module work; dropped by the
    // reader thread when the pass is over.
    std::atomic<int> m_bModuleMode{0};
    std::atomic<int> m_bModuleAnswered{0};
    std::atomic<int> m_bModuleEntered{0};
    ModuleRequest m_request;
    // Radio channel last read or set (1..8, -1 unknown); channel to set; -1 none, 1 read, 2 set.
    std::atomic<int> m_nCurChannel{-1};
    std::atomic<int> m_nReqChannel{0};
    std::atomic<int> m_nLastRadioOp{-1};
    std::atomic<int> m_nRadioResult{0};
    // Texts handed over by the module mode flag: written by a dialog before it raises the flag and read
    // by the reader thread while it is up, or the reverse for replies.
    ModuleSettings m_moduleSettings;
    CString m_strGsmNumber;
    CString m_strGsmState;
    CString m_strModuleReply;

    int PortNumber() const { return m_nPort; }
    int BaudRate() const { return m_nBaud; }

    // One expected byte of a module reply, with an alternative (equal when there is none).
    struct ReplyByte {
        BYTE first;
        BYTE other;
    };
    // A reply wait: the request has just been sent; `resend` repeats it. `after` runs once the expected
    // bytes have matched and returns true to finish, false to go on waiting. A null guard waits unguarded.
    struct ReplyWait {
        std::vector<ReplyByte> expected;
        int timeoutSeconds;
        std::function<void()> resend;
        const std::atomic<int> *guard;
        std::function<bool()> after;
        int firstRepeatSecond = 0;
    };

private:
    int WaitForReply(const ReplyWait &wait);
    // Purges the port and sends the command; used as the first send and each repeat.
    std::function<void()> PurgeThenSend(const CString &command);
    // A network module command sent (purged before, as each repeat), then its acknowledgement waited for.
    int SendModuleCommand(const CString &command);
    void ThreadMain();
    void Pause(int ms);
    INT64 NowSeconds();
    std::optional<BYTE> ReadOne();
    std::vector<BYTE> ReadSome(int size);
    // Fills the read buffer with what the port has (one read); false when nothing came.
    bool FillReadBuffer();
    // The port failed (the device went away): tells the user once, closes the port and opens it again
    // once the device is back, trying every few seconds. False when the link stopped meanwhile.
    bool Reconnect();
    int OpenPortReporting(bool report);
    // A message box from the reader thread that a stopping link withdraws.
    void Report(const CString &text, const CString &caption, UINT type);
    bool WriteBytes(const ByteString &bytes);
    void Purge();
    void ClosePort();
    void Deliver(const CString &line);
    // A line of the framer as its bytes (IReceiverShell::OnReceiverBytes).
    void Deliver(std::string_view line);
    void SendStartupCommands();
    template <typename Call> void DeliverBy(Call call);
    void HandleIdentLine(CString &line);
    void RunModulePass();
    void ServeModuleCommand();
    void DetectDataLink();
    void SaveSystemParam();
    // Reads bytes into m_strModuleReply up to and including a CR or LF, or until it is longer than
    // `limit` characters, or until the bytes stop.
    void CollectReply(int limit);

    int m_nPort = 7;
    int m_nBaud = 57600;
    char m_cParity = 'N';
    int m_nDataBits = 8;
    int m_nStopBits = 1;

    // Set by the user-interface thread, read by the reader thread.
    std::atomic<IReceiverShell *> m_pShell{nullptr};
    IReceiverPortFactory *m_pPortFactory = nullptr;

    std::unique_ptr<IReceiverPort> m_pPort;
    std::atomic<bool> m_bPortOpen{false};
    // Raised by a read that failed: the device is gone.
    std::atomic<bool> m_bPortLost{false};
    // Bytes read from the port and not yet taken (reader thread only; a purge empties it).
    std::vector<BYTE> m_readBuffer;
    std::size_t m_readPos = 0;
    mutable std::recursive_mutex m_writeLock;

    std::thread m_thread;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bThreadDone{true};
    std::mutex m_stopMutex;
    std::condition_variable m_stopSignal;

    mutable std::mutex m_textLock;
    CString m_strIdent;
    CString m_strRefStation;
    int m_nNoIdentCount = 0;
    // The receiver type whose output set-up went out last (reader thread only).
    int m_nStartupType = 0;
};

} // namespace receiver
