// CRefPointDlg: "参考点坐标" (IDD 15186), the reference point that the base-station page measures the
// current position against: a name and grid north, east and height, typed or taken from the coordinate
// library or picked from a drawing of the job's coordinate files (where the program has the picker).
#pragma once

#include "common/ui/CFlatButton.h"
#include "platform/ui/CDialog.h"
#include "receiver/ui/ReceiverResource.h"

class IReceiverInfoHost;
struct CoordLibraryRow;

class CRefPointDlg : public CDialog {
public:
    explicit CRefPointDlg(IReceiverInfoHost &host, CWnd *parent = nullptr);
    ~CRefPointDlg() override = default;

    CString m_strName;
    double m_dNorth = 0.0; // metres
    double m_dEast = 0.0;
    double m_dHeight = 0.0;

    void OnPickFromLibrary();
    void OnPickFromMap();
    // Runs one of the host's pickers and takes its row.
    void PickInto(bool (IReceiverInfoHost::*pick)(CWnd *, CoordLibraryRow &));

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    DECLARE_MESSAGE_MAP()

private:
    IReceiverInfoHost &m_host;
    CFlatButton m_pickLibrary;
    CFlatButton m_pickMap;
};
