#include "SystemTimers.h"

#include <QObject>
#include <QTimerEvent>

#include <map>

namespace {

/// Qt's timers of the user-interface thread; their ticks come through the message loop.
class QtSystemTimers final : public QObject, public ISystemTimers {
public:
    int StartTimer(int interval, std::function<void()> tick) override
    {
        // startTimer answers 0 when it cannot give a timer.
        const int id = startTimer(interval);
        if (id != 0)
            m_ticks[id] = std::move(tick);
        return id;
    }

    void StopTimer(int id) override
    {
        if (m_ticks.erase(id))
            killTimer(id);
    }

protected:
    void timerEvent(QTimerEvent* e) override
    {
        const auto it = m_ticks.find(e->timerId());
        if (it == m_ticks.end())
            return;
        // A copy: the tick may stop its own timer.
        const std::function<void()> tick = it->second;
        tick();
    }

private:
    std::map<int, std::function<void()>> m_ticks;
};

ISystemTimers*& Installed()
{
    static ISystemTimers* timers = nullptr;
    return timers;
}

} // namespace

ISystemTimers& SystemTimers()
{
    if (Installed())
        return *Installed();
    static QtSystemTimers real;
    return real;
}

void SetSystemTimers(ISystemTimers* timers)
{
    Installed() = timers;
}

bool TSystemTimer::Start(int interval, std::function<void()> tick)
{
    Stop();
    ISystemTimers& timers = SystemTimers();
    m_id = timers.StartTimer(interval, std::move(tick));
    if (m_id != 0)
        m_timers = &timers;
    return m_id != 0;
}

void TSystemTimer::Stop()
{
    if (m_id != 0)
        m_timers->StopTimer(m_id);
    m_id = 0;
    m_timers = nullptr;
}
