// The document as the coordinate tools and the calibration wizard see it: the job's coordinate-system
// record, the document's transform object, the job's folders, its two point libraries and the map to pick
// from, and the antenna height.
#pragma once

#include "geodesy/ui/CCalibWizardDlgs.h"

class CQuarnoDoc;

class DocCoordToolHost : public ICalibHost {
public:
    explicit DocCoordToolHost(CQuarnoDoc &doc) : m_doc(doc) {}

    CCoordSysParam GetCoordSysParam() const override;
    CCoordTransform &GetTransform() override;
    CString GetJobFolder() const override;
    CString GetResultFolder() const override;
    CString GetIniFileName() const override;
    bool HasPointLibraries() const override { return true; }
    bool PickLibraryPoint(PointLibrary library, CWnd *parent, LibraryPointPick &point) override;
    bool HasMapPick() const override { return true; }
    bool PickMapPoint(CWnd *parent, LibraryPointPick &point) override;
    void GetAntennaInput(int &type, double &height) override;
    double AntennaRadius() const override;
    ValueRange StepAntennaHeightRange(int row, int kind) const override;
    void StoreCalibStep(int row, bool next, double x, double y, double h, int antennaType,
                        double antennaHeight) override;
    void GetHeightFitCounts(int &planeNihe, int &curveNihe) override;
    bool SetHeightFitCounts(int planeNihe, int curveNihe) override;
    bool HasControlPairEntry() const override { return true; }
    bool AddControlPair(CWnd *parent, geodesy::ControlRow &row) override;
    bool EditControlPair(CWnd *parent, geodesy::ControlRow &row) override;

private:
    CQuarnoDoc &m_doc;
};
