// CKorvelGeoLibraryDlg: Korvel's "经纬度坐标库" (IDD 15202), the shared geodetic library with Korvel's
// control ids, columns ("点名", "纬度", "经度", "高程", "属性") and Cancel question. "打开" takes over the
// points of a record file ("*.blh") or of another geodetic library ("*.WGS") from the job's data folder,
// each less its antenna height; the choice of overwriting or appending is Korvel's file-open-mode dialog.
// It is every geodetic pick of Korvel:
//
//   CKorvelGeoLibraryDlg dlg(host, this);
//   if (dlg.DoModal() == IDOK && dlg.m_bPicked) take(dlg.m_strB, dlg.m_strL, dlg.m_strH);
#pragma once

#include "korvel/res/KorvelResource.h"
#include "points/ui/CGeoLibraryDlg.h"

const GeoLibraryFlavour &KorvelGeoLibraryFlavour();

class CKorvelGeoLibraryDlg : public CGeoLibraryDlg {
public:
    explicit CKorvelGeoLibraryDlg(IPointLibraryHost &host, CWnd *parent = nullptr);

protected:
    int AskOpenMode() override;
    DECLARE_MESSAGE_MAP()
};

// "文件打开方式" (IDD 15188) with Korvel's buttons 1043 "覆盖" and 1039 "追加".
class CKorvelFileOpenModeDlg : public CFileOpenModeDlg {
public:
    explicit CKorvelFileOpenModeDlg(CWnd *parent = nullptr) : CFileOpenModeDlg(parent) {}

protected:
    DECLARE_MESSAGE_MAP()
};

// Registers Korvel's templates of the geodetic library, its add, edit and find dialogs and the
// file-open-mode dialog over the shared ones (call after RegisterPointLibraryDialogs).
void RegisterKorvelGeoLibraryDialogs();
