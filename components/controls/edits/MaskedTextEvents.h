#pragma once

#include <memory>

class QAccessibleEvent;

// Qt's line edit tells assistive technologies each text it inserts, removes or
// replaces as the text itself, whatever it shows: a masked edit would hand its secret
// to every listener on the bus, keystroke by keystroke. These events are rewritten on
// their way out to carry what the edit shows instead.

/// The event as a masked line edit would show it: the same kind and place, with each
/// character of its texts given as the edit's mask; nullptr when `event` is no text
/// event of a masked line edit, and so goes out as it is.
std::unique_ptr<QAccessibleEvent> MaskedTextEvent(const QAccessibleEvent& event);

/// Puts the rewriting in the way of every accessibility event of the program. Call
/// once at start-up, before the first edit is shown.
void InstallMaskedTextEvents();
