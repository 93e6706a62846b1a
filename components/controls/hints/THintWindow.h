#pragma once

#include "TCustomHint.h"
#include "core/TControl.h"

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

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const TCustomHint* m_hint;
    THintPlace m_place;
};
