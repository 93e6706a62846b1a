#pragma once

#include "CategoryPanelGeometry.h"
#include "core/Enums.h"
#include "core/TColor.h"

/// How the headers of a category panel group are drawn. Only the gradient is drawn
/// here; the other two styles are accepted and drawn as the gradient.
enum THeaderStyle { hsGradient,
                    hsImage,
                    hsThemed };
SHOWCASE_ENUM_TRAITS(THeaderStyle)

/// Everything a category panel group says about how its panels' headers look, with
/// the defaults a new group starts with. The group holds one; its panels read it (a
/// panel outside a group reads the defaults). The header font is the group's TFont.
struct TCategoryHeaderLook {
    TAlignment ChevronAlignment = taLeftJustify;
    TColor ChevronColor = clBlack;
    TColor ChevronHotColor = clGray;
    TColor GradientBaseColor = MakeColor(0xF0F0F0);
    TColor GradientColor = clSilver;
    TGradientDirection GradientDirection = gdVertical;
    TAlignment HeaderAlignment = taLeftJustify;
    THeaderStyle HeaderStyle = hsGradient;
    int HeaderHeight = CategoryPanelGeometry::DefaultHeaderHeight;

    bool operator==(const TCategoryHeaderLook&) const = default;
};
