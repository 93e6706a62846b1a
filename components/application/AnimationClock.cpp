/*
 * Drives animation ticks from Qt's event loop, unless another clock has been installed: the getter
 * and the setter share one static pointer, and null in it selects the built-in clock.
 */
#include "AnimationClock.h"

#include <QBasicTimer>
#include <QObject>
#include <QTimerEvent>

namespace {

class RealAnimationTimer final : public QObject, public IAnimationTimer {
public:
    // QBasicTimer stops a running timer before starting again, so a second call leaves one timer,
    // not two.
    void Start(int intervalMs) override { m_timer.start(intervalMs, Qt::PreciseTimer, this); }
    void Stop() override { m_timer.stop(); }
    bool Active() const override { return m_timer.isActive(); }

protected:
    void timerEvent(QTimerEvent* e) override
    {
        // Calling an empty std::function throws, so a tick without a handler is dropped.
        if (e->timerId() == m_timer.timerId() && OnTick)
            OnTick();
    }

private:
    QBasicTimer m_timer;
};

class RealAnimationClock final : public IAnimationClock {
public:
    std::unique_ptr<IAnimationTimer> CreateTimer() override { return std::make_unique<RealAnimationTimer>(); }
};

IAnimationClock*& Installed()
{
    static IAnimationClock* clock = nullptr;
    return clock;
}

} // namespace

IAnimationClock& AnimationClock()
{
    static RealAnimationClock real;
    return Installed() ? *Installed() : real;
}

void SetAnimationClock(IAnimationClock* clock)
{
    Installed() = clock;
}
