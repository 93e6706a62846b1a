#pragma once

#include "core/TMargins.h"

/// Free space kept around a button's image, 0 on every side to begin with.
class TImageMargins : public TMargins {
    T_CLASS
public:
    TImageMargins()
        : TMargins(0) {}
};
