/*
 * Hosts a panel's controls on a surface that fills the panel's client area and passes mouse entry
 * on to the panel.
 */
#include "TCategoryPanelSurface.h"
#include "TCategoryPanel.h"
#include "core/Published.h"

#include <QEnterEvent>

const TClassInfo& TCategoryPanelSurface::StaticClass()
{
    static const TClassInfo info =
        TClassBuilder<TCategoryPanelSurface>("TCategoryPanelSurface", &TWinControl::StaticClass()).Build();
    return info;
}

TCategoryPanelSurface::TCategoryPanelSurface(TCategoryPanel* panel)
    : TCustomControl(panel), m_panel(panel)
{
    m_acceptsControls = true;
    SetParentColor(true);
    SetAlign(alClient);
    SetParent(panel);
}

void TCategoryPanelSurface::enterEvent(QEnterEvent* e)
{
    TCustomControl::enterEvent(e);
    // Converted to the panel's coordinates through the screen, because the event's own position
    // counts from the surface.
    m_panel->TrackMouse(m_panel->mapFromGlobal(e->globalPosition().toPoint()));
}
