/*
 * Drives receiver::CSerialPort against a pseudo-terminal mapped as a COM port, so no real device
 * is needed. Bytes sent into the pty are picked up by the port's read thread and reach the owner
 * only while the test pumps the queue, which makes the test thread play the user-interface thread.
 * Opening also sets a baud rate shared by the whole class, which reads 0 while nothing is open.
 * Error boxes are captured by the scripted message box, where the tests can count and read them.
 */
#include "receiver/CSerialPort.h"

#include "platform/ComPort.h"
#include "platform/UiCallQueue.h"
#include "platform/testing/PtyPair.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// The one port number mapped to the pty; the tests reach it as "COM7:", and "COM9:" fails to open
// because nothing is mapped there.
constexpr int kModulePort = 7;
constexpr int kWaitMs = 3000;

// An owner window that keeps what it is sent and on which thread.
class RecordingOwner : public receiver::ISerialOwner {
public:
    // wParam carries the address of the bytes and lParam their count. They are copied at once, so
    // the record does not depend on the sender's buffer after the call returns.
    void OnSerialMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        messages.push_back(message);
        received.append(reinterpret_cast<const char *>(wParam), std::size_t(lParam));
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<UINT> messages;
    std::string received;
    std::vector<std::thread::id> threads;
};

class SerialPort : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = platform::SetUiCallQueue(&queue);
        pty.MapAs(kModulePort);
    }
    // Runs after the test body's locals are destroyed, so the port is gone before its queue shuts
    // down and the previous queue returns.
    void TearDown() override {
        queue.Shutdown();
        platform::SetUiCallQueue(m_previous);
    }

    platform::testing::TempDeviceRoot root;
    platform::testing::ScriptedMessageBox boxes;
    platform::testing::PtyPair pty;
    platform::PumpedCallQueue queue;

private:
    platform::UiCallQueue *m_previous = nullptr;
};

} // namespace

TEST_F(SerialPort, HandsReceivedBytesToItsOwnerOnTheUserInterfaceThread) {
    // Declared before the port so that it is destroyed after it; the port holds a bare pointer to
    // its owner.
    RecordingOwner owner;
    receiver::CSerialPort port;
    port.SetOwner(&owner);
    ASSERT_EQ(port.Open(L"COM7:", 9600), 1);
    EXPECT_EQ(port.IsOpen(), 1);
    EXPECT_EQ(receiver::CSerialPort::SharedBaudRate(), 9600u);

    const std::string reply = "OK\r\n+INQRESU:12:34,R700N\r\n";
    ASSERT_TRUE(pty.Send(reply));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    // The reply may arrive in several pieces, so the loop pumps until the byte count is reached or
    // the deadline passes.
    while (owner.received.size() < reply.size() && std::chrono::steady_clock::now() < deadline)
        queue.Pump(20);
    EXPECT_EQ(owner.received, reply);
    for (std::size_t i = 0; i < owner.messages.size(); ++i) {
        EXPECT_EQ(owner.messages[i], receiver::WM_SERIAL_DATA);
        EXPECT_EQ(owner.threads[i], std::this_thread::get_id());
    }

    const std::string command = "AT+INQ\r\n";
    EXPECT_EQ(port.Write(reinterpret_cast<const BYTE *>(command.data()), int(command.size())),
              int(command.size()));
    EXPECT_EQ(pty.ReceiveUntil("\r\n", kWaitMs), command);
}

TEST_F(SerialPort, ASecondCloseDoesNothingAndThePortOpensAgain) {
    receiver::CSerialPort port;
    ASSERT_EQ(port.Open(L"COM7:", 38400), 1);
    EXPECT_EQ(port.Close(), 1);
    EXPECT_EQ(port.IsOpen(), 0);
    EXPECT_EQ(receiver::CSerialPort::SharedBaudRate(), 0u);
    EXPECT_EQ(port.Close(), 1);
    EXPECT_EQ(port.EscapeFunction(SETDTR), 0) << "no line functions on a closed port";
    const BYTE byte = 'A';
    EXPECT_EQ(port.Write(&byte, 1), 0);

    ASSERT_EQ(port.Open(L"COM7:", 115200), 1) << "the device was released";
    EXPECT_EQ(receiver::CSerialPort::SharedBaudRate(), 115200u);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(SerialPort, CloseStopsAReadThreadWaitingForABusyUserInterface) {
    RecordingOwner owner;
    receiver::CSerialPort port;
    port.SetOwner(&owner);
    ASSERT_EQ(port.Open(L"COM7:", 9600), 1);
    ASSERT_TRUE(pty.Send("OK\r\n"));
    // The queue is not pumped: the read thread's delivery waits for the user-interface thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    // Close runs on the very thread the delivery is waiting for. If it waited for that delivery to
    // finish, neither side could go on.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(port.Close(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1000));
    // Pumping after the close gives a delivery left in the queue its chance to run and be noticed.
    queue.Pump(50);
    EXPECT_TRUE(owner.received.empty()) << "a withdrawn delivery never reaches the owner";
}

TEST_F(SerialPort, AFailedOpenShowsTheDeviceErrorAndLeavesNothingOpen) {
    receiver::CSerialPort port;
    EXPECT_EQ(port.Open(L"COM9:", 9600), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, CString(L"Unable to open COM9:, Error No.=2"));
    EXPECT_EQ(boxes.Shown()[0].caption, CString(L"Error"));
    EXPECT_EQ(port.IsOpen(), 0);
    EXPECT_EQ(receiver::CSerialPort::SharedBaudRate(), 0u);
}
