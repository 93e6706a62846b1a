#pragma once

#include "core/TypInfo.h"

#include <functional>

/// Settings of a scrolling control's scroll bar, as a definition gives them
/// (`VertScrollBar.Tracking`). Tells its owner of changes.
class TControlScrollBar : public TPersistent {
    T_CLASS
public:
    /// True: the content follows the thumb while it is dragged; False: only on release.
    bool Tracking() const { return m_tracking; }
    void SetTracking(bool v);

    std::function<void()> OnChange;

private:
    bool m_tracking = true;
};
