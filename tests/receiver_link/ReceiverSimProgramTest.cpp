// The receiver-sim program as the run script and a surveyor's terminal use it: started with a link,
// asked to replay as fast as it can while nobody reads the line, then told to stop by a signal.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

extern char **environ;

namespace {
namespace receiver_sim_program_test {

// The program's identify request, which starts the replay.
const char kIdentFrame[] = {0x24, 0x34, char(0xCB), 0x00, 0x00, char(0xDB)};

// Waits up to ms for the child to end; its wait status, or -1 while it still runs.
int WaitForExit(pid_t pid, int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

// The program's end of the line, raw as the receiver port opens it; -1 when it cannot be opened.
int OpenRawLine(const std::string &path) {
    const int line = open(path.c_str(), O_RDWR | O_NOCTTY);
    if (line < 0)
        return line;
    termios raw{};
    tcgetattr(line, &raw);
    cfmakeraw(&raw);
    tcsetattr(line, TCSANOW, &raw);
    return line;
}

class ReceiverSimProgram : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() /
                   ("receiver-sim-" + std::to_string(getpid()) + "-" + std::to_string(GetParam()));
        std::filesystem::create_directories(m_folder);
        m_link = (m_folder / "receiver").string();
    }
    void TearDown() override {
        if (m_pid > 0 && WaitForExit(m_pid, 0) == -1) {
            kill(m_pid, SIGKILL);
            WaitForExit(m_pid, 2000);
        }
        std::filesystem::remove_all(m_folder);
    }

    void Start(const std::vector<std::string> &more = {}) {
        const std::string out = (m_folder / "out.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::string exe = RECEIVER_SIM_EXE, capture = RECEIVER_SIM_CAPTURE;
        std::vector<std::string> args = {exe,      "--capture", capture,  "--loop",
                                         "--baud", "0",         "--link", m_link};
        args.insert(args.end(), more.begin(), more.end());
        std::vector<char *> argv;
        for (std::string &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ASSERT_EQ(posix_spawn(&m_pid, exe.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!std::filesystem::exists(m_link) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(std::filesystem::exists(m_link));
    }

    std::filesystem::path m_folder;
    std::string m_link;
    pid_t m_pid = -1;
};

TEST_P(ReceiverSimProgram, StopsPromptlyOnASignalWhileNobodyReadsAndTakesItsLinkAway) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The program asks for the receiver's identity and then reads nothing more: the line fills up.
    const int line = OpenRawLine(m_link);
    ASSERT_GE(line, 0);
    ASSERT_EQ(write(line, kIdentFrame, sizeof kIdentFrame), ssize_t(sizeof kIdentFrame));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));

    ASSERT_EQ(kill(m_pid, GetParam()), 0);
    const int status = WaitForExit(m_pid, 3000);
    close(line);
    ASSERT_NE(status, -1) << "still running 3 s after the signal";
    m_pid = -1;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_FALSE(std::filesystem::is_symlink(m_link));
}

INSTANTIATE_TEST_SUITE_P(Signals, ReceiverSimProgram, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

// "--record FILE": what the program sends is in the file while the simulator runs, byte for byte.
class ReceiverSimRecording : public ReceiverSimProgram {};

TEST_P(ReceiverSimRecording, WritesEveryByteItReceivesToTheFile) {
    const std::string record = (m_folder / "received.bin").string();
    ASSERT_NO_FATAL_FAILURE(Start({"--record", record}));
    const int line = OpenRawLine(m_link);
    ASSERT_GE(line, 0);
    std::string sent(kIdentFrame, sizeof kIdentFrame);
    sent += "log com1 bestposa ontime 1\r\n";
    sent += std::string("\x24\x35\xCA\x02\x00"
                        "C1\x00\r\n",
                        10);
    ASSERT_EQ(write(line, sent.data(), sent.size()), ssize_t(sent.size()));
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (got.size() < sent.size() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(record, std::ios::binary);
        got.assign(std::istreambuf_iterator<char>(in), {});
    }
    close(line);
    EXPECT_EQ(got, sent) << "read while the simulator still runs";
    ASSERT_EQ(kill(m_pid, GetParam()), 0);
    ASSERT_NE(WaitForExit(m_pid, 3000), -1);
    m_pid = -1;
}

INSTANTIATE_TEST_SUITE_P(Stop, ReceiverSimRecording, ::testing::Values(SIGTERM));

} // namespace receiver_sim_program_test
} // namespace
