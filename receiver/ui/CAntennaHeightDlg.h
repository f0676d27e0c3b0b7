// CAntennaHeightDlg: "天线高计算工具" (IDD 242): works out the vertical antenna height from a slant height
// (to the middle of the antenna's rubber ring) or a pole height with the connected receiver's antenna
// constants, and shows the receiver and antenna type. It changes nothing outside itself.
// Register the template with RegisterAntennaHeightDialogs at start.
#pragma once

#include "platform/ui/CDialog.h"
#include "receiver/IReceiverDecodeContext.h"
#include "receiver/ui/ReceiverResource.h"

// What the tool shows and computes with: the receiver's antenna constants (m) and identification texts.
struct AntennaToolValues {
    ReceiverAntennaConstants constants;
    CString receiverType; // shown after "主机类型:": the receiver's model name
    CString antennaType;
};

class CAntennaHeightDlg : public CDialog {
public:
    explicit CAntennaHeightDlg(const AntennaToolValues &values, CWnd *parent = nullptr);

    double m_dInput = 0.0;    // the entered height, m
    int m_nType = 0;          // 0 slant, 1 pole, -1 neither chosen
    double m_dVertical = 0.0; // the result, m, rounded to millimetres
    CString m_strReceiverType;
    CString m_strAntennaType;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnCalculate();
    DECLARE_MESSAGE_MAP()

private:
    ReceiverAntennaConstants m_constants;
};

// Registers the template of the antenna height tool.
void RegisterAntennaHeightDialogs();
