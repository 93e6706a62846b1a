#pragma once

#include <memory>

class QAccessibleEvent;
class QWidget;

// The accessibility events the program sends out, put right on their way to
// assistive technologies where Qt tells them wrong:
// - Qt's line edit tells each text it inserts, removes or replaces as the text
//   itself, whatever it shows: a masked edit would hand its secret to every
//   listener, keystroke by keystroke. Such events carry what the edit shows instead.
// - A window tells that it is active once more each time a popup of its own (a menu)
//   takes the system's focus and gives it back: a screen reader then presents the
//   window rather than the menu just opened, and after the menu neither says where
//   the focus is back. The repeated activation is dropped, and a closed menu tells
//   that the focus is back where it was, as the focus leaving a window and coming
//   back does.
// - Qt tells the focus arriving at a widget, also where the widget holds it on a part
//   of its own (the selected tab of a tab row): a screen reader then names the row
//   and not the tab. The focus is told at the part the widget's interface names.
// - Qt's line edit drops its selection as the focus leaves it, after the focus has
//   moved on and before the control it moved to is told: a screen reader then says
//   "unselected" of a control the user has left. That is not told.

/// The event as a masked line edit would show it: the same kind and place, with each
/// character of its texts given as the edit's mask; nullptr when `event` is no text
/// event of a masked line edit, and so goes out as it is.
std::unique_ptr<QAccessibleEvent> MaskedTextEvent(const QAccessibleEvent& event);

/// The focus event at the part of a widget where its interface says its focus is;
/// nullptr when `event` is no focus event at a widget with such a part.
std::unique_ptr<QAccessibleEvent> FocusAtPart(const QAccessibleEvent& event);

/// Whether `event` tells a change of the selection in a line edit without the focus.
bool IsSelectionLeftBehind(const QAccessibleEvent& event);

/// Whether `window` is active as its user sees it: it has the system's focus, or a
/// popup (a menu) has it over the window Qt counts active. Qt tells a window that is
/// just being activated as inactive still.
bool HoldsActivation(const QWidget* window);

/// Whether `event` tells that a window is active which was told to be active last
/// time; notes what each activation event tells.
bool RepeatsActivation(const QAccessibleEvent& event);

/// Puts the filter in the way of every accessibility event of the program. Call once
/// at start-up, before the first window is shown.
void InstallAccessibleEventFilter();
