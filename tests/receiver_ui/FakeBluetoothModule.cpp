#include "FakeBluetoothModule.h"

#include <algorithm>
#include <chrono>

namespace {
constexpr int kModuleComPort = 7;
constexpr const char *kBindPrefix = "AT+RADDR=";
} // namespace

FakeBluetoothModule::FakeBluetoothModule(std::vector<std::string> hosts) : m_hosts(std::move(hosts)) {
    pty.MapAs(kModuleComPort);
    m_thread = std::thread([this] { Run(); });
}

FakeBluetoothModule::~FakeBluetoothModule() {
    m_stop = true;
    m_thread.join();
}

void FakeBluetoothModule::Silence(const std::string &command) {
    std::lock_guard lock(m_mutex);
    m_silent[command] = true;
}

std::vector<std::string> FakeBluetoothModule::Received() const {
    std::lock_guard lock(m_mutex);
    return m_received;
}

int FakeBluetoothModule::Count(const std::string &command) const {
    std::lock_guard lock(m_mutex);
    return int(std::count(m_received.begin(), m_received.end(), command));
}

int FakeBluetoothModule::WaitFor(const std::string &command, int times, int timeoutMs) const {
    std::unique_lock lock(m_mutex);
    auto count = [&] { return int(std::count(m_received.begin(), m_received.end(), command)); };
    m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return count() >= times; });
    return count();
}

std::string FakeBluetoothModule::Answer(const std::string &command) const {
    const std::string key = command.rfind(kBindPrefix, 0) == 0 ? kBindPrefix : command;
    {
        std::lock_guard lock(m_mutex);
        if (m_silent.count(key))
            return {};
    }
    if (command == "AT+INQ") {
        std::string reply = "OK\r\n";
        for (const std::string &host : m_hosts)
            reply += "+INQRESU:" + host + "\r\n";
        return m_inquiryCompletes ? reply + "+INQCOMP\r\n" : reply;
    }
    if (command == "AT" || command == "AT+ROLE=1" || command == "AT+CANCEL" || key == kBindPrefix)
        return "OK\r\n";
    return "ERROR\r\n";
}

void FakeBluetoothModule::Run() {
    std::string pending;
    while (!m_stop) {
        pending += pty.Receive(256, 20);
        std::size_t end;
        while ((end = pending.find("\r\n")) != std::string::npos) {
            const std::string command = pending.substr(0, end);
            pending.erase(0, end + 2);
            {
                std::lock_guard lock(m_mutex);
                m_received.push_back(command);
            }
            m_changed.notify_all();
            const std::string reply = Answer(command);
            if (!reply.empty())
                pty.Send(reply);
        }
    }
}
