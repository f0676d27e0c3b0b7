// Input as the window system delivers it. A pointer that lies somewhere on the screen, moves along a
// path to where it is wanted (every window it crosses sees it go by), and presses and releases its
// button over whatever window is on top there; a keyboard whose keys go to the window that has the
// focus. Events enter Qt where the platform's own events enter (the window system interface), so the
// application's filters, modal blocking, popups, the pointer grab of a press and the child under the
// point are decided by Qt exactly as for a person's hand. Every input helper of the tests goes through
// here; none hands an event to a control.
#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;
class QWindow;

namespace platform::testing::input {

// Where the pointer is, in screen coordinates.
QPoint PointerPosition();
// Moves the pointer to a screen point along a straight line, a move every few pixels, each delivered to
// the window under it (to the window holding the pointer while the button is down).
void MovePointer(QPoint screenPoint);
// The pointer's button pressed and released where the pointer is. A release after a press within the
// double-click time at the same place makes the press a double click, as Qt decides.
void PressButton();
void ReleaseButton();
// A press of its own, never the second half of a double click, however soon after a press at the same
// place it comes (the stylus put down again to drag what the tap before selected).
void PressButtonAlone();
// Whether the button is down now.
bool ButtonIsDown();
// Moves there, then presses and releases (a tap); twice in quick succession (a double tap).
void TapScreen(QPoint screenPoint);
void DoubleTapScreen(QPoint screenPoint);
// Press at one point, move along the path to the other with the button down, release there.
void DragScreen(QPoint from, QPoint to);
// A key pressed and released on the keyboard: it goes to the window with the focus. text is what the
// key types (empty for keys that type nothing). autoRepeat: a press repeated by a held key, without its
// release. False when no window has the focus or the press was not accepted.
bool PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString());
// A key pressed and held (no release), and the presses a held key repeats.
bool PressKeyDown(int key);
bool RepeatKey(int key);
// The text a host key types without modifiers (printable keys: their character, letters in lower case).
QString TypedText(int key);
// Types text as keystrokes into the focused window: each character a key (one beyond the basic plane
// too), CR LF or LF as Return.
void TypeKeys(const QString &text);

// Starts following the windows' stacking (which window a person sees on top); the test application
// calls it when it is made, so that every window shown is counted.
void FollowStacking();
// The window on top at a screen point: an open popup, else the topmost shown window there (popups and
// windows that stay on top above the others, then the window shown or activated last); null when
// nothing is there.
QWindow *WindowAt(QPoint screenPoint);
// The window that has the keyboard focus (null when none has it).
QWindow *FocusWindow();
// The screen point of a point of a widget.
QPoint ScreenPoint(const QWidget *widget, QPoint local);
// Whether a tap at the widget's point would reach that widget (or a child of it): it is shown, its
// window is the one on top there and no other widget of that window covers the point.
bool ReachesWidget(const QWidget *widget, QPoint local);

} // namespace platform::testing::input
