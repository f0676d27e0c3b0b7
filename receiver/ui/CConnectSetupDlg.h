// CConnectSetupDlg: "连接设置" (IDD 15207). Edits how the handheld reaches the receiver (connection kind,
// port chosen by kind or typed, baud rate) and, for the built-in Bluetooth module, finds receivers nearby
// and binds the module to the one chosen, by AT commands on the module's port "COM7:".
//
// The module commands run one at a time from a queue. Each is written when it starts and written again
// on every tick of timer 1001 (2 s) while its repeat counter lasts; a reply line that contains the
// expected text ends it and starts the next. A scan checks the module, makes it the master and starts an
// inquiry; the hosts it reports fill the list. "连接" with a host chosen binds the module to it and ends
// the dialog with OK.
//
// A program's own build of the dialog changes what the module port is and how it is driven by
// overriding the protected module-port functions.
#pragma once

#include "common/CStringPair.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CProgressCtrl.h"
#include "receiver/CAtCommand.h"
#include "receiver/CSerialPort.h"
#include "receiver/ui/ReceiverResource.h"

#include <deque>
#include <vector>

namespace receiver {
class CReceiverLink;
}

// What a program's build of the dialog changes: its template, the baud rates offered, the bind command's
// repeats and progress range, whether "连接" ends the dialog as soon as the bind command is written, and
// two of its texts.
struct ConnectSetupForm {
    UINT dialog = IDD_CONNECT_SETUP;
    std::vector<const wchar_t *> rates; // empty: the fifteen rates from 110 to 256000
    int bindRepeats = 10;
    int bindRange = 10;
    bool bindEndsAtOnce = false;
    const wchar_t *scanPortFailed = L"打开串口失败!";
    const wchar_t *inquiryDone = nullptr; // null: string 50200 "设置连接蓝牙地址成功"
};

class CConnectSetupDlg : public CDialog, public receiver::ISerialOwner {
public:
    // The connection kinds of list 1126.
    enum Kind { KindCable = 0, KindCfBluetooth = 1, KindBuiltInBluetooth = 2 };
    static constexpr UINT kTimerId = 1001;
    static constexpr UINT kTimerPeriodMs = 2000;

    // link: the receiver link, closed before a scan takes the module's port (may be null).
    explicit CConnectSetupDlg(CWnd *parent = nullptr, receiver::CReceiverLink *link = nullptr,
                              ConnectSetupForm form = ConnectSetupForm());
    ~CConnectSetupDlg() override;

    // The values the caller fills in and reads back after OK: connection kind (-1 none), connection mode
    // (0 port by kind, 1 typed port), typed port number and baud rate text.
    int m_nPort = -1;
    int m_nComMode = -1;
    int m_nInputCom = 0;
    CString m_strBaud;
    CString m_strStatus;

    // The hosts found by the last inquiry: (address as the module reports it, text shown).
    const std::vector<CStringPair> &Hosts() const { return m_hosts; }
    const receiver::CAtCommand &CurrentCommand() const { return m_current; }

    void OnSerialMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnKindChanged();
    void OnSelectByKind();
    void OnSelectTypedPort();
    void OnScan();
    void OnStop();
    void OnTimer(UINT_PTR id);
    LRESULT OnSerialData(WPARAM wParam, LPARAM lParam);

    void StartNextCommand();
    void SendCommand(const CString &text);
    void OnReplyLine(const CString &line);

    // The module port: opened for a scan, written to by the commands, its modem line lowered before the
    // commands and raised before it is closed.
    virtual bool IsModulePortOpen() const;
    virtual bool OpenModulePort(int baudRate);
    virtual void CloseModulePort();
    virtual void SetModuleLine(bool raised);
    virtual bool WriteToModule(const CString &text);
    // Before the bind command: false stops the bind (the program has said why).
    virtual bool PrepareBindPort();
    // A host reported by the inquiry; first: the first of this scan.
    virtual void OnHostFound(const CStringPair &host, bool first);
    // The baud rate box's enabling after a change of kind or mode (the shared build leaves it enabled).
    virtual void EnableBaudRate() {}
    // Adds a host to the list and the list box.
    void AddHost(const CString &address, const CString &shown);

    DECLARE_MESSAGE_MAP()

private:
    void ShowStatus(const CString &text);
    void ClearCommands();
    // "扫描" and the kind list enabled and "停止" disabled (idle), or the reverse (searching).
    void ShowSearching(bool searching);
    void EndInquiry();
    void CommandTimedOut();
    // Raises the module line, closes the port and waits for the module to settle.
    void ReleaseModulePort();
    void EndWithValues();
    int ScanBaudRate() const;

    receiver::CReceiverLink *m_pLink;
    ConnectSetupForm m_form;
    receiver::CSerialPort m_modulePort;
    CProgressCtrl m_progress;
    CListBox m_hostList;
    CString m_strReceived;
    int m_bAddressPending = 0;
    int m_bInquiry = 0;
    std::vector<CStringPair> m_hosts;
    receiver::CAtCommand m_current;
    std::deque<receiver::CAtCommand> m_commands;
};

// Registers the dialog template of the connection settings.
void RegisterConnectSetupDialogs();
