// A Bluetooth module of the handheld on a pseudo-terminal mapped as "COM7:": it reads the AT commands
// the program writes (each ended by CR LF), records them and answers those it is told to answer.
#pragma once

#include "platform/testing/PtyPair.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeBluetoothModule {
public:
    // Answers "AT", "AT+ROLE=1", "AT+CANCEL" and any "AT+RADDR=..." with "OK", and "AT+INQ" with "OK",
    // one "+INQRESU:" line per host ("address,name") and "+INQCOMP".
    explicit FakeBluetoothModule(std::vector<std::string> hosts = {});
    ~FakeBluetoothModule();

    // The command (without CR LF; "AT+RADDR=" stands for every bind) gets no answer from now on.
    void Silence(const std::string &command);
    // The inquiry reports its hosts but never "+INQCOMP".
    void NeverCompleteInquiry() { m_inquiryCompletes = false; }
    // The commands received so far, without CR LF.
    std::vector<std::string> Received() const;
    // Waits up to timeoutMs until `command` has come `times` times; how many times it came.
    int WaitFor(const std::string &command, int times, int timeoutMs) const;
    int Count(const std::string &command) const;

    platform::testing::PtyPair pty;

private:
    void Run();
    std::string Answer(const std::string &command) const;

    std::vector<std::string> m_hosts;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<std::string> m_received;
    std::map<std::string, bool> m_silent;
    std::atomic<bool> m_inquiryCompletes{true};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
