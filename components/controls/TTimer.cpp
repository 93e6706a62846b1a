/*
 * Keeps one system timer running while the component is loaded, enabled and has both a positive
 * interval and a handler. The setters and Loaded go through UpdateTimer, which stops the old timer
 * before it starts another, so at most one runs and a changed setting begins a full new interval.
 */
#include "TTimer.h"
#include "application/SystemTimers.h"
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

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer()
{
    StopTimer();
}

void TTimer::SetEnabled(bool v)
{
    if (v == m_enabled)
        return;
    m_enabled = v;
    UpdateTimer();
}

void TTimer::SetInterval(int v)
{
    // A negative interval becomes 0, which UpdateTimer treats as off.
    v = std::max(0, v);
    if (v == m_interval)
        return;
    m_interval = v;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent v)
{
    m_onTimer = std::move(v);
    UpdateTimer();
}

void TTimer::Loaded()
{
    // The base call comes first, since UpdateTimer starts nothing while Loading() holds.
    TComponent::Loaded();
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    StopTimer();
    if (Loading() || Destroying() || !m_enabled || m_interval == 0 || !m_onTimer)
        return;
    ISystemTimers& timers = SystemTimers();
    m_timerId = timers.StartTimer(m_interval, [this] { Timer(); });
    // On failure m_timers is still null and the id 0, so a later StopTimer, also from the
    // destructor, does nothing.
    if (m_timerId == 0)
        throw EOutOfResources(QStringLiteral("Not enough timers available"));
    m_timers = &timers;
}

void TTimer::StopTimer()
{
    if (m_timerId != 0)
        m_timers->StopTimer(m_timerId);
    m_timerId = 0;
    m_timers = nullptr;
}

void TTimer::Timer()
{
    // A copy: the handler may assign another one.
    const TNotifyEvent handler = m_onTimer;
    FireEvent(handler, this);
}
