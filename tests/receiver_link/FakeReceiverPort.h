// A scripted serial port for the receiver link's tests. Input bytes are queued by the test or by answer
// rules that fire when what the link has written ends with a trigger. A read finding no input moves the
// platform's fake clock on by the read time-out, as a real port would take that long.
#pragma once

#include "platform/testing/FakeClock.h"
#include "receiver/IReceiverPort.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class FakeReceiverPort : public receiver::IReceiverPort {
public:
    struct Rule {
        std::string trigger;
        std::string reply;
        int times; // -1: every time
    };

    explicit FakeReceiverPort(platform::testing::FakeClock &clock) : m_clock(clock) {}

    void Queue(const std::string &bytes) {
        std::lock_guard lock(m_mutex);
        m_input.insert(m_input.end(), bytes.begin(), bytes.end());
    }
    void Answer(const std::string &trigger, const std::string &reply, int times = -1) {
        std::lock_guard lock(m_mutex);
        m_rules.push_back({trigger, reply, times});
    }
    std::string Written() const {
        std::lock_guard lock(m_mutex);
        return m_written;
    }
    void ClearWritten() {
        std::lock_guard lock(m_mutex);
        m_written.clear();
    }
    // Called on every read that finds no input (the test's way to end a read loop).
    std::function<void()> onDrained;
    int openError = 0;
    int reads = 0;
    int baud = 0;
    int purges = 0;

    DWORD Open(const CString &) override {
        m_open = openError == 0;
        return DWORD(openError);
    }
    bool IsOpen() const override { return m_open; }
    void Close() override { m_open = false; }
    DWORD Configure(int rate, int, char, int) override {
        baud = rate;
        return 0;
    }
    void SetTimeouts(int, int) override {}
    void SetDtr(bool) override {}
    void SetRts(bool) override {}
    void Drain(int) override {}
    void Purge() override {
        std::lock_guard lock(m_mutex);
        m_input.clear();
        ++purges;
    }
    int Read(BYTE *buffer, int size) override {
        {
            std::lock_guard lock(m_mutex);
            ++reads;
            int n = 0;
            while (n < size && !m_input.empty()) {
                buffer[n++] = BYTE(m_input.front());
                m_input.pop_front();
            }
            if (n > 0)
                return n;
        }
        m_clock.Advance(kReadTimeoutMs);
        if (onDrained)
            onDrained();
        return 0;
    }
    bool Write(const BYTE *data, int size) override {
        std::lock_guard lock(m_mutex);
        m_written.append(reinterpret_cast<const char *>(data), std::size_t(size));
        for (Rule &rule : m_rules) {
            if (rule.times == 0 || m_written.size() < rule.trigger.size() ||
                m_written.compare(m_written.size() - rule.trigger.size(), rule.trigger.size(),
                                  rule.trigger) != 0)
                continue;
            m_input.insert(m_input.end(), rule.reply.begin(), rule.reply.end());
            if (rule.times > 0)
                --rule.times;
        }
        return m_open;
    }
    void CancelWaits() override {}

private:
    static constexpr int kReadTimeoutMs = 300;
    platform::testing::FakeClock &m_clock;
    mutable std::mutex m_mutex;
    std::deque<char> m_input;
    std::string m_written;
    std::vector<Rule> m_rules;
    bool m_open = false;
};

// Hands the link ports that all act on one FakeReceiverPort, which the test keeps.
class FakePortFactory : public receiver::IReceiverPortFactory {
public:
    explicit FakePortFactory(FakeReceiverPort &port) : m_port(port) {}
    std::unique_ptr<receiver::IReceiverPort> CreatePort() override { return std::make_unique<Proxy>(m_port); }

private:
    class Proxy : public receiver::IReceiverPort {
    public:
        explicit Proxy(FakeReceiverPort &port) : m_p(port) {}
        DWORD Open(const CString &name) override { return m_p.Open(name); }
        bool IsOpen() const override { return m_p.IsOpen(); }
        void Close() override { m_p.Close(); }
        DWORD Configure(int b, int d, char p, int s) override { return m_p.Configure(b, d, p, s); }
        void SetTimeouts(int r, int w) override { m_p.SetTimeouts(r, w); }
        void SetDtr(bool on) override { m_p.SetDtr(on); }
        void SetRts(bool on) override { m_p.SetRts(on); }
        void Drain(int ms) override { m_p.Drain(ms); }
        void Purge() override { m_p.Purge(); }
        int Read(BYTE *buffer, int size) override { return m_p.Read(buffer, size); }
        bool Write(const BYTE *data, int size) override { return m_p.Write(data, size); }
        void CancelWaits() override { m_p.CancelWaits(); }

    private:
        FakeReceiverPort &m_p;
    };
    FakeReceiverPort &m_port;
};
