// CGprsModuleDlg: "TalmoGPRS模块设置" (IDD 15277), the network data-link module inside the receiver: GSM
// dial-up, or GPRS/CDMA to a server, in one of three work modes (TALMO base-to-rover, VRS, VRS_NTRIP).
// It reads the module's settings, writes them, fetches an NTRIP caster's source table into the domain
// list, and opens or closes the module's connection.
//
// It watches the receiver port as the port's monitor window and drives the module one step at a time
// from its own one-second timer: each step sends a text command, is sent again on every second tick
// while its retry count lasts, and ends on a received line that contains its reply, or in its time-out
// text (the sequence then goes on with the next step). The settings block is what the module last
// reported or accepted; the opener takes it after OK.
//
// Typed texts are cleaned before they go into a module command (printable ASCII only, never the field
// separator ',', nor ':' in the user name, nor ';' or '"' in a phone number), so a typed text can neither
// end the command early nor add fields. The password stays in its password-style edit and the module
// command; nothing logs or shows it elsewhere. Received text is bounded (1500 characters of pending
// line, a limited number of source-table entries of limited length).
#pragma once

#include "korvel/job/KorvelModuleCommand.h"
#include "korvel/link/IModuleHost.h"
#include "korvel/res/KorvelResource.h"
#include "platform/ui/CDialog.h"

#include <deque>
#include <string>

class CGprsModuleDlg : public CDialog {
public:
    static constexpr UINT_PTR TimerId = 1999;
    static constexpr UINT TimerMs = 1000;
    static constexpr int MaxPendingChars = 1500;
    static constexpr int MaxTableEntries = 500;
    static constexpr int MaxEntryChars = 100;

    CGprsModuleDlg(IModuleHost &frame, CWnd *parent = nullptr);

    // What the module last reported or accepted; the opener fills it before and takes it after OK.
    korvel::CModuleSettings m_settings;

    CString m_strStatus;
    int m_nLinkKind = 0;
    int m_nWorkMode = 0;
    CString m_strIp;
    CString m_strPort;
    CString m_strDomain;
    CString m_strUser;
    CString m_strPassword;
    CString m_strBaseNumber;
    CString m_strBasePhone;
    int m_bSetAsBase = 0;

    const korvel::CModuleCommand &CurrentStep() const { return m_current; }
    std::size_t QueuedSteps() const { return m_steps.size(); }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnRead();
    void OnSet();
    void OnList();
    void OnConnect();
    void OnDisconnect();
    void OnSelectionChanged();
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    LRESULT OnSerialData(WPARAM bytes, LPARAM count);
    DECLARE_MESSAGE_MAP()

private:
    enum class Action { Read, Set, List, Connect, Disconnect };
    // The common start of every action; false when the port could not be had.
    bool BeginAction(Action action);
    bool TextsCarried();
    void SwitchToModule();
    void QueueStep(const wchar_t *command, const wchar_t *reply, const wchar_t *progress,
                   const wchar_t *success, const wchar_t *timeout, int retries = 10);
    void StartNextStep();
    bool IsRefusal(const CString &line) const;
    void HandleReply(const CString &line);
    void ApplyReply(const CString &line);
    void HandleSourceTable(const CString &line);
    void ShowSettings();
    void ShowStatus(const CString &text);
    void EnableFields();
    void EnableButtons(BOOL enable);
    // The list button's place: a caster or VRS server to list, mode VRS or VRS_NTRIP.
    bool ListAllowed() const;
    void Leave(int result);

    IModuleHost &m_frame;
    korvel::CModuleSettings m_pendingBlock;
    std::deque<korvel::CModuleCommand> m_steps;
    korvel::CModuleCommand m_current;
    CString m_strFinal;
    bool m_bButtonsOn = false; // the action buttons are enabled: no sequence runs
    bool m_bListing = false;
    bool m_bTable = false;
    int m_nTableEntries = 0;
    std::string m_received;
};

void RegisterGprsModuleDialog();
