/*
 * Sends fixed command lists to the receiver through the caller's send function, and prepares the
 * link for a new connection. Both switches wait for a message box to be answered, then share one
 * paced loop that ends with the save command. The link is stopped before it is reset and given its
 * port settings.
 */
#include "quarno/shell/ReceiverCommands.h"

#include "common/CSystemRecord.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "quarno/shell/QuarnoStartup.h"
#include "receiver/CReceiverLink.h"

namespace {

constexpr const wchar_t *SbasOnCommands[] = {
    L"$JDIFF,NONE\r\n",
    L"$JDIFF,NONE\r\n",
    L"$JDIFF,WAAS\r\n",
    L"$JWAASPRN,129,137\r\n",
};
constexpr const wchar_t *SbasOffCommands[] = {
    L"$JDIFF,NONE\r\n",
};
constexpr const wchar_t *SaveCommand = L"$JSAVE\r\n";

constexpr char ConnectParity = 'N';
constexpr int ConnectDataBits = 8;
constexpr int ConnectStopBits = 1;

template <std::size_t N>
void SendPacedThenSave(const ReceiverLineSender &send, const wchar_t *const (&commands)[N]) {
    // The pause follows the last command too, so the save is also sent apart; switching on holds
    // the caller for about 4 x 20 = 80 ms.
    for (const wchar_t *command : commands) {
        send(command);
        Sleep(SbasCommandPauseMs);
    }
    send(SaveCommand);
}

} // namespace

void SwitchSbasOn(const ReceiverLineSender &send) {
    AfxMessageBox(L"启动差分", MB_OK);
    SendPacedThenSave(send, SbasOnCommands);
}

void SwitchSbasOff(const ReceiverLineSender &send) {
    AfxMessageBox(L"关闭差分", MB_OK);
    SendPacedThenSave(send, SbasOffCommands);
}

void ConfigureLinkForConnect(receiver::CReceiverLink &link, const CSystemRecord &record) {
    // A reader thread still opening the port or waiting for a lost device is stopped too.
    if (link.IsOpen() || link.ThreadRunning())
        link.Close();
    link.Reset();
    const ReceiverPortChoice port = ConnectPortChoice(record);
    link.SetPortConfig(port.useGiven, port.port, port.baud, ConnectParity, ConnectDataBits, ConnectStopBits);
    link.ClearIdentText();
}
