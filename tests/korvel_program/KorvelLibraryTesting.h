// Korvel's coordinate library driven from tests that cannot include Korvel's resource header.
#pragma once

#include "platform/Types.h"

class CDialog;
class CMainFrame;

namespace korvel_test {

// Waits until the library's worker has filled the list, chooses the row and closes the library with OK.
void PickLibraryRow(CDialog &library, int row);

// The command chosen from Korvel's menus with the stylus and the menu keys; false when no menu holds it or
// it cannot be taken.
bool ChooseFromKorvelMenu(CMainFrame &frame, UINT command);

} // namespace korvel_test
