#include "TCheckBox.h"
#include "core/Published.h"

#include <QCheckBox>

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
    : TCustomControl(owner), m_box(new QCheckBox(this))
{
    setAutoFillBackground(false);
    setFocusProxy(m_box);
    // Every change of the state, by the user or by a write, is one click event.
    QObject::connect(m_box, &QCheckBox::stateChanged, this, [this] { Fire(OnClick); });
    SetTabStop(true);
    SetBounds(0, 0, 97, 17);
}

bool TCheckBox::Checked() const
{
    return m_box->checkState() == Qt::Checked;
}

void TCheckBox::SetChecked(bool v)
{
    if (v == Checked())
        return;
    m_box->setCheckState(v ? Qt::Checked : Qt::Unchecked);
}

void TCheckBox::SetAllowGrayed(bool v)
{
    if (v == m_allowGrayed)
        return;
    m_allowGrayed = v;
    m_box->setTristate(v);
}

void TCheckBox::SetAlignment(TAlignment v)
{
    if (v == m_alignment)
        return;
    m_alignment = v;
    // Right to left puts the box after its caption.
    m_box->setLayoutDirection(v == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TCheckBox::TextChanged()
{
    m_box->setText(Caption());
}

void TCheckBox::Resized()
{
    TWinControl::Resized();
    m_box->setGeometry(rect());
}
