#pragma once

#include <functional>

/// The system's timers, as TTimer uses them. The program uses Qt's; tests install a
/// double with `SetSystemTimers` that can refuse a timer and deliver ticks on demand.
class ISystemTimers {
public:
    virtual ~ISystemTimers() = default;
    /// Starts a timer that calls `tick` every `interval` milliseconds (above 0), the
    /// first time one full interval from now. Returns its id, above 0, or 0 when the
    /// system has no timer to give.
    virtual int StartTimer(int interval, std::function<void()> tick) = 0;
    /// Stops timer `id`; no tick of it arrives afterwards. 0 and unknown ids are ignored.
    virtual void StopTimer(int id) = 0;
};

ISystemTimers& SystemTimers();
/// Installs `timers` (not owned); nullptr brings back the system's.
void SetSystemTimers(ISystemTimers* timers);

/// One repeating timer from `SystemTimers()`, stopped when it goes. It stops through the
/// timers that started it, so a double installed or removed meanwhile is not confused.
class TSystemTimer {
public:
    TSystemTimer() = default;
    ~TSystemTimer() { Stop(); }
    TSystemTimer(const TSystemTimer&) = delete;
    TSystemTimer& operator=(const TSystemTimer&) = delete;

    /// (Re)starts ticking every `interval` milliseconds, a full interval from now.
    /// False, and not running, when the system has no timer to give.
    bool Start(int interval, std::function<void()> tick);
    void Stop();
    bool Active() const { return m_id != 0; }

private:
    ISystemTimers* m_timers = nullptr;
    int m_id = 0;
};
