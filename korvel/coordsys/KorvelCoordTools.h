// Korvel's builds of the shared coordinate tools of 工具 → 其它计算: the space distance (always the geodetic
// chord of two WGS84 points, no kind choice, Korvel's button ids) and the map conversion (its plane library
// is "calcoord.xyh" beside the calculators' results, its own messages), with their landscape templates.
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

// Registers the landscape templates of the space distance (209) and the map conversion (15245).
void RegisterKorvelCoordToolDialogs();
