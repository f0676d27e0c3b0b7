// CRefPointDlg: "参考点坐标" (IDD 15186), the reference point that the base-station page measures the
// current position against: a name and grid north, east and height, typed or taken from the coordinate
// library or picked from a drawing of the job's coordinate files (where the program has the picker).
#pragma once

#include "common/ui/CFlatButton.h"
#include "platform/ui/CDialog.h"

class IReceiverInfoHost;
struct CoordLibraryRow;

enum : UINT {
    IDD_REF_POINT = 15186,
    IDC_REF_POINT_NAME = 1413,
    IDC_REF_POINT_NORTH = 1059,
    IDC_REF_POINT_EAST = 1065,
    IDC_REF_POINT_HEIGHT = 1072,
    IDC_REF_PICK_MAP = 1444,
    IDC_REF_PICK_LIBRARY = 1375,
    IDI_REF_PICK_LIBRARY = 182,
    IDI_REF_PICK_MAP = 186,
};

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
