// CCoordConvertDlg: "坐标转换" (dialog 15108). Converts one point between the project's local grid
// (x north, y east, h; metres) and WGS84 geodetic coordinates (B, L in packed degrees dd.mmss, H in
// metres) with the project's current coordinate system (its calibration shift and height surface included,
// as the receiver's position is shown), and appends the result to the job's result file and point file:
// only the result of the input shown, converted by "转换".
// The input system is chosen by the radio group: 0 grid in, geodetic out; 1 geodetic in, grid out.
#pragma once

#include "common/ui/CFlatButton.h"
#include "geodesy/ui/GeodesyResource.h"
#include "geodesy/ui/ICoordToolHost.h"
#include "platform/ui/CDialog.h"

#include <algorithm>

class CCoordConvertDlg : public CDialog, public CoordConvertDlgIds {
public:
    static constexpr int kPlaneInput = 0;
    static constexpr int kGeodeticInput = 1;

    explicit CCoordConvertDlg(ICoordToolHost &host, CWnd *parent = nullptr);
    ~CCoordConvertDlg() override;

    int m_nInputSystem = kPlaneInput;
    double m_dResultFirst = 0.0;  // x (geodetic input) or B dd.mmss (grid input)
    double m_dResultSecond = 0.0; // y or L dd.mmss
    double m_dInputFirst = 0.0;   // x or B dd.mmss
    double m_dInputSecond = 0.0;  // y or L dd.mmss
    CString m_strCode = L"00000000";
    CString m_strName = L"EndP";
    double m_dResultHeight = 0.0;
    double m_dInputHeight = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnPlaneInput();
    void OnGeodeticInput();
    void OnConvert();
    void OnSaveResult();
    void OnPick();

    DECLARE_MESSAGE_MAP()

private:
    // The input system with the input and result numbers shown.
    struct Conversion {
        int inputSystem = kPlaneInput;
        double input[3] = {}, result[3] = {};
        bool operator==(const Conversion &other) const {
            return inputSystem == other.inputSystem && std::equal(input, input + 3, other.input) &&
                   std::equal(result, result + 3, other.result);
        }
    };
    Conversion Shown() const;
    // A result field shown to its decimals (nothing while no conversion is shown), or read.
    void ExchangeResult(CDataExchange *dx, int id, double &value, int decimals);
    // No result shown nor kept for saving.
    void ForgetResult();
    // The four coordinate labels for an input system.
    void SetLabels(int inputSystem);

    // Whether a conversion was made, and what it converted: only that result is saved.
    bool m_bConverted = false;
    Conversion m_converted;

    ICoordToolHost &m_host;
    CFlatButton m_btnPick;
};
