// CKorvelConnectDlg: 连接仪器 (IDD 134), Korvel's build of the connection settings. It offers six baud
// rates, enabled only for the cable with the port chosen by kind, and talks to the built-in Bluetooth
// module through the main frame's receiver port, closed and opened again as COM2 at 9600 for a scan and
// for binding, its RTS line lowered before the commands and raised before the port is closed. The hosts a
// scan finds are kept in "\SystemCF\BluetoothList" (one "address,shown text" line each) and offered
// again when the dialog opens. "连接" ends the dialog as soon as the bind command is written.
#pragma once

#include "receiver/ui/CConnectSetupDlg.h"

class CCommPort;

class CKorvelConnectDlg : public CConnectSetupDlg {
public:
    static constexpr int kModulePort = 2;
    static constexpr DWORD kModuleBaud = 9600;
    static constexpr const wchar_t *kHostFile = L"\\SystemCF\\BluetoothList";

    // port: the main frame's receiver port, which the module's commands borrow.
    CKorvelConnectDlg(CCommPort &port, CWnd *parent = nullptr);
    ~CKorvelConnectDlg() override;

protected:
    BOOL OnInitDialog() override;
    void OnDestroy();
    bool IsModulePortOpen() const override;
    bool OpenModulePort(int baudRate) override;
    void CloseModulePort() override;
    void SetModuleLine(bool raised) override;
    bool WriteToModule(const CString &text) override;
    bool PrepareBindPort() override;
    void OnHostFound(const CStringPair &host, bool first) override;
    void EnableBaudRate() override;
    DECLARE_MESSAGE_MAP()

private:
    // The port closed and opened again as the module's; false when it did not open.
    bool ReopenForModule();

    CCommPort &m_port;
};
