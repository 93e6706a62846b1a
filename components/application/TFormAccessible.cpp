/*
 * Presents a form to Qt's accessibility as a window, replacing the inherited active flag with
 * HoldsActivation's answer.
 */
#include "TFormAccessible.h"
#include "TForm.h"

#include "controls/common/AccessibleEventFilter.h"

TFormAccessible::TFormAccessible(TForm* form)
    : TCaptionedAccessible(form, QAccessible::Window)
{
}

QAccessible::State TFormAccessible::state() const
{
    QAccessible::State s = TCaptionedAccessible::state();
    s.active = HoldsActivation(widget());
    return s;
}
