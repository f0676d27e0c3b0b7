// CCoordConvertToolDlg: "坐标转换工具" (IDD 140). Converts one point between geodetic (B, L, H; latitude and
// longitude typed as packed dd.mmss), earth-centred (X, Y, Z) and plane coordinates (x north, y east, h),
// any of the nine combinations, with the job's parameters as the frame's coordinate transform carries
// them; plane coordinates are the job's own grid (calibration shift and height surface), as positions are
// shown and stored. 保存 appends the result to "calcoord.xyh" (plane) or "calcoord.blh" (geodetic) in the
// job's result folder: only the result of the input shown, converted by 转换.
#pragma once

#include "geodesy/CCoordTransform.h"
#include "korvel/job/KorvelCoordSysParam.h"
#include "korvel/res/KorvelResource.h"
#include "platform/ui/CDialog.h"

#include <vector>

class CCoordConvertToolDlg : public CDialog {
public:
    enum Kind { Geodetic = 0, Space = 1, Plane = 2 };

    CCoordConvertToolDlg(CCoordTransform &transform, const korvel::CCoordSysParam &param,
                         const CString &resultFolder, CWnd *parent = nullptr);

    // One conversion: the three input values (geodetic: degrees) to the three output values (geodetic:
    // radians), as the tool computes them.
    void Convert(int from, int to, const double in[3], double out[3]);

    int m_nInputKind = Geodetic;
    int m_nOutputKind = Plane;
    CString m_strIn[3];
    CString m_strOut[3];
    CString m_strName{L"ConvPt"};

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnInputKind();
    void OnOutputKind();
    void OnConvert();
    void OnSave();
    DECLARE_MESSAGE_MAP()

private:
    void ShowLabels(UINT firstLabel, int kind);
    // Clears the outputs: no conversion stands for the inputs shown.
    void ForgetConversion();

    // The kinds and the input texts of the conversion the outputs show (none: empty kinds): 保存 writes
    // the outputs only while the dialog still shows that input.
    std::vector<CString> m_convertedFrom;

    CCoordTransform &m_transform;
    const korvel::CCoordSysParam &m_param;
    CString m_strResultFolder;
};

void RegisterCoordConvertToolDialog();
