// CKorvelOffsetStoreDlg: Korvel's "偏移存储" (IDD 235). The surveyor gives a horizontal distance, an angle
// from grid north (packed dd.mmss) and a height difference from the measured position; OK computes the
// offset point and keeps it for the caller, which stores it. The angle can be set by picking a reference
// point from the coordinate library: it becomes the azimuth from the measured position to that point.
#pragma once

#include "common/ui/CFlatButton.h"
#include "korvel/res/KorvelResource.h"
#include "platform/ui/CDialog.h"
#include "points/CReceiverState.h"

#include <functional>

struct LibraryPickTexts;

class CKorvelOffsetStoreDlg : public CDialog, public KorvelOffsetStoreDlgIds {
public:
    // A point of the job's coordinate library, chosen over parent: false when nothing was chosen.
    using PointPicker = std::function<bool(CWnd *parent, LibraryPickTexts &pick)>;

    // state: the position measured (grid x north, y east, h, metres) with its precision; rmshLimit,
    // rmsvLimit: the job's precision limits (metres), above which OK asks before it goes on.
    CKorvelOffsetStoreDlg(const CReceiverState &state, double rmshLimit, double rmsvLimit, PointPicker pick,
                          CWnd *parent = nullptr);

    double m_dOffsetDist = 0.0;  // metres
    double m_dOffsetAngle = 0.0; // packed degrees dd.mmss from grid north
    double m_dHeightDiff = 0.0;  // metres, added to the height
    int m_nRefDir = 0;           // 0 正北方向, 1 据点计算
    CString m_strRefName;
    double m_dRefX = 0.0, m_dRefY = 0.0, m_dRefH = 0.0; // the picked reference point
    CString m_strX, m_strY, m_strH, m_strRmsh, m_strRmsv;
    // After OK: the offset point, grid north, east and height in metres.
    double m_dResultX = 0.0, m_dResultY = 0.0, m_dResultH = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnNorth();
    void OnReference();
    void OnPick();
    DECLARE_MESSAGE_MAP()

private:
    void EnableReference(bool enable);

    CReceiverState m_state;
    double m_dRmshLimit, m_dRmsvLimit;
    PointPicker m_pick;
    CFlatButton m_btnPick;
};

// Its template; registered after the shared templates, whose offset dialog has the same number.
void RegisterKorvelOffsetStoreDialog();
