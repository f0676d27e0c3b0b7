// The job around the coordinate tools in tests: a record, a transform object, folders under the test's
// device root, and point libraries that hand out the points queued in them.
#pragma once

#include "geodesy/ui/ICoordToolHost.h"

#include <deque>
#include <utility>
#include <vector>

class ToolHostDouble : public ICoordToolHost {
public:
    CCoordSysParam record;
    CCoordTransform transform;
    CString jobFolder = L"\\Project\\job1\\";
    CString resultFolder = L"\\Project\\job1\\result\\";
    CString iniName = L"job1.ini";
    bool libraries = false;
    std::deque<LibraryPointPick> picks;        // handed out in order; none left: the library is cancelled
    std::vector<PointLibrary> librariesOpened; // in order

    CCoordSysParam GetCoordSysParam() const override { return record; }
    CCoordTransform &GetTransform() override { return transform; }
    CString GetJobFolder() const override { return jobFolder; }
    CString GetResultFolder() const override { return resultFolder; }
    CString GetIniFileName() const override { return iniName; }
    bool HasPointLibraries() const override { return libraries; }
    bool PickLibraryPoint(PointLibrary library, CWnd *, LibraryPointPick &point) override {
        librariesOpened.push_back(library);
        if (picks.empty())
            return false;
        point = picks.front();
        picks.pop_front();
        return true;
    }
};
