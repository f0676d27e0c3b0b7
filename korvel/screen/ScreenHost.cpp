/*
 * Keeps one non-owning host pointer that its installer sets or clears; picking a point fails while
 * it is null.
 */
#include "korvel/screen/ScreenHost.h"

namespace {

IScreenHost *g_host = nullptr;

} // namespace

IScreenHost *ScreenHost() {
    return g_host;
}

void InstallScreenHost(IScreenHost *host) {
    g_host = host;
}

bool PickFromHostCoordLibrary(CWnd *parent, LibraryPickTexts &pick) {
    return g_host && g_host->PickCoordLibraryPoint(parent, pick);
}
