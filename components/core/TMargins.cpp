/*
 * Publishes the four margin sides by name, each tied to the setter that calls `OnChange` on a new
 * value.
 */
#include "TMargins.h"
#include "Published.h"

const TClassInfo& TMargins::StaticClass()
{
    // Built once, on the first call; being static, it outlives the returned reference.
    static const TClassInfo info = TClassBuilder<TMargins>("TMargins", nullptr)
                                       .Prop("Left", &TMargins::Left, &TMargins::SetLeft)
                                       .Prop("Top", &TMargins::Top, &TMargins::SetTop)
                                       .Prop("Right", &TMargins::Right, &TMargins::SetRight)
                                       .Prop("Bottom", &TMargins::Bottom, &TMargins::SetBottom)
                                       .Build();
    return info;
}
