#include "TWinControl.h"
#include "Published.h"

#include <algorithm>

const TClassInfo& TWinControl::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TWinControl>("TWinControl", &TControl::StaticClass())
        .Prop("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
        .Prop("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
        .Build();
    return info;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner)
{
    setAutoFillBackground(true);
    ColorChanged();
}

TWinControl::~TWinControl()
{
    DestroyComponents();
    // Children that outlive us (owned elsewhere) must not point back.
    for (TControl* c : std::vector<TControl*>(m_controls))
        c->SetParent(nullptr);
}

void TWinControl::AddControl(TControl* c)
{
    m_controls.push_back(c);
    if (auto* w = dynamic_cast<TWinControl*>(c))
        m_tabList.push_back(w);
    ControlsChanged();
}

void TWinControl::RemoveControl(TControl* c)
{
    std::erase(m_controls, c);
    // By address: a control leaving in its destructor no longer casts to TWinControl.
    std::erase_if(m_tabList, [c](TWinControl* w) { return static_cast<TControl*>(w) == c; });
    if (!Destroying())
        ControlsChanged();
}

int TWinControl::TabOrder() const
{
    if (!Parent())
        return -1;
    const auto& list = Parent()->m_tabList;
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int v)
{
    if (!Parent())
        return;
    auto& list = Parent()->m_tabList;
    std::erase(list, this);
    const int at = std::clamp(v, 0, int(list.size()));
    list.insert(list.begin() + at, this);
}

void TWinControl::SetTabStop(bool v)
{
    m_tabStop = v;
}

QWidget* TWinControl::FocusTarget() const
{
    return focusProxy() ? focusProxy() : const_cast<TWinControl*>(this);
}

bool TWinControl::CanFocus() const
{
    for (const TWinControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

void TWinControl::CollectTabStops(std::vector<QWidget*>& out) const
{
    if (!Visible() || !Enabled())
        return;
    if (m_tabStop)
        out.push_back(FocusTarget());
    for (TWinControl* c : m_tabList)
        c->CollectTabStops(out);
}

void TWinControl::InsertChild(TComponent* child)
{
    if (auto* c = dynamic_cast<TControl*>(child))
        c->SetParent(this);
    else
        TControl::InsertChild(child);
}

void TWinControl::ValidateInsert(TControl*) const {}

void TWinControl::Loaded()
{
    TControl::Loaded();
    Realign();
}

void TWinControl::resizeEvent(QResizeEvent* e)
{
    TControl::resizeEvent(e);
    Realign();
}

void TWinControl::Realign()
{
    if (m_aligning)
        return;
    m_aligning = true;
    QRect area = ContentRect();
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : m_controls) {
            if (c->Align() != pass || !c->Visible())
                continue;
            const QMargins m = c->AlignWithMargins() ? c->Margins()->ToQMargins() : QMargins();
            const int outerW = c->Width() + m.left() + m.right();
            const int outerH = c->Height() + m.top() + m.bottom();
            QRect r;
            switch (pass) {
            case alTop:
                r = QRect(area.left(), area.top(), area.width(), outerH);
                area.setTop(area.top() + outerH);
                break;
            case alBottom:
                r = QRect(area.left(), area.bottom() + 1 - outerH, area.width(), outerH);
                area.setBottom(area.bottom() - outerH);
                break;
            case alLeft:
                r = QRect(area.left(), area.top(), outerW, area.height());
                area.setLeft(area.left() + outerW);
                break;
            case alRight:
                r = QRect(area.right() + 1 - outerW, area.top(), outerW, area.height());
                area.setRight(area.right() - outerW);
                break;
            default:
                r = area;
                break;
            }
            r = r.marginsRemoved(m);
            c->SetBounds(r.x(), r.y(), r.width(), r.height());
        }
    }
    m_aligning = false;
}

QColor ControlColor(const TControl* c)
{
    return ToQColor(c->Color());
}
