// The data-link module dialogs: the network module's connection and settings, the GSM modem set-up and
// the radio channel. None of them talks to the module itself: each fills the request fields of the
// receiver link, raises its module mode flag last and polls it on a one-second timer until the reader
// thread has served the request (only the switch-back and radio search frames are written from here).
// A request that the reader thread does not finish within the dialog's wait limit is withdrawn (the
// module mode flag is cleared, which ends a waiting module operation at once) and ends in the
// operation's time-out text, so a module that never answers never keeps a dialog waiting.
#pragma once

#include "common/CSystemParam.h"
#include "platform/ui/CDialog.h"
#include "receiver/ui/ReceiverSetupIds.h"

#include <functional>

namespace receiver {
class CReceiverLink;
}

// What the module dialogs share with the document; the references outlive the dialogs.
struct ModuleDlgContext {
    receiver::CReceiverLink &link;
    CSystemParam &systemParam; // nLinkMode, nWorkMode, GSMSendTimeInterval, GSMSendDisInterval
    std::function<bool()> saveSystemParam;
    CString receiverCode;     // the receiver type code of the identification line
    int receiverWorkMode = 0; // 0 rover, 1 base station, 2 external rover
    std::function<void(int)> setNetModuleFlag;
    CString lastGga; // the last GGA line received
};

// Whether a data-link module's command carries the typed text of field id as typed; else the surveyor is
// told the first character it cannot carry and the caret goes into the field. `alsoForbidden`: the
// characters the field's command keeps for itself (receiver::kAccountForbidden, kPhoneNumberForbidden).
bool CarriedAsTyped(CDialog &dlg, int id, const CString &text, const wchar_t *alsoForbidden = L"");

// Ticks (seconds) a network or GSM request may take before the dialog withdraws it: longer than the
// slowest module operation (switching over, a 15 s open, switching back).
constexpr int kModuleWaitTicks = 40;

// "网络连接" (IDD 15239).
class CNetConnectDlg : public CDialog {
public:
    static constexpr UINT_PTR kTimerId = 999;
    CNetConnectDlg(const ModuleDlgContext &context, CWnd *parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnConnect();
    void OnDisconnect();
    void OnSettings();
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    void Request(int open);
    void ShowTexts();
    void EnableButtons(BOOL enable);
    ModuleDlgContext m_context;
    int m_bWaiting = 0;
    int m_nTicks = 0;
};

// "设置" (IDD 15243): the network module's settings, read from and written to the module.
class CNetSettingsDlg : public CDialog {
public:
    static constexpr UINT_PTR kTimerId = 6000;
    CNetSettingsDlg(const ModuleDlgContext &context, CWnd *parent = nullptr);

    int m_nKind = 0;       // 0 GSM, 1 GPRS, 2 CDMA
    int m_nServerMode = 0; // 0 the maker's server, 1 VRS, 2 VRS-NTRIP
    CString m_strStatus;
    CString m_strBaseId;
    CString m_strAddress;
    CString m_strDomain;
    CString m_strPort;
    CString m_strUser;
    CString m_strPassword;
    CString m_strNumber;
    int m_nTimeInterval = 0;
    double m_dDistanceInterval = 0.0;
    CString m_strSerial;
    CString m_strVersion;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnSelectionChanged();
    void OnRead();
    void OnSet();
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    void EnableFields();
    void Raise(int readAll, int set);
    void Finish(int answered);
    void Leave();
    ModuleDlgContext m_context;
    int m_bWaiting = 0;
    int m_nTicks = 0;
};

// "GSM设置" (IDD 15201).
class CGsmSetupDlg : public CDialog {
public:
    static constexpr UINT_PTR kTimerId = 1880;
    CGsmSetupDlg(const ModuleDlgContext &context, CWnd *parent = nullptr);

    CString m_strNumber;
    CString m_strStatus;
    CString m_strState;
    int m_nTimeInterval = 0;
    double m_dDistanceInterval = 0.0;
    CString m_strGga;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnCancel() override;
    void OnRead();
    void OnSet();
    void OnDial();
    void OnHangUp();
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    enum Operation { OpNone, OpRead, OpSet, OpDial, OpHangUp };
    void Start(Operation op, UINT statusId);
    void Finish(int answered);
    void EnableButtons(BOOL enable);
    ModuleDlgContext m_context;
    Operation m_op = OpNone;
    int m_nTicks = 0;
};

// "电台读取与切换" (IDD 214).
class CRadioChannelDlg : public CDialog {
public:
    static constexpr UINT_PTR kTimerId = 1680;
    static constexpr int kTickLimit = 8;
    CRadioChannelDlg(receiver::CReceiverLink &link, CWnd *parent = nullptr);

    CString m_strStatus;
    CString m_strCurrent;
    int m_nChannel = 0; // combo index 0..7

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnCancel() override;
    void OnRead();
    void OnSwitch();
    void OnAutoSearch();
    void OnStopSearch();
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    CString ChannelText() const;
    void SelectCurrent();
    void EnableButtons(BOOL enable);
    void SwitchBack();
    receiver::CReceiverLink &m_link;
    int m_bRead = 0;
    int m_bSwitch = 0;
    int m_bBusy = 0;
    int m_nTicks = 0;
};
