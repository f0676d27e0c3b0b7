// The program's widget style: the platform's default one, menus in one column however tall (they scroll
// within the program's screen), a combo box's list dropped below or above it with a scroll bar, and the menu
// bar's overflow icon read from Qt's own image files by name of format. Qt's style reads them letting the
// image reader guess the format, which loads every image-format plug-in (and their libraries) on the way to a
// PNG: a cost on every start, since each command bar's menu bar makes the icon.
#pragma once

class QStyle;

namespace platform {

// Sets the program's style on the application; call it once, right after the application object.
void InstallProgramStyle();

// The style itself, for a check against Qt's own.
QStyle *NewProgramStyle();

} // namespace platform
