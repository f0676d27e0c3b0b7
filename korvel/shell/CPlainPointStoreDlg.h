// CPlainPointStoreDlg: "点存储" (IDD 15254), the storage dialog of a plain point. The recorder fills the
// solution text, the name, the code and the position texts; the surveyor confirms the name, the code, the
// antenna height with its measuring kind and the point class (地形点 / 参考点). On OK the antenna height
// is the vertical height.
#pragma once

#include "korvel/res/KorvelResource.h"
#include "platform/ui/CDialog.h"

class CPlainPointStoreDlg : public CDialog, public PlainPointStoreDlgIds {
public:
    explicit CPlainPointStoreDlg(CWnd *parent = nullptr);

    CString m_strStatus;
    CString m_strName;
    CString m_strCode = L"00000000";
    double m_dAntennaHeight = 0.0; // as entered; after OK the vertical height
    int m_nAntennaKind = 0;        // 0 直高, 1 斜高, 2 杆高
    CString m_strX, m_strY, m_strH, m_strRmsh, m_strRmsv;
    int m_nPointClass = 0; // 0 terrain point, 1 reference point
    // The receiver's antenna figures (metres) for the slant and pole heights.
    double m_dAntennaRadius = 0.0;
    double m_dSlantOffset = 0.0;
    double m_dPoleOffset = 0.0;

    // The vertical antenna height of a height measured by kind: a slant height to the rim is reduced over
    // the antenna radius and raised by the slant offset, a pole height raised by the pole offset.
    static double VerticalHeight(double entered, int kind, double radius, double slantOffset,
                                 double poleOffset);

protected:
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
};

// Registers the dialog's template.
void RegisterPlainPointStoreDialog();
