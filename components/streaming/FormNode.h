#pragma once

#include "core/TypInfo.h"

#include <vector>

/// One component record of a definition: class, name, assignments, children.
/// Plain data: reading a text makes these without creating any component.
struct TComponentNode {
    QString Name;
    QString ClassName;
    TSourcePos Pos;      ///< of the record's first word
    TSourcePos ClassPos; ///< of the class name
    std::vector<TAssignment> Props;
    std::vector<TComponentNode> Children;
};
