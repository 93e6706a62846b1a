#pragma once

#include "TypInfo.h"

#include <QMargins>

/// Four sides of free space, each a whole number with no range check. Writing the
/// present value of a side changes nothing; any other write stores it and calls
/// `OnChange`. A control's own `Margins` is the space an aligned control keeps free
/// around itself when `AlignWithMargins` is on.
class TMargins : public TPersistent {
    T_CLASS
public:
    TMargins() = default;
    int Left() const { return m_left; }
    void SetLeft(int v) { Set(m_left, v); }
    int Top() const { return m_top; }
    void SetTop(int v) { Set(m_top, v); }
    int Right() const { return m_right; }
    void SetRight(int v) { Set(m_right, v); }
    int Bottom() const { return m_bottom; }
    void SetBottom(int v) { Set(m_bottom, v); }
    QMargins ToQMargins() const { return {m_left, m_top, m_right, m_bottom}; }

    std::function<void()> OnChange;

protected:
    /// Every side starts at `all`.
    explicit TMargins(int all)
        : m_left(all), m_top(all), m_right(all), m_bottom(all) {}

private:
    void Set(int& field, int v)
    {
        if (field != v) {
            field = v;
            if (OnChange)
                OnChange();
        }
    }
    int m_left = 3, m_top = 3, m_right = 3, m_bottom = 3;
};
