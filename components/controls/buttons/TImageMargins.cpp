/*
 * Builds the class info once, under TMargins, adding no properties.
 */
#include "TImageMargins.h"
#include "core/Published.h"

const TClassInfo& TImageMargins::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TImageMargins>("TImageMargins", &TMargins::StaticClass()).Build();
    return info;
}
