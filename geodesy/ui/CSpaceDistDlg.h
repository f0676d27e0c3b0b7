// CSpaceDistDlg: "空间距离计算" (dialog 209). The straight-line (chord) distance between two points given
// as WGS84 geodetic coordinates (latitude and longitude in packed degrees dd.mmss, ellipsoidal height in
// metres; kind 0) or as grid coordinates (x north, y east, height; metres; kind 1), and a report of it
// appended to "skydis.txt" in the job's "result\" folder. Every value is held as the text typed; a report
// is saved only for the distance computed from the points shown.
#pragma once

#include "common/ui/CFlatButton.h"
#include "geodesy/ui/GeodesyResource.h"
#include "geodesy/ui/ICoordToolHost.h"
#include "platform/ui/CDialog.h"

#include <algorithm>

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
    struct PointIds {
        int first, second, height;
    };
    // What a distance is computed from: the kind and both points' numbers (latitude, longitude and
    // height, or x, y and height).
    struct ComputedFrom {
        int kind = kGeodetic;
        double start[3] = {}, end[3] = {};
        bool operator==(const ComputedFrom &other) const {
            return kind == other.kind && std::equal(start, start + 3, other.start) &&
                   std::equal(end, end + 3, other.end);
        }
    };
    void SetLabels(int kind);
    // The fields and both points' numbers. Every coordinate and height must be a number (none empty): a
    // latitude within 90 and a longitude within 180 degrees as packed d.mmss with minutes and seconds
    // up to 60, a grid coordinate and a height within any map. A refused field has been named by the
    // data exchange's message and has the focus (false).
    bool TakeInput(ComputedFrom &input);
    void ReadPoint(CDataExchange *dx, const PointIds &ids, double (&point)[3]) const;
    void PickInto(const PointFields &fields);

    ICoordToolHost &m_host;
    // The distance shown, and what it was computed from: only that is saved.
    bool m_bComputed = false;
    ComputedFrom m_computedFrom;
    CString m_strComputedDistance;
    CFlatButton m_btnPickStart;
    CFlatButton m_btnPickEnd;
};
