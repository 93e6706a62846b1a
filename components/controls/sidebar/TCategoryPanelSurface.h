#pragma once

#include "core/TWinControl.h"

class TCategoryPanel;

/// The inner surface of a category panel's body, inside the body's bevel, on which
/// the panel's controls live (their Left and Top count from its top-left corner).
/// Takes the panel's colour and font; hidden while the panel is collapsed.
class TCategoryPanelSurface : public TCustomControl {
    T_CLASS
public:
    explicit TCategoryPanelSurface(TCategoryPanel* panel);

    TCategoryPanel* Panel() const { return m_panel; }

protected:
    /// The mouse left the header for the body: the header is no longer hot.
    void enterEvent(QEnterEvent* e) override;

private:
    TCategoryPanel* m_panel;
};
