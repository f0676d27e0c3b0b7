// A command of Quarno's main window chosen as a surveyor chooses it, for the program tests whose fixtures
// start the program themselves: from the command bar's menus with the stylus and the menu keys, or with
// its button where a tool bar shows it.
#pragma once

#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CMainFrame.h"
#include "tests/MenuRoad.h"

namespace quarno_road {

// False when the menus hold no such command or its item cannot be taken (greyed: the menus are closed).
inline bool ChooseFromMenu(CMainFrame &frame, UINT command) {
    return menu_road::ChooseFromMenu(frame, frame.GetCommandBar(), IDR_MAINFRAME, command);
}

// False when no bar shows the button.
inline bool TapBarButton(CMainFrame &frame, UINT command) {
    return menu_road::TapBarButton(frame,
                                   {&frame.GetOperationBar(), &frame.GetDrawBar(), &frame.GetEditBar(),
                                    &frame.GetReceiverBar(), &frame.GetCommandBar()},
                                   command);
}

} // namespace quarno_road
