// Picking one point from a library: runs the library modally and gives the chosen row's texts when it
// closed with OK and a row was chosen. Rows the surveyor changed while picking are saved on that OK.
#pragma once

#include "geodesy/ui/ICoordToolHost.h"
#include "platform/CString.h"

class CWnd;
class IPointLibraryHost;

struct LibraryPickTexts {
    CString name;
    CString first;  // x (north), or latitude d.mmss
    CString second; // y (east), or longitude d.mmss
    CString height;
    CString code;
};

// The coordinate management library; selectMode 1 offers source points only, 0 known points.
bool PickFromCoordLibrary(IPointLibraryHost &host, CWnd *parent, int selectMode, LibraryPickTexts &pick);
// The geodetic library.
bool PickFromGeoLibrary(IPointLibraryHost &host, CWnd *parent, LibraryPickTexts &pick);
// The coordinate tools' pick: the geodetic library, or the coordinate library's known points.
bool PickLibraryPointFor(IPointLibraryHost &host, PointLibrary library, CWnd *parent,
                         LibraryPointPick &point);
