/*
 * Registers a creatable container control that starts 200 wide and 400 high, aligned to the left
 * and coloured clMedGray.
 */
#include "TCategoryPanelGroup.h"
#include "core/Published.h"

const TClassInfo& TCategoryPanelGroup::StaticClass()
{
    static const TClassInfo info =
        TClassBuilder<TCategoryPanelGroup>("TCategoryPanelGroup", &TWinControl::StaticClass()).Creatable().Build();
    return info;
}

TCategoryPanelGroup::TCategoryPanelGroup(TComponent* owner) : TWinControl(owner)
{
    SetBounds(0, 0, 200, 400);
    SetAlign(alLeft);
    SetColor(clMedGray);
}
