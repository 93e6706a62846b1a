#pragma once

#include "TypInfo.h"

#include <QMargins>

/// Space an aligned control keeps free around itself when `AlignWithMargins` is on.
class TMargins : public TPersistent {
    T_CLASS
public:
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
