// What the point library dialogs use of the job around them: the job's library files and data folder,
// the project's coordinate system for projecting imported raw data, and the program's dialog-context
// code that the library sets while it is open. Each program gives its own; tests give theirs.
#pragma once

#include "common/CCoordSysParam.h"
#include "geodesy/CCoordTransform.h"
#include "platform/CString.h"

class CWnd;
struct LibraryPickTexts;

class IPointLibraryHost {
public:
    virtual ~IPointLibraryHost() = default;

    // The job folder (ending in a backslash) and the job's ".ini" name ("ngraph.ini"); the libraries lie
    // beside the ".ini" with their own extensions.
    virtual CString JobFolder() const = 0;
    virtual CString IniFileName() const = 0;
    // The job's "data\" folder, where imports start.
    virtual CString DataFolder() const = 0;
    // The project's coordinate system and the transform object to project with.
    virtual CCoordSysParam CoordSystem() const = 0;
    virtual CCoordTransform &Transform() = 0;
    // The program's dialog-context code: 29 while the coordinate library is open, 11 after its OK.
    virtual void SetDialogContext(int code) = 0;
    // A program whose coordinate library is a dialog of its own picks a point with it here: true when it
    // did (picked then tells whether a row was taken); false leaves the pick to the shared library.
    virtual bool PickWithOwnCoordLibrary(CWnd * /*parent*/, LibraryPickTexts & /*pick*/, bool & /*picked*/) {
        return false;
    }
    // The same for the geodetic library.
    virtual bool PickWithOwnGeoLibrary(CWnd * /*parent*/, LibraryPickTexts & /*pick*/, bool & /*picked*/) {
        return false;
    }
};

// The job's library file with the extension ("lib", "WGS") in place of the ".ini"'s last three letters.
CString JobLibraryFile(const IPointLibraryHost &host, const wchar_t *extension);
