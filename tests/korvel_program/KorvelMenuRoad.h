// Korvel's commands taken as the surveyor takes them: from the command bar's menus with the stylus and the
// menu keys, or by a tap on the command bar's button.
#pragma once

#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/res/KorvelResource.h"
#include "tests/MenuRoad.h"

namespace korvel_test {

// The command chosen from the main window's menus; false when no menu item shows it or it cannot be taken
// (a greyed item: the menus are closed again).
inline bool ChooseFromMenu(CMainFrame &frame, UINT command) {
    return menu_road::ChooseFromMenu(frame, frame.GetCommandBar(), IDR_MAINFRAME, command);
}

// The command bar's button of the command tapped where it shows; false when the bar shows none.
inline bool TapBarButton(CMainFrame &frame, UINT command) {
    return menu_road::TapBarButton(frame, {&frame.GetCommandBar()}, command);
}

} // namespace korvel_test
