#pragma once

#include "controls/common/ControlAccessibility.h"

class TForm;

/// A top-level form: a frame named by its caption, active as its user sees it (see
/// HoldsActivation), also in the moment Qt tells that it becomes so.
class TFormAccessible : public TCaptionedAccessible {
public:
    explicit TFormAccessible(TForm* form);
    QAccessible::State state() const override;
};
