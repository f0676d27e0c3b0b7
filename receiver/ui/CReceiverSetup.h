// The document's receiver set-up commands: instrument settings (work mode, static parameters, data link,
// base station on an automatic start or on typed coordinates), the direct base set-up of one receiver
// family, rover settings, elevation mask, time zone, the data-link module dialogs and switching the
// receiver off. The program's document implements the host; each command runs on the user-interface
// thread and writes to the receiver through the live link at once, without waiting for answers.
//
// Every write is checked: when the port does not take a command (no port, a write error) the command
// reports "发送到接收机失败,请检查连接!" instead of its success text. The binary base packet, which takes
// seven seconds to send, goes out from a worker thread while a wait dialog with Cancel is shown.
#pragma once

#include "common/CCoordSysParam.h"
#include "common/CSystemParam.h"
#include "platform/CString.h"
#include "platform/ui/CDialog.h"
#include "points/CGnssSolution.h"
#include "receiver/CBaseCommandSet.h"
#include "receiver/IReceiverDecodeContext.h"
#include "receiver/ui/ReceiverSetupIds.h"

#include <atomic>
#include <thread>

class CCoordTransform;
struct BaseCoordContext;

namespace receiver {
class CReceiverLink;
}

class IReceiverSetupHost {
public:
    virtual ~IReceiverSetupHost() = default;
    virtual CWnd *SetupParent() = 0;
    virtual receiver::CReceiverLink &SetupLink() = 0;
    virtual CSystemParam &SetupSystemParam() = 0;
    // Rewrites the job's ".ini"; false when that failed.
    virtual bool SaveSetupSystemParam() = 0;
    virtual CCoordSysParam &SetupCoordParam() = 0;
    virtual CCoordTransform &SetupTransform() = 0;
    virtual const CGnssSolution &SetupSolution() = 0;
    // Whether that solution is where the receiver stands now (a fix, the receiver neither gone nor silent):
    // only then do the base dialogs take it as the current position.
    virtual bool SetupPositionCurrent() = 0;
    // The receiver type code of the identification line.
    virtual CString SetupReceiverCode() = 0;
    // 0 rover, 1 base station, 2 external rover.
    virtual int SetupReceiverWorkMode() = 0;
    // nGPSOEMType.
    virtual int SetupReceiverType() = 0;
    virtual ReceiverAntennaConstants SetupAntenna() = 0;
    virtual void SetupNetModuleFlag(int on) = 0;
    virtual CString SetupLastGga() = 0;
    // Ends the program as its exit command does.
    virtual void SetupExitProgram() = 0;
};

// The wait while the binary base packet goes out: a worker thread writes the configuration packet,
// waits 500 ms, writes the base packet one byte every 100 ms and waits 500 ms. Cancel stops it between
// two bytes. Ends with IDOK when every byte was written, IDABORT when a write failed, IDCANCEL when
// cancelled.
class CBaseSendingDlg : public CDialog {
public:
    static constexpr UINT_PTR kTimerId = 1;
    CBaseSendingDlg(receiver::CReceiverLink &link, const receiver::ByteString &packet,
                    CWnd *parent = nullptr);
    ~CBaseSendingDlg() override;
    bool Finished() const { return m_bDone.load(); }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    void Send();
    bool Pause(int ms);
    void Join();
    receiver::CReceiverLink &m_link;
    receiver::ByteString m_packet;
    std::thread m_worker;
    std::atomic<bool> m_bCancel{false};
    std::atomic<bool> m_bDone{false};
    std::atomic<bool> m_bFailed{false};
};

class CReceiverSetup {
public:
    explicit CReceiverSetup(IReceiverSetupHost &host) : m_host(host) {}

    void OnInstrumentSettings();
    void SetupBaseDirect();
    void OnRoverSettings();
    void OnElevationMask();
    void OnTimeZone();
    void OnRadioSettings();
    void OnReceiverPowerOff();
    // The data-link item's menu text for GSMMODE.
    static const wchar_t *RadioMenuText(int gsmMode);

private:
    void WorkMode();
    void StaticParams();
    void DataLink();
    void AutoBaseStart();
    void TypedBase();
    BaseCoordContext CoordContext();
    // Frame, line and byte writes that remember a failure.
    void Frame(int id, const CString &tokens);
    void Line(const CString &text);
    void Bytes(const receiver::ByteString &bytes);
    void SaveIni();
    // Shows the success text, or the failure text when a write failed since the command began.
    void Report(const wchar_t *success, UINT icon);
    void ReportFailure();

    IReceiverSetupHost &m_host;
    bool m_bWriteFailed = false;
};
