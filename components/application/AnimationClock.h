#pragma once

#include <functional>
#include <memory>

/// A repeating tick that drives a control's animation from the event loop. It
/// ticks only between `Start` and `Stop`; a stopped timer costs nothing.
class IAnimationTimer {
public:
    virtual ~IAnimationTimer() = default;
    /// Starts ticking every `intervalMs` milliseconds (again from now if running).
    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;
    virtual bool Active() const = 0;
    /// Called on every tick.
    std::function<void()> OnTick;
};

/// Where animated controls get their timers. The program uses event-loop timers;
/// tests install a double whose ticks they fire on demand.
class IAnimationClock {
public:
    virtual ~IAnimationClock() = default;
    virtual std::unique_ptr<IAnimationTimer> CreateTimer() = 0;
};

IAnimationClock& AnimationClock();
/// Installs `clock` (not owned) for timers created from now on; nullptr brings back
/// the real one. Timers made by a clock must not outlive it.
void SetAnimationClock(IAnimationClock* clock);
