// CInfoRefPointPage: tab 3 of the receiver information dialog (IDD 15143), the base station as the
// receiver reports it, its grid coordinates in the job's system, the known base coordinates of the
// calibration, distances and azimuth between rover and base, the base's differential type and id, and,
// when a reference point is chosen, the distance and azimuth from the current position to that point.
// Everything comes from the document's latest solution (through the host), not the page's own copy.
#pragma once

#include "platform/ui/CDialog.h"
#include "points/CGnssSolution.h"
#include "receiver/ui/ReceiverResource.h"

class IReceiverInfoHost;

class CInfoRefPointPage : public CDialog {
public:
    explicit CInfoRefPointPage(IReceiverInfoHost &host) : CDialog(IDD_INFO_REFPOINT), m_host(host) {}
    ~CInfoRefPointPage() override = default;

    // Recomputes the texts from the document's latest solution, a new one the dialog has just been sent.
    // Without a base position only the reference texts are recomputed and nothing is shown anew.
    void UpdateFromSolution();
    // The receiver has no current position (silent, gone, or a status word in place of a position): the
    // figures measured from the rover (distances and azimuths to the base and to the reference point) are
    // emptied at once, so that none of a place left behind stays on the page; what the receiver reported
    // of its base stands. The next solution brings them back.
    void ShowNoCurrentPosition();
    // The check box: when set, the reference-point dialog; its point is kept in the job's settings.
    void OnRefPointCheck();

    CGnssSolution m_solution; // filled by the dialog; the page reads the document's solution
    int m_bRefPoint = 0;
    double m_dRefX = 0.0; // reference point north, east and height, metres
    double m_dRefY = 0.0;
    double m_dRefH = 0.0;
    CString m_strBaseLat, m_strBaseLon, m_strBaseHgt;
    CString m_strBaseX, m_strBaseY, m_strBaseH;
    CString m_strKnownX, m_strKnownY, m_strKnownH;
    CString m_strSpaceDistance, m_strPlaneDistance, m_strBaseAzimuth;
    CString m_strRefDistance, m_strRefAzimuth, m_strBaseType;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    DECLARE_MESSAGE_MAP()

private:
    IReceiverInfoHost &m_host;
    // After a change of the box or of the point: the reference figures anew.
    void ShowReferenceAnew();
    // Whether the latest solution the page was refreshed with is still the receiver's current one.
    bool m_bPositionCurrent = false;
};
