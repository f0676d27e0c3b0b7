// The document as the point libraries and the control-point entry dialogs see it: the job's folders and
// ".ini" name, the project's coordinate system and transform object, the document's dialog-context code,
// the graphic point picker over the job's coordinate files, the latest solution and the antenna's
// constants.
#pragma once

#include "points/ui/IControlPointHost.h"

class CQuarnoDoc;

class DocPointLibraryHost : public IControlPointHost {
public:
    explicit DocPointLibraryHost(CQuarnoDoc &doc) : m_doc(doc) {}

    CString JobFolder() const override;
    CString IniFileName() const override;
    CString DataFolder() const override;
    CCoordSysParam CoordSystem() const override;
    CCoordTransform &Transform() override;
    void SetDialogContext(int code) override;
    bool HasGraphicPick() const override { return true; }
    bool PickOnGraphic(CWnd *parent, CCoordPoint &point) override;
    // The document's solution while its position is current; else the stores' message.
    bool CurrentSolution(CGnssSolution &solution) override;
    double PhaseCentreOffset() const override;
    double PoleOffset() const override;
    double AntennaRadius() const override;

private:
    CQuarnoDoc &m_doc;
};
