#pragma once

#include "platform/SystemTimers.h"

#include <map>

/// A virtual clock in place of the system's timers: ticks come only when a test moves
/// the clock on, and starts can be made to fail. Installed while it lives.
class TFakeSystemTimers : public ISystemTimers {
public:
    TFakeSystemTimers() { SetSystemTimers(this); }
    ~TFakeSystemTimers() override { SetSystemTimers(nullptr); }

    /// While True, every start fails as when the system has no timer left.
    bool FailStarts = false;
    int Starts = 0; ///< start requests, failed ones included
    int Stops = 0;  ///< running timers stopped

    int StartTimer(int interval, std::function<void()> tick) override
    {
        ++Starts;
        if (FailStarts)
            return 0;
        const int id = ++m_lastId;
        m_timers[id] = {interval, m_now + interval, std::move(tick)};
        return id;
    }

    void StopTimer(int id) override
    {
        if (m_timers.erase(id))
            ++Stops;
    }

    /// Moves the clock on by `ms`, delivering every tick that falls due on the way, in
    /// time order (timers due at the same moment in the order they were started).
    void Advance(int ms)
    {
        const long long end = m_now + ms;
        for (;;) {
            auto next = m_timers.end();
            for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
                if (it->second.Due <= end && (next == m_timers.end() || it->second.Due < next->second.Due))
                    next = it;
            if (next == m_timers.end())
                break;
            m_now = next->second.Due;
            next->second.Due += next->second.Interval;
            const std::function<void()> tick = next->second.Tick; // the tick may stop its timer
            tick();
        }
        m_now = end;
    }

    int Running() const { return int(m_timers.size()); }
    /// The interval of the running timer started last, or 0 when none runs.
    int LastInterval() const { return m_timers.empty() ? 0 : m_timers.rbegin()->second.Interval; }

private:
    struct Entry {
        int Interval;
        long long Due;
        std::function<void()> Tick;
    };
    std::map<int, Entry> m_timers;
    long long m_now = 0;
    int m_lastId = 0;
};
