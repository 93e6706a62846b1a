/*
 * Turns a system timer into OnTimer events. Each changed setting and the end of loading lead to
 * UpdateTimer, which stops the timer and starts it again only when every condition for running
 * holds. While loading, the setters merely store their values, so properties may arrive in any
 * order.
 */
#include "TTimer.h"
#include "core/Published.h"

const TClassInfo& TTimer::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TTimer>("TTimer", &TComponent::StaticClass())
                                       .Prop("Enabled", &TTimer::Enabled, &TTimer::SetEnabled)
                                       .Prop("Interval", &TTimer::Interval, &TTimer::SetInterval)
                                       .Event("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer)
                                       .Creatable()
                                       .Build();
    return info;
}

TTimer::TTimer(TComponent* owner)
    : TComponent(owner)
{
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool v)
{
    if (v == m_enabled)
        return;
    m_enabled = v;
    UpdateTimer();
}

void TTimer::SetInterval(int v)
{
    v = std::max(0, v);
    if (v == m_interval)
        return;
    m_interval = v;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent v)
{
    m_onTimer = std::move(v);
    // There is no test for an equal handler here: assigning one restarts a running timer with a
    // full interval, and assigning an empty one stops it.
    UpdateTimer();
}

void TTimer::Loaded()
{
    TComponent::Loaded();
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    // Stopping comes first so that the early return below leaves no timer running.
    m_timer.Stop();
    if (Loading() || Destroying() || !m_enabled || m_interval == 0 || !m_onTimer)
        return;
    if (!m_timer.Start(m_interval, [this] { Timer(); }))
        throw EOutOfResources(QStringLiteral("Not enough timers available"));
}

void TTimer::Timer()
{
    // A copy: the handler may assign another one.
    const TNotifyEvent handler = m_onTimer;
    FireEvent(handler, this);
}
