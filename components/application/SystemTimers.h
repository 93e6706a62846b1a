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
