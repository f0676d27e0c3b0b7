// Helpers of Korvel's receiver and module tests: bytes written by hand, the program against the simulated
// receiver on a pseudo-terminal, and the program with its watch timer ticked by hand.
#pragma once

#include "KorvelProgramTest.h"
#include "korvel/res/KorvelResource.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/WindowTesting.h"

#include "CReceiverSim.h"

#include <fcntl.h>
#include <unistd.h>

#include <initializer_list>
#include <string>

namespace korvel_test {

inline std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(char(v));
    return s;
}

inline std::size_t Count(const std::string &haystack, const std::string &needle) {
    std::size_t n = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++n;
    return n;
}

// Korvel started against the simulated receiver that Options describes (its port preset COM3).
class KorvelWithSim : public KorvelProgram {
protected:
    virtual receiversim::SimOptions Options() const = 0;

    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        m_runtime = std::make_unique<platform::QtUiRuntime>();
        m_boxes = std::make_unique<platform::testing::ScriptedMessageBox>();
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(m_master, 0);
        ASSERT_EQ(grantpt(m_master), 0);
        ASSERT_EQ(unlockpt(m_master), 0);
        setenv("HANDHELD_COM3", ptsname(m_master), 1);
        m_sim = std::make_unique<receiversim::CReceiverSim>(m_master, Options());
        m_sim->Start();
        Start();
    }
    void TearDown() override {
        Close();
        if (m_sim)
            m_sim->Stop();
        m_sim.reset();
        if (m_master >= 0)
            close(m_master);
        unsetenv("HANDHELD_COM3");
        m_boxes.reset();
        m_runtime.reset();
    }
    int m_master = -1;
    std::unique_ptr<receiversim::CReceiverSim> m_sim;
};

// Korvel on a job whose central meridian is at 114 degrees west, where the captures of the test data were
// made, against the simulated receiver replaying one of them (looped, no module) at the baud rate.
class KorvelOnCapture : public KorvelWithSim {
protected:
    KorvelOnCapture(const char *capture, int baud) : m_capture(capture), m_baud(baud) {}
    void SetUp() override {
        ASSERT_TRUE(WriteJobAtMeridian(m_root, -114.0));
        KorvelWithSim::SetUp();
    }
    receiversim::SimOptions Options() const override {
        receiversim::SimOptions options;
        receiversim::LoadCapture(std::string(SUITE_TEST_DATA) + m_capture, options.captureLines);
        options.identLine.clear();
        options.module = receiversim::ModuleKind::None;
        options.loop = true;
        options.baud = m_baud;
        return options;
    }

private:
    const char *m_capture;
    int m_baud;
};

// Korvel on a pseudo-terminal with no receiver behind it; the test ticks the watch timer itself (the
// real one is put off for good) and reads what the program writes while its events run.
class KorvelTicked : public KorvelProgram {
protected:
    void SetUp() override {
        KorvelProgram::SetUp();
        if (HasFatalFailure())
            return;
        m_frame->SetTimer(TIMER_RECEIVER_WATCH, 100000000);
        m_receiverPort.Receive(4096, 500); // the start-up set-up
    }
    void Tick() { platform::testing::FireTimer(*m_frame, TIMER_RECEIVER_WATCH); }
    // Everything the program writes within the time.
    std::string Written(int ms = 300) {
        std::string got;
        platform::testing::WaitUntil(
            [&] {
                got += m_receiverPort.Receive(4096, 10);
                return false;
            },
            ms);
        return got;
    }
    // The next bytes the program writes, as many as expected (waiting up to 3 s).
    std::string Expect(const std::string &bytes) {
        std::string got;
        platform::testing::WaitUntil(
            [&] {
                got += m_receiverPort.Receive(bytes.size() - got.size(), 10);
                return got.size() >= bytes.size();
            },
            3000);
        return got;
    }
    std::string Project() { return m_root.ReadFile("SystemCF/Jobs/vemla/vemla.kvs"); }
};

} // namespace korvel_test
