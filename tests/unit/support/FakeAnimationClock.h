#pragma once

#include "application/AnimationClock.h"

#include <algorithm>
#include <vector>

/// Animation timers that tick only when the test says so. Installed for its lifetime;
/// declare it before the controls whose timers it makes.
class TFakeAnimationClock : public IAnimationClock {
public:
    class Timer : public IAnimationTimer {
    public:
        explicit Timer(TFakeAnimationClock* clock) : m_clock(clock) {}
        ~Timer() override
        {
            if (m_clock)
                std::erase(m_clock->m_timers, this);
        }
        void Start(int intervalMs) override
        {
            m_active = true;
            Interval = intervalMs;
            ++Starts;
        }
        void Stop() override { m_active = false; }
        bool Active() const override { return m_active; }

        int Interval = 0;
        int Starts = 0;

    private:
        friend class TFakeAnimationClock;
        TFakeAnimationClock* m_clock;
        bool m_active = false;
    };

    TFakeAnimationClock() { SetAnimationClock(this); }
    ~TFakeAnimationClock() override
    {
        SetAnimationClock(nullptr);
        for (Timer* t : m_timers)
            t->m_clock = nullptr;
    }

    std::unique_ptr<IAnimationTimer> CreateTimer() override
    {
        auto timer = std::make_unique<Timer>(this);
        m_timers.push_back(timer.get());
        return timer;
    }

    /// One tick of every running timer; returns how many ticked.
    int Tick()
    {
        int ticked = 0;
        for (Timer* t : std::vector<Timer*>(m_timers)) {
            if (t->m_active && t->OnTick) {
                ++ticked;
                t->OnTick();
            }
        }
        return ticked;
    }
    /// `n` rounds of `Tick()`.
    void Tick(int n)
    {
        for (int i = 0; i < n; ++i)
            Tick();
    }
    /// The running timers.
    std::vector<Timer*> Running() const
    {
        std::vector<Timer*> out;
        std::copy_if(m_timers.begin(), m_timers.end(), std::back_inserter(out), [](Timer* t) { return t->m_active; });
        return out;
    }

private:
    std::vector<Timer*> m_timers;
};
