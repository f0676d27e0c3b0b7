/*
 * Lets the host's own library answer a pick first, and runs the built-in dialog only when the host
 * has none. The dialog's texts are read after it closes, while its object still exists. A failed
 * pick in the built-in dialog leaves the caller's texts unchanged.
 */
#include "points/ui/PointLibraryPick.h"

#include "points/ui/CCoordLibraryDlg.h"
#include "points/ui/CGeoLibraryDlg.h"

bool PickFromCoordLibrary(IPointLibraryHost &host, CWnd *parent, int selectMode, LibraryPickTexts &pick) {
    // The call's result says whether the host handled the pick, picked whether a point was chosen;
    // a cancelled host library thus opens no second one.
    if (bool picked = false; host.PickWithOwnCoordLibrary(parent, pick, picked))
        return picked;
    CCoordLibraryDlg dlg(host, parent);
    if (selectMode != 0)
        dlg.SetSelectMode(selectMode);
    if (dlg.DoModal() != IDOK || !dlg.m_bPicked)
        return false;
    pick = {dlg.m_strName, dlg.m_strX, dlg.m_strY, dlg.m_strH, dlg.m_strCode};
    return true;
}

bool PickFromGeoLibrary(IPointLibraryHost &host, CWnd *parent, LibraryPickTexts &pick) {
    if (bool picked = false; host.PickWithOwnGeoLibrary(parent, pick, picked))
        return picked;
    CGeoLibraryDlg dlg(host, parent);
    if (dlg.DoModal() != IDOK || !dlg.m_bPicked)
        return false;
    pick = {dlg.m_strName, dlg.m_strB, dlg.m_strL, dlg.m_strH, dlg.m_strCode};
    return true;
}

bool PickLibraryPointFor(IPointLibraryHost &host, PointLibrary library, CWnd *parent,
                         LibraryPointPick &point) {
    LibraryPickTexts pick;
    const bool picked = library == PointLibrary::Geodetic ? PickFromGeoLibrary(host, parent, pick)
                                                          : PickFromCoordLibrary(host, parent, 0, pick);
    if (picked)
        point = {pick.name, pick.first, pick.second, pick.height, pick.code};
    return picked;
}
