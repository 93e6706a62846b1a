/*
 * Draws a container's border from the outside in (outer bevel, plain border, inner bevel) and
 * centres the caption in what is left. A setter that changes a value goes through BordersChanged,
 * which realigns and repaints. ContentRect adds up the same insets that DrawBevels takes step by
 * step, so a change to one needs the same change in the other.
 */
#include "TPanel.h"
#include "core/Published.h"
#include "graphics/Bands.h"
#include "graphics/Bevel.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

const TClassInfo& TPanel::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TPanel>("TPanel", &TWinControl::StaticClass())
                                       .Prop("Caption", &TPanel::Caption, &TPanel::SetCaption)
                                       .Prop("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter)
                                       .Prop("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner)
                                       .Prop("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth)
                                       .Prop("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth)
                                       .Creatable()
                                       .Build();
    return info;
}

TPanel::TPanel(TComponent* owner)
    : TCustomControl(owner)
{
    m_acceptsControls = true;
    SetBounds(0, 0, 185, 41);
}

void TPanel::SetBevelOuter(TBevelCut v)
{
    if (v == m_bevelOuter)
        return;
    m_bevelOuter = v;
    BordersChanged();
}

void TPanel::SetBevelInner(TBevelCut v)
{
    if (v == m_bevelInner)
        return;
    m_bevelInner = v;
    BordersChanged();
}

void TPanel::SetBevelWidth(int v)
{
    // Wider than any widget can be is no width: clamped where sums could overflow.
    v = std::clamp(v, 1, QWIDGETSIZE_MAX);
    if (v == m_bevelWidth)
        return;
    m_bevelWidth = v;
    BordersChanged();
}

void TPanel::SetBorderWidth(int v)
{
    v = std::clamp(v, 0, QWIDGETSIZE_MAX);
    if (v == m_borderWidth)
        return;
    m_borderWidth = v;
    BordersChanged();
}

void TPanel::BordersChanged()
{
    Realign();
    update();
}

QRect TPanel::ContentRect() const
{
    // A bevel counts unless it is bvNone; bvSpace takes its width too. With a border of 3 and two
    // bevels of width 2, the inset is 3 + 2 + 2 = 7 on each side.
    int inset = m_borderWidth;
    if (m_bevelOuter != bvNone)
        inset += m_bevelWidth;
    if (m_bevelInner != bvNone)
        inset += m_bevelWidth;
    return rect().adjusted(inset, inset, -inset, -inset);
}

QRect DrawBevel(QPainter& p, QRect r, TBevelCut cut, int width)
{
    if (cut == bvNone)
        return r;
    const QColor light = ToQColor(clBtnHighlight);
    const QColor dark = ToQColor(clBtnShadow);
    const QColor topLeft = cut == bvRaised ? light : cut == bvLowered ? dark
                                                                      : QColor();
    const QColor bottomRight = cut == bvRaised ? dark : cut == bvLowered ? light
                                                                         : QColor();
    // One frame a pixel wide per turn, until the width is reached or no area is left. A 10 by 10
    // rectangle with width 20 ends after 5 turns, so a huge width costs no extra turns.
    for (int i = 0; i < width && r.width() > 0 && r.height() > 0; ++i) {
        // bvSpace takes up room without drawing; its two colours are left invalid and go unused.
        if (cut != bvSpace)
            Bevel::DrawFrame(p, r, topLeft, bottomRight);
        r.adjust(1, 1, -1, -1);
    }
    return r;
}

QRect TPanel::DrawBevels(QPainter& p) const
{
    QRect r = DrawBevel(p, rect(), m_bevelOuter, m_bevelWidth);
    r.adjust(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    return DrawBevel(p, r, m_bevelInner, m_bevelWidth);
}

void TPanel::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    QRect r;
    // DrawBevels depends only on the panel's size and settings, so r is the same each time the
    // callback runs. The caption below needs it.
    PaintInBands(p, e->region(), [&] { r = DrawBevels(p); });
    if (!Caption().isEmpty()) {
        p.setPen(ToQColor(Font()->Color()));
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, Caption());
    }
}
