#pragma once

#include "Enums.h"

#include <Qt>

// Where an alignment puts text and pictures across a space: the one mapping, which
// every control that aligns something goes through.

/// Qt's horizontal flag that places text as `a` does.
Qt::Alignment HorizontalAlignment(TAlignment a);

/// Where a run `length` long starts within a space `space` long: `margin` from the
/// edge it is aligned to, or centred (rounding toward the start; the margin, the same
/// on both sides, does not move a centred run).
int AlignedStart(TAlignment a, int space, int length, int margin = 0);
