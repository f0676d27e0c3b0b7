// The host Korvel's screens reach the main frame through: installed by the frame while it lives, none
// before and after.
#pragma once

#include "korvel/screen/IScreenHost.h"

IScreenHost *ScreenHost();
void InstallScreenHost(IScreenHost *host);
// A known point picked from the job's coordinate library through the host; false on cancel or without one.
bool PickFromHostCoordLibrary(CWnd *parent, LibraryPickTexts &pick);
