#pragma once

#include "TCustomHint.h"
#include "core/TControl.h"
#include "platform/WindowSystem.h"

/// The window a hint component shows: top-most, never taking the focus, letting
/// clicks through to the window beneath, painted by its hint component.
class THintWindow : public TControlOf<QWidget> {
    T_CLASS
public:
    THintWindow(const TCustomHint* hint, const THintPlace& place);

    const TCustomHint* HintSource() const { return m_hint; }
    const THintPlace& Place() const { return m_place; }
    /// The text read out to assistive technologies: title and description.
    QString SpokenText() const;

    /// How far the window has faded in, 0 to 1: the window's opacity where the window
    /// system has one, else the alpha its content is painted with.
    qreal Fade() const { return m_fade; }
    void SetFade(qreal fade);
    /// Whether the shape comes from a mask (no compositor) rather than from alpha.
    bool Masked() const { return !m_effects.Blends; }
    /// Opens as a popup of `window`; a Wayland compositor places it only relative to one.
    void SetAnchor(QWidget* window);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const TCustomHint* m_hint;
    THintPlace m_place;
    TWindowEffects m_effects;
    qreal m_fade = 1.0;
};
