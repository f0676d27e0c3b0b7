// The document as the point libraries see it: the job's folders and ".ini" name, the project's
// coordinate system and transform object, and the document's dialog-context code.
#pragma once

#include "points/IPointLibraryHost.h"

class CQuarnoDoc;

class DocPointLibraryHost : public IPointLibraryHost {
public:
    explicit DocPointLibraryHost(CQuarnoDoc &doc) : m_doc(doc) {}

    CString JobFolder() const override;
    CString IniFileName() const override;
    CString DataFolder() const override;
    CCoordSysParam CoordSystem() const override;
    CCoordTransform &Transform() override;
    void SetDialogContext(int code) override;

private:
    CQuarnoDoc &m_doc;
};
