/*
 * Publishes a Qt check box as a component; the ticked state lives in the Qt widget alone, so user
 * clicks and `SetChecked` both reach `OnClick` through the one `stateChanged` connection made in
 * the constructor.
 */
#include "TCheckBox.h"
#include "core/Published.h"

const TClassInfo& TCheckBox::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TCheckBox>("TCheckBox", &TWinControl::StaticClass())
                                       .Prop("Caption", &TCheckBox::Caption, &TCheckBox::SetCaption)
                                       .Prop("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked)
                                       .Prop("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed)
                                       .Prop("Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment)
                                       .Event("OnClick", &TCheckBox::OnClick)
                                       .Creatable()
                                       .Build();
    return info;
}

TCheckBox::TCheckBox(TComponent* owner)
    : TWinControlOf<QCheckBox>(owner)
{
    setAutoFillBackground(false);
    // Every change of the state, by the user or by a write, is one click event.
    QObject::connect(this, &QCheckBox::stateChanged, this, [this] { Fire(OnClick); });
    SetTabStop(true);
    SetBounds(0, 0, 97, 17);
}

bool TCheckBox::Checked() const
{
    return checkState() == Qt::Checked;
}

void TCheckBox::SetChecked(bool v)
{
    // A grayed box reads as not checked, so writing false to it returns here: it stays grayed and
    // no event fires. Writing true ticks it.
    if (v == Checked())
        return;
    setCheckState(v ? Qt::Checked : Qt::Unchecked);
}

void TCheckBox::SetAllowGrayed(bool v)
{
    // Only what later clicks can reach changes here; a box that is already grayed stays grayed
    // when this is turned off.
    if (v != isTristate())
        setTristate(v);
}

void TCheckBox::SetAlignment(TAlignment v)
{
    if (v == m_alignment)
        return;
    m_alignment = v;
    // Right to left puts the box after its caption.
    setLayoutDirection(v == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}
