// The document as the coordinate tools see it: the job's coordinate-system record, the document's
// transform object, the job's folders and its two point libraries to pick from.
#pragma once

#include "geodesy/ui/ICoordToolHost.h"

class CQuarnoDoc;

class DocCoordToolHost : public ICoordToolHost {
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

private:
    CQuarnoDoc &m_doc;
};
