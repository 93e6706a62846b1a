#pragma once

#include "core/TWinControl.h"

#include <vector>

/// The keyboard order of a top-level window: every place Tab passes, depth-first,
/// and the focus moved along it. Asked of the window's controls each time, so it
/// follows what is shown and enabled at that moment.
class TKeyboardOrder {
public:
    explicit TKeyboardOrder(const TWinControl& window)
        : m_window(window) {}

    /// Every place in the keyboard order, stops and others, in order.
    std::vector<TWinControl::TTabPlace> Places() const;
    /// Every widget Tab visits, in order.
    std::vector<QWidget*> Stops() const;
    /// Moves the focus to the next (or previous) tab stop after the focused place,
    /// wrapping around.
    void SelectNext(bool forward) const;

private:
    const TWinControl& m_window;
};
