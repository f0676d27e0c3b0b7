// CSpaceDistDlg: "空间距离计算" (dialog 209). The straight-line (chord) distance between two points given
// as WGS84 geodetic coordinates (latitude and longitude in packed degrees dd.mmss, ellipsoidal height in
// metres; kind 0) or as grid coordinates (x north, y east, height; metres; kind 1), and a report of it
// appended to "skydis.txt" in the job's "result\" folder. Every value is held as the text typed.
#pragma once

#include "common/ui/CFlatButton.h"
#include "geodesy/ui/GeodesyResource.h"
#include "geodesy/ui/ICoordToolHost.h"
#include "platform/ui/CDialog.h"

class CSpaceDistDlg : public CDialog, public SpaceDistDlgIds {
public:
    static constexpr int kGeodetic = 0;
    static constexpr int kGrid = 1;

    explicit CSpaceDistDlg(ICoordToolHost &host, CWnd *parent = nullptr);
    ~CSpaceDistDlg() override;

    CString m_strStartName;
    CString m_strStartFirst;  // latitude dd.mmss or x
    CString m_strStartSecond; // longitude dd.mmss or y
    CString m_strStartHeight;
    CString m_strEndName;
    CString m_strEndFirst;
    CString m_strEndSecond;
    CString m_strEndHeight;
    CString m_strDistance; // metres, "%.4f"
    int m_nKind = kGeodetic;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnGeodetic();
    void OnGrid();
    void OnCompute();
    void OnSave();
    void OnPickStart();
    void OnPickEnd();

    // A program's build: without the kind choice (always geodetic), and its own ids of the pick buttons.
    bool m_bKindChoice = true;
    int m_nPickStartId = IDC_PICK_START;
    int m_nPickEndId = IDC_PICK_END;

    DECLARE_MESSAGE_MAP()

private:
    struct PointFields {
        CString *name, *first, *second, *height;
    };
    void SetLabels(int kind);
    // The number in edit id for the computation: a blank text reads as 0; a text that is not a number
    // is refused with the data exchange's message and the focus goes to the edit (false).
    bool ReadNumber(int id, const CString &text, double &value);
    void PickInto(const PointFields &fields);

    ICoordToolHost &m_host;
    CFlatButton m_btnPickStart;
    CFlatButton m_btnPickEnd;
};
