// CMapConvertDlg: "地图转换" (IDD 15245) turns a point read off a paper map sheet into plane coordinates
// of the project. The surveyor gives the sheet's scale for latitude and longitude (so many millimetres
// equal so many arc seconds), the latitude and longitude of a reference line in degrees and minutes
// (dd.mm: 30.25 is 30°25′) and the distance in millimetres measured from it; "转换" computes the geodetic
// position and puts it on the grid the program shows positions on (the project's coordinate system with
// its calibration shift, as "坐标转换" converts). "存入坐标库" appends the point with its
// name and attribute to the job's point library ("<job>.lib") and plane coordinate library
// ("result\calcoord.dat"), height always 0.0. Each library is replaced whole with the line added; a
// library that cannot be read or written is reported ("打开文件失败!"), and when one of them cannot be read
// neither is written.
//
// The scale settings and the last degree-minute inputs are kept in the job's "maptrans" file: read when
// the dialog opens, written anew when its window is destroyed. Register the template with
// RegisterParamToolDialogs (ParamToolDialogs.h).
//
// A program that stores its converted points elsewhere derives from it and overrides StoreToLibraries.
#pragma once

#include "geodesy/ui/GeodesyResource.h"
#include "geodesy/ui/ICoordToolHost.h"
#include "platform/ui/CDialog.h"

#include <vector>

class CMapConvertDlg : public CDialog, public MapConvertDlgIds {
public:
    // host: the job (its folders, coordinate system and transform object); it must outlive the dialog.
    explicit CMapConvertDlg(ICoordToolHost &host, CWnd *parent = nullptr);

    CString m_strLatScaleMm;
    CString m_strLatScaleSeconds;
    CString m_strAttribute;
    CString m_strLatDm;
    CString m_strLatOffsetMm;
    CString m_strLonDm;
    CString m_strLonOffsetMm;
    CString m_strLonScaleMm;
    CString m_strLonScaleSeconds;
    CString m_strName = L"MAP";
    CString m_strY;
    CString m_strX;

    // The job's files this dialog reads and writes (handheld paths).
    CString SettingsPath() const;
    CString PointLibraryPath() const;
    virtual CString PlaneLibraryPath() const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnConvert();
    void OnStore();
    void OnDestroy();
    // Appends the current point to the job's libraries and tells the surveyor how it went.
    virtual void StoreToLibraries();

    ICoordToolHost &m_host;
    // What "存入坐标库" tells after storing, and when a library could not be written.
    const wchar_t *m_pszStoredText;
    const wchar_t *m_pszStoreFailedText;

    DECLARE_MESSAGE_MAP()

private:
    // The sheet figures and the result as the fields hold them.
    std::vector<CString> FieldTexts() const;
    // No result shown.
    void ForgetResult();
    // The fields' texts of the conversion shown: only it is stored. Empty while none is shown.
    std::vector<CString> m_converted;
    void LoadSettings();
    void SaveSettings();
};
