// The set-up commands' test bench: a host standing in for the document, the receiver link running on a
// pseudo-terminal with the simulated receiver on the far end, and helpers that write the expected bytes
// by hand (switch frame layout: '$', id, complement of id, payload length low byte first, payload, XOR
// of every byte before).
#pragma once

#include "CReceiverSim.h"
#include "geodesy/CCoordTransform.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/FrameTesting.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/OffscreenApp.h"
#include "platform/testing/ui/WindowTesting.h"
#include "receiver/CReceiverLink.h"
#include "receiver/IReceiverShell.h"
#include "receiver/ui/CInstrumentSetupDlgs.h"
#include "receiver/ui/CReceiverSetup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace setup_test {

inline std::string Frame(int id, const std::string &payload) {
    std::string f = {char(0x24), char(id), char(~id & 0xFF), char(payload.size() & 0xFF),
                     char(payload.size() >> 8)};
    f += payload;
    char x = 0;
    for (char c : f)
        x = char(x ^ c);
    return f + x;
}

inline std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += char(v);
    return s;
}

// A line as SendLine writes it.
inline std::string Line(const std::string &text) {
    return text + "\r\n";
}

inline std::string Hex(const std::string &bytes) {
    std::string out;
    char buffer[4];
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", c);
        out += buffer;
    }
    return out;
}

class TestHost : public IReceiverSetupHost {
public:
    explicit TestHost(receiver::CReceiverLink &link) : m_link(link) {}
    CWnd *SetupParent() override { return nullptr; }
    receiver::CReceiverLink &SetupLink() override { return m_link; }
    CSystemParam &SetupSystemParam() override { return param; }
    bool SaveSetupSystemParam() override {
        ++saves;
        saved = param;
        return true;
    }
    CCoordSysParam &SetupCoordParam() override { return coord; }
    CCoordTransform &SetupTransform() override { return transform; }
    const CGnssSolution &SetupSolution() override { return solution; }
    bool SetupPositionCurrent() override { return current; }
    CString SetupReceiverCode() override { return code; }
    int SetupReceiverWorkMode() override { return workMode; }
    int SetupReceiverType() override { return type; }
    ReceiverAntennaConstants SetupAntenna() override { return antenna; }
    void SetupNetModuleFlag(int on) override { netModule = on; }
    CString SetupLastGga() override { return L"$GPGGA,1"; }
    void SetupExitProgram() override { ++exits; }

    CSystemParam param;
    CSystemParam saved;
    int saves = 0;
    CCoordSysParam coord;
    CCoordTransform transform;
    CGnssSolution solution;
    bool current = true;
    CString code = L"T4800R5H0820-0123";
    int workMode = 2;
    int type = 1;
    ReceiverAntennaConstants antenna{0.05, 0.1, 0.08};
    int netModule = 0;
    int exits = 0;

private:
    receiver::CReceiverLink &m_link;
};

// What the reader thread asks of the shell: nothing is sent at start (receiver type 4) and the module
// pass follows the host's GSMMODE.
class TestShell : public receiver::IReceiverShell {
public:
    explicit TestShell(TestHost &host) : m_host(host) {}
    void OnReceiverLine(const CString &) override {}
    int ReceiverType() override { return 4; }
    int ElevationMask() override { return 10; }
    int ReceiverWorkMode() override { return 0; }
    int ReceiverModelClass() override { return 0; }
    int GsmMode() override { return m_host.param.GSMMODE; }
    void SetGsmMode(int mode) override { m_host.param.GSMMODE = mode; }
    int LinkMode() override { return m_host.param.nLinkMode; }
    void SetLinkMode(int mode) override { m_host.param.nLinkMode = mode; }
    int ServerMode() override { return m_host.param.nWorkMode; }
    void SetServerMode(int mode) override { m_host.param.nWorkMode = mode; }
    void SetGsmModuleFlag(bool) override {}
    void SetNetModuleFlag(bool) override {}
    bool SaveSystemParam() override { return true; }

private:
    TestHost &m_host;
};

class SetupBench : public ::testing::Test {
protected:
    static constexpr int kComPort = 3;

    void SetUp() override {
        platform::testing::EnsureOffscreenApp();
        RegisterReceiverSetupDialogs();
        pty.MapAs(kComPort);
        link.SetNotifyWindow(&shell);
        link.SetPortConfig(1, kComPort, 9600, 'N', 8, 1);
    }
    void TearDown() override {
        link.Close();
        if (sim)
            sim->Stop();
    }

    // Starts the simulator and the link; what the link writes at start is not counted.
    void Start(receiversim::SimOptions options = {}) {
        options.identLine.clear();
        sim = std::make_unique<receiversim::CReceiverSim>(pty.PeerFd(), std::move(options));
        sim->Start();
        link.StartThread();
        const std::string startup = Frame(0x35, Bytes({0})) + Frame(0x34, "") + Frame(0x34, "");
        ASSERT_TRUE(
            platform::testing::WaitUntil([&] { return sim->Received().size() >= startup.size(); }, 5000));
        ASSERT_EQ(sim->Received(), startup);
        m_mark = startup.size();
    }

    std::string Received() const { return sim ? sim->Received().substr(m_mark) : std::string(); }

    // Waits until the bytes since Start are exactly `expected`.
    ::testing::AssertionResult ArrivedExactly(const std::string &expected, int timeoutMs = 5000) {
        platform::testing::WaitUntil([&] { return Received().size() >= expected.size(); }, timeoutMs);
        platform::testing::WaitUntil([] { return false; }, 150); // anything more arrives too
        const std::string got = Received();
        if (got == expected)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "expected " << Hex(expected) << "\n     got " << Hex(got);
    }

    std::vector<CString> Texts() const {
        std::vector<CString> texts;
        for (const auto &box : boxes.Shown())
            texts.push_back(box.text);
        return texts;
    }
    bool Shown(const wchar_t *text) const {
        for (const CString &t : Texts())
            if (t == text)
                return true;
        return false;
    }

    platform::testing::PtyPair pty;
    receiver::CReceiverLink link;
    TestHost host{link};
    TestShell shell{host};
    std::unique_ptr<receiversim::CReceiverSim> sim;
    platform::testing::ModalDriver driver;
    platform::testing::ScriptedMessageBox boxes;
    std::size_t m_mark = 0;
};

} // namespace setup_test
