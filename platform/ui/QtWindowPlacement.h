// Inside the window layer only: where the program's own windows go on the host. The program's main
// window is the handheld's screen; dialogs, message boxes, menus and other popups open inside it, and a
// captioned dialog or message box carries the handheld's title bar (its caption and a close box) whatever
// the host's window manager does.
#pragma once

#include <QRect>

class QWidget;

namespace platform::detail {

// The height of the title bar in logical pixels.
constexpr int TitleBarHeight = 18;

// Gives a top-level window the handheld's title bar: a strip above the window showing its title, with a
// close box at its right that closes the window as the host's close button does (a dialog's close is its
// Cancel; a message box's is its dismissing answer). The window becomes frameless; the strip follows its
// moves, showing and hiding. Make it before the window is first shown.
void AddTitleBar(QWidget *window);
// The title bar's height of a window (0 without one).
int TitleBarHeightOf(const QWidget *window);
// The title bar of a window (nullptr without one), and where its close box lies in it.
QWidget *TitleBarOf(const QWidget *window);
QRect TitleBarCloseBox(const QWidget *titleBar);
// The program's screen on the host in global coordinates: the main window that window belongs to (the
// outermost owner, else the program's main window); empty when window is the program's screen itself or
// there is none.
QRect ProgramScreenOf(const QWidget *window);
// The program's screen that a popup of widget (a combo box's dropped list) stays on, in global
// coordinates: ProgramScreenOf widget's window, or that window itself when it is the program's screen (a
// combo box on the main window's command bar); empty when there is none.
QRect PopupScreenOf(const QWidget *widget);
// The part of the host's display that windows may take (its available area), in global coordinates, of
// the display window is on (the first display without one); empty when there is no display.
QRect DisplayAreaOf(const QWidget *window);
// Moves a shown window (with its title bar) inside the program's screen, and inside the host's display;
// one larger than either keeps its top left corner in it.
void KeepInsideProgramScreen(QWidget *window);
// Brings the windows the window owns (shown ones) above it again, as on the handheld, where an owned
// window always lies above its owner: after the owner is shown or raised (without a window manager the
// window mapped or raised last would lie on top, over a splash made while its frame was still hidden).
void RaiseOwnedWindows(QWidget *window);
// Makes every top-level window that belongs to the program open inside its screen (with its title bar),
// once per application.
void EnsureWindowPlacement();

} // namespace platform::detail
