// Korvel's main frame as the shared point libraries, control-point entry dialogs and parameter solution
// see it: the current job's folders and project file (the libraries lie beside it as "<job>.lib" and
// "<job>.WGS"), the job's coordinate system as the shared record, the frame's transform object, the
// frame's dialog-context code and the live receiver state as the latest solution.
#pragma once

#include "geodesy/ui/CCalibWizardDlgs.h"
#include "points/ui/IControlPointHost.h"

class CMainFrame;
class CWnd;
struct LibraryPickTexts;

class FramePointLibraryHost : public IControlPointHost {
public:
    explicit FramePointLibraryHost(CMainFrame &frame) : m_frame(frame) {}

    CString JobFolder() const override;
    CString IniFileName() const override;
    CString DataFolder() const override;
    CCoordSysParam CoordSystem() const override;
    CCoordTransform &Transform() override;
    void SetDialogContext(int code) override;
    // Korvel's numbered library is every picker's library.
    bool PickWithOwnCoordLibrary(CWnd *parent, LibraryPickTexts &pick, bool &picked) override;
    // And Korvel's geodetic library every geodetic pick's.
    bool PickWithOwnGeoLibrary(CWnd *parent, LibraryPickTexts &pick, bool &picked) override;
    bool HasGraphicPick() const override { return false; }
    bool PickOnGraphic(CWnd *, CCoordPoint &) override { return false; }
    // The live epoch's projected position (before the four parameters and the shift) as the source point,
    // while the frame holds it current; else the stores' message.
    bool CurrentSolution(CGnssSolution &solution) override;
    // Korvel's form of the control-point entry dialogs; a geodetic library point is projected as the
    // live epoch is, before the four parameters.
    const ControlPointIds &EntryIds() const override;
    void SourceGridOfGeodetic(double Bdeg, double Ldeg, double &x, double &y) override;
    // The identified receiver's antenna figures, so that a slant height adds the first constant and a pole
    // height the second alone, as Korvel reduces every antenna height.
    double PhaseCentreOffset() const override;
    double PoleOffset() const override;
    double AntennaRadius() const override;

private:
    CMainFrame &m_frame;
};

// The parameter solution's and the calibration steps' host: a stored step goes to the frame.
class FrameSolveHost : public ICalibHost {
public:
    explicit FrameSolveHost(CMainFrame &frame) : m_frame(frame) {}

    CCoordSysParam GetCoordSysParam() const override;
    CCoordTransform &GetTransform() override;
    CString GetJobFolder() const override;
    CString GetResultFolder() const override;
    CString GetIniFileName() const override;
    bool HasPointLibraries() const override { return true; }
    bool PickLibraryPoint(PointLibrary library, CWnd *parent, LibraryPointPick &point) override;
    void GetAntennaInput(int &type, double &height) override;
    // The identified receiver's, as 移动站天线高 and the stores take a slant height.
    double AntennaRadius() const override;
    // The antenna height's own range, of every kind: a step's vertical height goes to the parameter file's
    // calibration keys, which take any number.
    ValueRange StepAntennaHeightRange(int, int) const override { return kAntennaHeightRange; }
    bool GetStepAntennaType(int &type) const override;
    void StoreCalibStep(int row, bool next, double x, double y, double h, int antennaType,
                        double antennaHeight) override;
    CString KnownPointFileName() const override { return kKnownPointFileNameKorvel; }
    KnownRowStyle KnownPointRowStyle() const override { return KnownRowStyle::TrailingComma; }
    void GetHeightFitCounts(int &planeNihe, int &curveNihe) override;
    bool SetHeightFitCounts(int planeNihe, int curveNihe) override;
    bool HasControlPairEntry() const override { return true; }
    bool AddControlPair(CWnd *parent, geodesy::ControlRow &row) override;
    bool EditControlPair(CWnd *parent, geodesy::ControlRow &row) override;

private:
    CMainFrame &m_frame;
};
