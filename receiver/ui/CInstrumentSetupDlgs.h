// The small dialogs of the instrument settings chain: the top-level choice, the work mode, the data link,
// the static-survey parameters and the way a base station is started. Each collects a choice or a few
// numbers; the instrument settings command decides what to send and store. Choices are 0-based indices
// in the order of their buttons.
#pragma once

#include "platform/ui/CDialog.h"
#include "receiver/ui/ReceiverSetupIds.h"

// "仪器设置": 0 work mode, 1 static parameters, 2 data link.
class CInstrumentSetupDlg : public CDialog {
public:
    // idd: another program's template of the same choices.
    explicit CInstrumentSetupDlg(CWnd *parent = nullptr, UINT idd = IDD_INSTRUMENT_SETUP)
        : CDialog(idd, parent) {}
    int m_nChoice = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};

// "工作模式设置": 0 kinematic, 1 base station, 2 rover, 3 static. With a rover receiver (work mode 0) the
// base-station choice is disabled after a message; a work mode of -1 leaves every choice open.
class CWorkModeDlg : public CDialog {
public:
    CWorkModeDlg(int receiverWorkMode, CWnd *parent = nullptr, UINT idd = IDD_WORK_MODE)
        : CDialog(idd, parent), m_nReceiverWorkMode(receiverWorkMode) {}
    int m_nChoice = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;

private:
    int m_nReceiverWorkMode;
};

// "数据链设置": 0 radio, 1 module, 2 external; reads GSMMODE on opening and writes it on OK (a GSMMODE of
// -1 leaves the first choice).
class CDataLinkDlg : public CDialog {
public:
    CDataLinkDlg(int &gsmMode, CWnd *parent = nullptr, UINT idd = IDD_DATA_LINK)
        : CDialog(idd, parent), m_gsmMode(gsmMode) {}
    int m_nChoice = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;

private:
    int &m_gsmMode;
};

// "静态模式参数设置": recording interval (s), elevation cut-off (degrees), PDOP limit, antenna height (m).
class CStaticModeDlg : public CDialog {
public:
    explicit CStaticModeDlg(CWnd *parent = nullptr) : CDialog(IDD_STATIC_MODE, parent) {}
    int m_nInterval = 15;
    int m_nMask = 10;
    double m_dPdop = 3.0;
    double m_dAntenna = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};

// "基准站设置": two push buttons; 0 automatic start, 1 typed coordinates. Each ends the dialog with OK.
class CBaseStartChoiceDlg : public CDialog {
public:
    explicit CBaseStartChoiceDlg(CWnd *parent = nullptr, UINT idd = IDD_BASE_START_CHOICE)
        : CDialog(idd, parent) {}
    int m_nChoice = 0;

protected:
    BOOL OnInitDialog() override;
    void OnAuto();
    void OnTyped();
    DECLARE_MESSAGE_MAP()
};

// Registers the templates of every receiver set-up dialog.
void RegisterReceiverSetupDialogs();
