/*
 * Publishes the Tracking setting and reports real changes of it through OnChange.
 */
#include "TControlScrollBar.h"
#include "core/Published.h"

const TClassInfo& TControlScrollBar::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TControlScrollBar>("TControlScrollBar", nullptr)
                                       .Prop("Tracking", &TControlScrollBar::Tracking, &TControlScrollBar::SetTracking)
                                       .Build();
    return info;
}

void TControlScrollBar::SetTracking(bool v)
{
    if (v == m_tracking)
        return;
    m_tracking = v;
    // OnChange may be unset, and calling an empty std::function would throw.
    if (OnChange)
        OnChange();
}
