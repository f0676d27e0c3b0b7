// What the coordinate tools (conversion, space distance) use of the job around them: the project's
// coordinate system and its transform object, the job's folders, and the point libraries to pick from.
// The program's document stands behind it; tests give their own.
#pragma once

#include "common/CCoordSysParam.h"
#include "geodesy/CCoordTransform.h"
#include "platform/CString.h"

class CWnd;

// The libraries a tool picks a point from.
enum class PointLibrary {
    Grid,     // the coordinate management library: x north, y east, metres
    Geodetic, // the geodetic point library: latitude and longitude in packed degrees dd.mmss
};

// The point chosen in a library, as the texts the library holds.
struct LibraryPointPick {
    CString name;
    CString first;  // x, or latitude dd.mmss
    CString second; // y, or longitude dd.mmss
    CString height; // metres
    CString code;
};

class ICoordToolHost {
public:
    virtual ~ICoordToolHost() = default;

    // A copy of the project's current coordinate-system record.
    virtual CCoordSysParam GetCoordSysParam() const = 0;
    // The project's transform object; the tools load it through its conversion entry points.
    virtual CCoordTransform &GetTransform() = 0;
    // The job folder and its "result\" folder: handheld paths ending in a backslash.
    virtual CString GetJobFolder() const = 0;
    virtual CString GetResultFolder() const = 0;
    // The name of the job's ".ini" file, without folder ("ngraph.ini").
    virtual CString GetIniFileName() const = 0;

    // Whether the point libraries can be opened; the pick buttons are disabled when not.
    virtual bool HasPointLibraries() const = 0;
    // Runs the library modally; true when it closed with OK and a point was chosen (point filled).
    virtual bool PickLibraryPoint(PointLibrary library, CWnd *parent, LibraryPointPick &point) = 0;
    // Whether a point can be picked on the map; the map pick buttons are disabled when not.
    virtual bool HasMapPick() const { return false; }
    // Picks a point on the job's map; true when one was picked: name, x and y ("%.4f", metres) and its
    // height ("%.4f") in point.
    virtual bool PickMapPoint(CWnd *parent, LibraryPointPick &point) {
        (void)parent;
        (void)point;
        return false;
    }
};
