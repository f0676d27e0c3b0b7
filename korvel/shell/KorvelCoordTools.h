// Korvel's builds of the shared small tools of 工具 → 其它计算 and 关于: the space distance (always the
// geodetic chord of two WGS84 points, no kind choice, Korvel's button ids), the map conversion (its plane
// library is "calcoord.xyh" beside the calculators' results, its own messages), and the landscape
// templates of those two, the antenna height tool and the system information for the 320 x 240 screen.
#pragma once

#include "geodesy/ui/CMapConvertDlg.h"
#include "geodesy/ui/CSpaceDistDlg.h"

class CKorvelSpaceDistDlg : public CSpaceDistDlg {
public:
    explicit CKorvelSpaceDistDlg(ICoordToolHost &host, CWnd *parent = nullptr);

protected:
    DECLARE_MESSAGE_MAP()
};

class CKorvelMapConvertDlg : public CMapConvertDlg {
public:
    explicit CKorvelMapConvertDlg(ICoordToolHost &host, CWnd *parent = nullptr);

    CString PlaneLibraryPath() const override;
};

// Registers the landscape templates of the space distance (209), the map conversion (15245), the antenna
// height tool (242) and the system information (206).
void RegisterKorvelCoordToolDialogs();
