/*
 * Plays a receiver on a serial line. One loop polls the descriptor, gathers bytes in m_pending,
 * cuts them into binary frames and text lines, answers them, and then sends the next capture line
 * once it is due. Frames move the port between the receiver and its module; text lines count only
 * while the module has it. Strings shared with other threads are under m_mutex and shared flags
 * and counters are atomic, while the input buffer and the replay position belong to the thread in
 * Run.
 */
#include "CReceiverSim.h"

#include <algorithm>
#include <chrono>
#include <fstream>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace receiversim {

namespace {

constexpr unsigned char kFrameStart = 0x24;
constexpr unsigned char kIdentify = 0x34;
constexpr unsigned char kSwitchPort = 0x35;
constexpr unsigned char kRadioSync = 0x55;
constexpr unsigned char kPacketStart = 0x02; // binary command packets of the OEM-T boards
// Bounds both how long a stop goes unseen in a poll and how late an idle loop looks for a due
// capture line.
constexpr int kPollMs = 5;
constexpr int kBitsPerByte = 10;

constexpr unsigned char kRadioSearch = 0x36;
// Binary answers end with their check byte and a line end.
const std::string kEnteredReply("\x24\x35\xCA\x01\x00\x00\x00\x01\xDB\r\n", 11);
// The length is spelled out because the zero bytes would otherwise end the string. The check byte
// is the XOR of those before it: 24 ^ 35 ^ CA ^ 01 = DA; the final 01 of the entered reply turns
// that into DB.
const std::string kLeftReply("\x24\x35\xCA\x01\x00\x00\x00\x00\xDA\r\n", 11);
// Here the check byte is a sum from the length byte on: 02 + 20 + 00 = 22.
const std::string kSetReply("\x55\xAB\x02\x20\x00\x22\r\n", 8);

// The steady clock keeps the replay's pace when the wall clock is set.
long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The comma-separated fields of text after its first skip fields.
std::vector<std::string> FieldsAfter(const std::string &text, int skip) {
    // With skip 2, "TALMO,ALL,a,,b" gives "a", "" and "b": empty fields are kept, so positions
    // stay fixed. Too few commas give an empty list.
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (int i = 0; i < skip; ++i) {
        at = text.find(',', at);
        if (at == std::string::npos)
            return fields;
        ++at;
    }
    for (;;) {
        const std::size_t comma = text.find(',', at);
        fields.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos)
            return fields;
        at = comma + 1;
    }
}

std::string Joined(const std::vector<std::string> &fields) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i)
        text += (i ? "," : "") + fields[i];
    return text;
}

bool StartsWith(const std::string &s, const char *prefix) {
    // Searching backwards from position 0 compares at the start alone.
    return s.rfind(prefix, 0) == 0;
}

} // namespace

// Appends to lines without clearing them; when the file cannot be opened they stay as they were.
bool LoadCapture(const std::string &path, std::vector<std::string> &lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        // "# text" is a comment; "#BESTPOSA,..." is a log the receiver sends.
        if (!line.empty() && line[0] == '#' && (line.size() == 1 || line[1] == ' '))
            continue;
        // Blank lines are kept and replayed as a bare CR LF.
        lines.push_back(line);
    }
    return true;
}

bool LoadLoopingReplay(const std::string &capturePath, SimOptions &options) {
    if (!LoadCapture(capturePath, options.captureLines))
        return false;
    // Without this line the identification request goes unanswered but still starts the replay.
    options.identLine.clear();
    options.module = ModuleKind::None;
    options.loop = true;
    options.baud = 115200;
    return true;
}

// The later members read m_options, not the moved-from parameter, so m_options must stay declared
// before them. Skipping two fields drops "TALMO,ALL" and skipping one drops "TALMO", which makes
// the field numbers used below count from 0 after those words.
CReceiverSim::CReceiverSim(int fd, SimOptions options)
    : m_fd(fd), m_options(std::move(options)), m_channel(m_options.channel),
      m_phoneBook(m_options.phoneNumber), m_netSettings(FieldsAfter(m_options.settingsReply, 2)),
      m_netMode(FieldsAfter(m_options.modeReply, 1)) {}

std::string CReceiverSim::MountPoint() const {
    std::lock_guard lock(m_mutex);
    return m_mountPoint;
}

// Arguments missing from the command leave their fields unchanged, and fields beyond the
// configured reply are not added, so the read-back keeps its length.
void CReceiverSim::SetNetworkField(std::size_t first, const std::vector<std::string> &args, std::size_t from,
                                   std::size_t count) {
    for (std::size_t i = 0; i < count && from + i < args.size(); ++i)
        if (first + i < m_netSettings.size())
            m_netSettings[first + i] = args[from + i];
}

void CReceiverSim::SetNetworkMode(std::size_t field, std::size_t modeField, const std::string &word) {
    if (field < m_netSettings.size())
        m_netSettings[field] = word;
    if (modeField < m_netMode.size())
        m_netMode[modeField] = word;
}

std::string CReceiverSim::PhoneBook() const {
    std::lock_guard lock(m_mutex);
    return m_phoneBook;
}

// The thread uses the members, so it must be joined before they go.
CReceiverSim::~CReceiverSim() {
    Stop();
}

// Clearing the flag allows a new start after Stop. A second Start without a Stop between would
// assign over a joinable thread, which terminates the program.
void CReceiverSim::Start() {
    m_stop = false;
    // Writes must never block: a full line is waited on in Send, where a stop is seen.
    const int flags = fcntl(m_fd, F_GETFL);
    if (flags >= 0)
        fcntl(m_fd, F_SETFL, flags | O_NONBLOCK);
    m_thread = std::thread([this] { Run(); });
}

void CReceiverSim::Stop() {
    m_stop = true;
    // The check lets Stop be called twice, or without Start, as the destructor may do.
    if (m_thread.joinable())
        m_thread.join();
}

std::string CReceiverSim::Received() const {
    std::lock_guard lock(m_mutex);
    return m_received;
}

void CReceiverSim::Run() {
    while (!m_stop) {
        pollfd p{m_fd, POLLIN, 0};
        // The timeout brings the loop round to ReplayDue even when the handheld sends nothing.
        const int ready = poll(&p, 1, kPollMs);
        if (ready > 0 && (p.revents & POLLIN)) {
            char buffer[256];
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n > 0) {
                {
                    // Only the copy for Received needs the lock; m_pending is touched by this
                    // thread alone.
                    std::lock_guard lock(m_mutex);
                    m_received.append(buffer, std::size_t(n));
                }
                m_pending.append(buffer, std::size_t(n));
                WriteRecord(buffer, std::size_t(n));
                HandleInput();
            }
        } else if (ready < 0) {
            return;
        }
        ReplayDue(NowMs());
    }
}

// Goes on after partial writes. A failed write drops the rest of this chunk but does not disturb
// the simulation; a negative descriptor skips the loop.
void CReceiverSim::WriteRecord(const char *bytes, std::size_t count) {
    std::size_t done = 0;
    while (m_options.recordFd >= 0 && done < count) {
        const ssize_t n = write(m_options.recordFd, bytes + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += std::size_t(n);
    }
}

void CReceiverSim::Send(const std::string &bytes) {
    // Nobody may be reading the line: wait for room in slices and give up once told to stop, so that a
    // full line never holds the simulator.
    std::size_t done = 0;
    while (done < bytes.size() && !m_stop) {
        pollfd p{m_fd, POLLOUT, 0};
        const int ready = poll(&p, 1, kPollMs);
        if (ready < 0 && errno != EINTR)
            return;
        // A slice ran out without room: go round again, where m_stop is checked.
        if (ready <= 0)
            continue;
        if (p.revents & (POLLERR | POLLNVAL))
            return;
        const ssize_t n = write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            return;
        // The line may take only part of the bytes; the next pass goes on from there.
        done += std::size_t(n);
    }
}

// Sends at most one line per call. While the module has the port the position is kept, so the
// replay resumes with the next unsent line.
void CReceiverSim::ReplayDue(long long nowMs) {
    if (!m_replaying || m_moduleHasPort || m_options.captureLines.empty() || nowMs < m_nextDueMs)
        return;
    if (m_nextLine >= m_options.captureLines.size()) {
        if (!m_options.loop)
            return;
        m_nextLine = 0;
    }
    const std::string line = m_options.captureLines[m_nextLine++] + "\r\n";
    Send(line);
    ++m_linesSent;
    // The time counts the CR LF too: 96 bytes at 9600 baud give 96 * 10 * 1000 / 9600 = 100 ms. It
    // runs from this call's time, not from the previous due time, so a delay is not made up by a
    // burst.
    m_nextDueMs =
        nowMs + (m_options.baud > 0 ? (long long)line.size() * kBitsPerByte * 1000 / m_options.baud : 0);
}

// Each pass takes one frame, packet or line off the front of m_pending, or returns to leave an
// incomplete one for the next read. Binary forms are tried before text, since their bytes may
// contain a line feed.
void CReceiverSim::HandleInput() {
    for (;;) {
        if (m_pending.empty())
            return;
        const unsigned char first = (unsigned char)m_pending[0];
        // The start byte is also "$", with which the modem's escapes begin. The complement tells
        // them apart: an ASCII character is below 0x80, so its complement is not ASCII and "$R"
        // with CR LF stays text.
        if (first == kFrameStart && m_pending.size() >= 3 &&
            (unsigned char)m_pending[2] == (unsigned char)~(unsigned char)m_pending[1]) {
            if (!TakeFrame())
                return;
            continue;
        }
        if (first == kRadioSync && m_pending.size() >= 2 && (unsigned char)m_pending[1] == 0xAA) {
            // The third byte counts the data; two sync bytes, the count itself and a check byte
            // make up the other four. A count of 03 gives a frame of 7 bytes.
            if (m_pending.size() < 3 || m_pending.size() < 4u + (unsigned char)m_pending[2])
                return;
            const std::string frame = m_pending.substr(0, 4u + (unsigned char)m_pending[2]);
            m_pending.erase(0, frame.size());
            // The frame is already off the input here, so one that nobody answers cannot block
            // what follows.
            if (!m_moduleHasPort || m_options.module != ModuleKind::Radio)
                continue;
            if (frame.size() == 7 && (unsigned char)frame[3] == 0x24) {
                const char channel = char(m_channel.load());
                // The sum byte covers count, command and channel: for channel 1 it is 03 + 24 + 01
                // = 28.
                Send(std::string("\x55\xAB\x03\x24", 4) + channel + '\0' + char(0x03 + 0x24 + channel) +
                     "\r\n");
            } else if (frame.size() == 10 && (unsigned char)frame[3] == 0x07) {
                m_channel = (unsigned char)frame[4];
                Send(kSetReply);
            }
            continue;
        }
        if (first == kPacketStart && m_pending.size() >= 4) {
            // Such packets are removed without an answer. A fourth byte of 8 makes 4 + 8 + 2 = 14
            // bytes to drop.
            const std::size_t length = 4u + (unsigned char)m_pending[3] + 2u;
            if (m_pending.size() < length)
                return;
            m_pending.erase(0, length);
            continue;
        }
        // So few bytes may still grow into a frame, so wait. "$R" with CR LF has exactly four and
        // passes on to the text part.
        if ((first == kFrameStart || first == kRadioSync || first == kPacketStart) && m_pending.size() < 4)
            return;
        const std::size_t lf = m_pending.find('\n');
        const std::size_t frame = NextFrameStart();
        // npos is the largest value, so this also holds when a frame was found and no line feed,
        // and fails when neither was.
        if (frame < lf) {
            // A text cut short (the handheld purged its output) ends where the next frame starts.
            m_pending.erase(0, frame);
            continue;
        }
        if (lf == std::string::npos)
            return;
        std::string line = m_pending.substr(0, lf);
        m_pending.erase(0, lf + 1);
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Text that arrives while the receiver has the port is consumed unanswered.
        if (m_moduleHasPort && !line.empty())
            HandleModuleLine(line);
    }
}

// Starts at 1 so that HandleInput, which erases up to the result, always moves forward. A start
// needs three bytes in view; one cut off at the end is found after a later read.
std::size_t CReceiverSim::NextFrameStart() const {
    for (std::size_t k = 1; k + 2 < m_pending.size(); ++k) {
        const unsigned char b = (unsigned char)m_pending[k];
        const unsigned char next = (unsigned char)m_pending[k + 1];
        if (b == kFrameStart && (unsigned char)m_pending[k + 2] == (unsigned char)~next)
            return k;
        if (b == kRadioSync && next == 0xAA)
            return k;
    }
    return std::string::npos;
}

// False means the frame is incomplete and m_pending is untouched; true means it was removed,
// answered or not.
bool CReceiverSim::TakeFrame() {
    if (m_pending.size() < 5)
        return false;
    // The data length has its low byte first: 01 00 is 1. Five bytes before the data and one check
    // byte after it make 6 + n.
    const std::size_t n = (unsigned char)m_pending[3] | ((unsigned char)m_pending[4] << 8);
    if (m_pending.size() < 6 + n)
        return false;
    const std::string frame = m_pending.substr(0, 6 + n);
    m_pending.erase(0, frame.size());
    const unsigned char id = (unsigned char)frame[1];
    if (id == kIdentify) {
        if (!m_options.identLine.empty() && !m_moduleHasPort)
            Send(m_options.identLine + "\r\n");
        // Set even while the module has the port; ReplayDue then holds back until the port
        // returns.
        m_replaying = true;
    } else if (id == kRadioSearch && n == 1) {
        if (m_options.module != ModuleKind::None && m_options.module != ModuleKind::Silent)
            Send("GPOK\r\n");
    } else if (id == kSwitchPort && n == 1) {
        // The data byte exists because n is 1. Nonzero enters the module, also when it already has
        // the port; zero is answered only when there is something to leave.
        const unsigned char to = (unsigned char)frame[5];
        if (to != 0 && m_options.module != ModuleKind::None) {
            // Set before the answer goes out, so whoever has read the answer finds ModuleHasPort
            // already true.
            m_moduleHasPort = true;
            Send(kEnteredReply);
        } else if (to == 0 && m_moduleHasPort) {
            m_moduleHasPort = false;
            Send(kLeftReply);
        }
    }
    return true;
}

void CReceiverSim::SetRefusedWords(const std::vector<std::string> &words) {
    // HandleModuleLine copies the words under the same lock, so a change applies from the next
    // line it handles.
    std::lock_guard lock(m_mutex);
    m_options.refusedWords = words;
}

void CReceiverSim::SetPhoneBookEntry(const std::string &entry) {
    std::lock_guard lock(m_mutex);
    m_phoneBookEntry = entry;
}

void CReceiverSim::HandleModuleLine(const std::string &line) {
    switch (m_options.module) {
    case ModuleKind::Gsm:
        if (line == "$R" || line == "$S" || line == "$^")
            Send(line + ",\r\n");
        else if (line == "$?")
            Send("$" + m_options.gsmState + "\r\n");
        else if (StartsWith(line, "AT+CPBW=1,")) {
            // AT+CPBW=1,<number>,129,TALMO
            const std::string rest = line.substr(10);
            std::lock_guard lock(m_mutex);
            // The number ends at the next comma, or runs to the end of the line when there is
            // none.
            m_phoneBook = rest.substr(0, rest.find(','));
            Send("\r\nOK\r\n");
        } else if (StartsWith(line, "AT+CPBR")) {
            std::string entry;
            {
                // The lock must end with this block: PhoneBook below takes the same mutex, which
                // is not recursive.
                std::lock_guard lock(m_mutex);
                entry = m_phoneBookEntry;
            }
            if (entry.empty())
                entry = "1,\"" + PhoneBook() + "\",129,\"TALMO\"";
            Send("\r\n+CPBR: " + entry + "\r\n\r\nOK\r\n");
        }
        break;
    case ModuleKind::Network: {
        if (!StartsWith(line, "TALMO,"))
            break;
        // The word after "TALMO,", up to its next comma.
        const std::string rest = line.substr(6);
        const std::string word = rest.substr(0, rest.find(','));
        std::vector<std::string> refusedWords;
        {
            // Copied so that the lock is not held during Send, which may wait for room on the
            // line.
            std::lock_guard lock(m_mutex);
            refusedWords = m_options.refusedWords;
        }
        for (const std::string &refused : refusedWords)
            if (word == refused) {
                Send("TALMO," + word + ",ERROR\r\n");
                // Leaves before any command is applied, so a refused word changes no setting.
                return;
            }
        // What the module was set to is what it reads back.
        const std::vector<std::string> args = FieldsAfter(line, 2);
        if (word == "READALL") {
            const std::string reply = "TALMO,ALL," + Joined(m_netSettings) + "\r\n";
            // Held to the reply's length, because substr throws when it starts past the end. A
            // longer split sends everything first and then an empty rest.
            const std::size_t split = std::min(m_options.settingsReplySplit, reply.size());
            if (split > 0) {
                Send(reply.substr(0, split));
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            Send(reply.substr(split));
        } else if (word == "READMODE")
            Send("TALMO," + Joined(m_netMode) + "\r\n");
        else if (word == "OPEN") {
            m_networkOpen = true;
            Send("TALMO,OPEN,CONNECT\r\n");
        } else if (word == "CLOSE") {
            m_networkOpen = false;
            Send("TALMO,CLOSE,OK\r\n");
        } else if (word == "IPSET") {
            // TALMO,IPSET,address,port,mount point
            std::size_t at = 0;
            // Passes the commas after TALMO, IPSET, the address and the port. The mount point is
            // all that follows the fourth; with fewer commas it becomes empty.
            for (int comma = 0; comma < 4 && at != std::string::npos; ++comma)
                at = line.find(',', at + 1);
            {
                std::lock_guard lock(m_mutex);
                m_mountPoint = at == std::string::npos ? std::string() : line.substr(at + 1);
            }
            // Fields 6 to 8 of the read-back are address, port and mount point.
            SetNetworkField(6, args, 0, 3);
            Send("TALMO,IPSET,OK\r\n");
        } else if (word == "RESET") {
            Send("TALMO,RESET,OK\r\n");
            // Restarted without a mount point, the module logs on to the caster, which answers with its
            // source table.
            if (MountPoint().empty())
                for (const std::string &tableLine : m_options.sourceTable)
                    Send(tableLine + "\r\n");
        } else {
            // The link word goes to settings field 4 and mode field 0, the work word to 5 and 1,
            // so READALL and READMODE agree.
            if (word == "MODEGSM" || word == "MODEGPRS" || word == "MODECDMA")
                SetNetworkMode(4, 0, word);
            else if (word == "MODETALMO" || word == "MODEVRS" || word == "MODENTRIP")
                SetNetworkMode(5, 1, word);
            else if (word == "SETGSM")
                SetNetworkField(3, args, 1, 1); // the base's phone number
            else if (word == "SETGPRS")
                SetNetworkField(1, args, 1, 1); // the base receiver's number
            else if (word == "USER")
                SetNetworkField(9, args, 0, 1);
            // Words without a branch of their own are also answered OK and change nothing.
            Send("TALMO," + word + ",OK\r\n");
        }
        break;
    }
    // A radio is answered by frames in HandleInput; None and Silent give no answer to text.
    default:
        break;
    }
}

} // namespace receiversim
