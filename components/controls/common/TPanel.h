#pragma once

#include "core/TWinControl.h"

class QPainter;

/// A container with a bevelled border and an optional centred caption.
class TPanel : public TCustomControl {
    T_CLASS
public:
    explicit TPanel(TComponent* owner);

    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut v);
    TBevelCut BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TBevelCut v);
    int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int v);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int v);

    /// Inside the bevels and the border.
    QRect ContentRect() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void BordersChanged();
    /// Both bevels and the border between them; returns the area inside them.
    QRect DrawBevels(QPainter& p) const;
    TBevelCut m_bevelOuter = bvRaised;
    TBevelCut m_bevelInner = bvNone;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
};

/// Draws a bevel of `width` pixels just inside `r`: raised is light at the top and
/// left, dark at the bottom and right; lowered the other way round. Returns `r`
/// less the bevel.
QRect DrawBevel(QPainter& p, QRect r, TBevelCut cut, int width);
