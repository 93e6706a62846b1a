#pragma once

#include "core/TComponent.h"
#include "platform/SystemTimers.h"

/// A non-visual component that calls `OnTimer` every `Interval` milliseconds. It runs
/// only while `Enabled` is True, `Interval` is not 0 and `OnTimer` is set, and never
/// while loading; each start counts a full interval before the first tick.
class TTimer : public TComponent {
    T_CLASS
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    /// Writing a different value starts or stops the timer; writing the present value
    /// does nothing. When the system has no timer to give, throws EOutOfResources
    /// "Not enough timers available", and `Enabled` reads True all the same.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool v);
    /// Milliseconds between ticks; values below 0 count as 0. A new value restarts a
    /// running timer with a full period.
    int Interval() const { return m_interval; }
    void SetInterval(int v);
    const TNotifyEvent& OnTimer() const { return m_onTimer; }
    void SetOnTimer(TNotifyEvent v);

    /// A system timer is running for this component.
    bool Running() const { return m_timer.Active(); }

    void Loaded() override;

protected:
    /// One tick: runs `OnTimer`, whose errors go to the application's error report.
    virtual void Timer();

private:
    void UpdateTimer();

    bool m_enabled = true;
    int m_interval = 1000;
    TNotifyEvent m_onTimer;
    TSystemTimer m_timer;
};
