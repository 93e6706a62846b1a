#pragma once

#include "core/TypInfo.h"

#include <vector>

/// How a record begins: `object` makes a component; `inherited` gives settings to
/// one the ancestor's definition made; `inline` places a frame with its own definition.
enum class TRecordKind { Object,
                         Inherited,
                         Inline };

/// One component record of a definition: class, name, assignments, children.
/// Plain data: reading a text makes these without creating any component.
struct TComponentNode {
    QString Name;
    QString ClassName;
    TRecordKind Kind = TRecordKind::Object;
    int Index = -1;      ///< the `[n]` after the class, its place among the ancestor's; -1 when none
    TSourcePos Pos;      ///< of the record's first word
    TSourcePos ClassPos; ///< of the class name
    std::vector<TAssignment> Props;
    std::vector<TComponentNode> Children;
};
