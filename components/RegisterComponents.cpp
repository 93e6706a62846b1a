#include "RegisterComponents.h"

#include "controls/TCategoryPanelGroup.h"
#include "controls/TColorGrid.h"
#include "controls/TColorGridAccessible.h"
#include "controls/TPageControl.h"
#include "controls/TPanel.h"
#include "streaming/ClassRegistry.h"

#include <QAccessible>
#include <QtCore/qresource.h>

void RegisterComponents()
{
    // The pictures live in this static library; a static library's resources are
    // only linked in when something names them.
    Q_INIT_RESOURCE(resources);
    for (const TClassInfo* info : {
             &TPanel::StaticClass(),
             &TPageControl::StaticClass(),
             &TTabSheet::StaticClass(),
             &TCategoryPanelGroup::StaticClass(),
             &TColorGrid::StaticClass(),
         })
        RegisterClass(*info);
    QAccessible::installFactory(ColorGridAccessibleFactory);
}
