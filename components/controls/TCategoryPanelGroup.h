#pragma once

#include "core/TWinControl.h"

/// The side bar's container of collapsible panels. For now a plain strip docked to
/// the left edge in its own colour.
class TCategoryPanelGroup : public TWinControl {
    T_CLASS
public:
    explicit TCategoryPanelGroup(TComponent* owner);
};
