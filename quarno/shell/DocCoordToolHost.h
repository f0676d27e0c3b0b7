// The document as the coordinate tools see it: the job's coordinate-system record, the document's
// transform object and the job's folders. The point libraries are not part of this program yet, so
// the tools' pick buttons stay disabled.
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
    bool HasPointLibraries() const override { return false; }
    bool PickLibraryPoint(PointLibrary, CWnd *, LibraryPointPick &) override { return false; }
    bool HasMapPick() const override { return true; }
    bool PickMapPoint(CWnd *parent, LibraryPointPick &point) override;

private:
    CQuarnoDoc &m_doc;
};
