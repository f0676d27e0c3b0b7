// A simulated GNSS receiver on the far end of a serial line (a pseudo-terminal's peer end).
//
// It replays a recorded capture line by line, each line ended with CR LF, paced as a serial line of the
// chosen rate would carry it (ten bits per byte), and answers what the handheld sends:
//   - the identification request frame 24 34 CB 00 00 DB: the identification line (when one is set);
//     the replay starts with the first such request, as a receiver starts talking once configured;
//   - the switch frame 0x35 with "C1" or "C2": over to the data-link module, answered
//     24 35 CA 01 00 00 00 01 DB CR LF; the replay pauses while the module has the port; "C0" while the
//     module has it: back, answered 24 35 CA 01 00 00 00 00 DA CR LF;
//   - the radio search frame 0x36 (start or stop): "GPOK" (unless there is no module or it is silent);
//   - while the module has the port, the module's protocol: a radio answers the channel frames
//     (read 55 AA 03 24 00 00 27 → 55 AB 03 24 c 00 sum CR LF; set 55 AA 06 07 c 00 00 00 00 c+0D →
//     55 AB 02 20 00 22 CR LF);
//     a GSM modem answers its escapes "$R", "$S", "$^" with the escape and a comma, "$?" with "$READY",
//     AT+CPBW with OK and AT+CPBR with its one phone-book entry; a network module answers
//     "TALMO,READALL" with its settings reply, "TALMO,READMODE" with its mode reply, "TALMO,OPEN" with
//     "TALMO,OPEN,CONNECT" (its link is then open until "TALMO,CLOSE"), a refused word with
//     "TALMO,<word>,ERROR" and every other word with "TALMO,<word>,OK"; restarted ("TALMO,RESET") after
//     "TALMO,IPSET" gave no mount point, it passes on the caster's source table. The GSM modem keeps the
//     number AT+CPBW stores in its phone-book entry and answers
//     "$?" with its state word; a silent module takes the port but never answers its protocol.
// Lines of a capture that are "#" alone or start with "# " are comments and are not sent (a NovAtel
// log such as "#BESTPOSA,..." is sent). Everything the handheld writes is
// recorded, and also written to the record file when one is given.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace receiversim {

enum class ModuleKind { None, Radio, Gsm, Network, Silent };

struct SimOptions {
    std::vector<std::string> captureLines; // without line ends
    int baud = 9600;                       // pacing of the replay; 0 sends as fast as possible
    bool loop = false;                     // start the capture again at its end
    // Without line end; empty: never answers the request. The default is a rover reporting a radio link.
    std::string identLine = "$GPXXX,R500H0820,1.0,2026,R500-2,OEM-V,1,1,1,ROVER,RADIO,1,120,250,880*00";
    ModuleKind module = ModuleKind::Radio;
    int channel = 1; // radio channel, 1..8
    std::string phoneNumber = "13800000000";
    std::string gsmState = "READY"; // CONNECTED, READY or DIALING
    // The network module's read-back of its settings and of its link and work mode at the start; its set
    // commands (MODE..., SETGSM, SETGPRS, IPSET, USER) change what it reads back.
    std::string settingsReply = "TALMO,ALL,R500H0820,0001,13800000000,13900000000,MODEGPRS,MODEVRS,"
                                "192.168.1.10,9902,example.org,user:secret,SN0001,V1.5.0";
    std::string modeReply = "TALMO,MODEGPRS,MODEVRS";
    // The settings reply sent in two writes 300 ms apart, this many bytes first, as a slow line hands it on;
    // 0: in one write.
    std::size_t settingsReplySplit = 0;
    std::vector<std::string> refusedWords; // TALMO words the network module answers with ERROR
    // An open file (not owned) that every received byte is also written to as it arrives; -1: none.
    int recordFd = -1;
    std::vector<std::string> sourceTable = {
        "SOURCETABLE 200 OK",
        "Content-Type: text/plain",
        "STR;RTCM32;Harbour;RTCM 3.2;1004(1),1006(10);2;GPS;NET;CHN;31.20;121.50;1;0;sNTRIP;none;B;N;9600;",
        "STR;CMRX;;CMR+;;2;GPS;NET;CHN;31.20;121.50;1;0;sNTRIP;none;B;N;9600;",
        "CAS;caster.example;2101;Example;none;0;CHN;31.2;121.5;",
        "ENDSOURCETABLE"};
};

// The lines of a capture file, without their line ends; false when it cannot be read.
bool LoadCapture(const std::string &path, std::vector<std::string> &lines);
// A receiver that replays the capture in a loop at 115200 baud, without an identification line or a
// data-link module (the live-position tests' receiver); false when the capture cannot be read.
bool LoadLoopingReplay(const std::string &capturePath, SimOptions &options);

class CReceiverSim {
public:
    // fd: the serial line's far end (not owned; must stay open while the simulator runs).
    CReceiverSim(int fd, SimOptions options);
    ~CReceiverSim();
    CReceiverSim(const CReceiverSim &) = delete;
    CReceiverSim &operator=(const CReceiverSim &) = delete;

    void Start();
    void Stop();
    // Runs on the calling thread until Stop (from another thread) or a read error.
    void Run();

    // Everything received so far.
    std::string Received() const;
    int Channel() const { return m_channel.load(); }
    bool ModuleHasPort() const { return m_moduleHasPort.load(); }
    // Capture lines sent so far.
    int LinesSent() const { return m_linesSent.load(); }
    // The GSM modem's phone-book entry; whether the network module's link is open.
    std::string PhoneBook() const;
    bool NetworkOpen() const { return m_networkOpen.load(); }
    // The mount point of the last "TALMO,IPSET".
    std::string MountPoint() const;
    // From now on the network module answers these words with ERROR (SimOptions::refusedWords).
    void SetRefusedWords(const std::vector<std::string> &words);
    // From now on the GSM modem answers a phone-book read with this entry after "+CPBR: " (a damaged one,
    // say); empty: its entry 1 as stored.
    void SetPhoneBookEntry(const std::string &entry);

private:
    void HandleInput();
    bool TakeFrame();
    // Where the next switch or radio frame starts after the first byte of the input, or npos.
    std::size_t NextFrameStart() const;
    void HandleModuleLine(const std::string &line);
    void Send(const std::string &bytes);
    void WriteRecord(const char *bytes, std::size_t count);
    void ReplayDue(long long nowMs);
    // Settings fields first.. take count arguments of a set command from index from on.
    void SetNetworkField(std::size_t first, const std::vector<std::string> &args, std::size_t from,
                         std::size_t count);
    // A link (field 4) or work mode (field 5) word, also in the mode read-back.
    void SetNetworkMode(std::size_t field, std::size_t modeField, const std::string &word);

    int m_fd;
    SimOptions m_options;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::string m_received;
    std::string m_pending;
    std::atomic<int> m_channel;
    std::atomic<bool> m_moduleHasPort{false};
    std::atomic<int> m_linesSent{0};
    std::atomic<bool> m_networkOpen{false};
    std::string m_phoneBookEntry; // SetPhoneBookEntry's; under m_mutex
    std::string m_phoneBook;
    std::string m_mountPoint;
    // The network module's settings as its read-back gives them (the fields after "TALMO,ALL,") and its
    // link and work mode (after "TALMO,"): the set commands change them. Sim thread only.
    std::vector<std::string> m_netSettings;
    std::vector<std::string> m_netMode;
    bool m_replaying = false;
    std::size_t m_nextLine = 0;
    long long m_nextDueMs = 0;
};

} // namespace receiversim
