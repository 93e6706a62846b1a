#include "TWinControl.h"
#include "Published.h"

#include <algorithm>
#include <cstdint>

const TClassInfo& TWinControl::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TWinControl>("TWinControl", &TControl::StaticClass())
                                       .Prop("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
                                       .Prop("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
                                       .Build();
    return info;
}

TWinControl::TWinControl(TComponent* owner, QWidget* widget)
    : TControl(owner, widget)
{
}

void TWinControl::WidgetAttached()
{
    Widget()->setAutoFillBackground(true);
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
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
        m_tabList.push_back(w);
        if (!m_firstWindowed)
            m_firstWindowed = w;
    }
    ControlsChanged();
}

namespace {

/// Erases `item` from `list`, searched from the back: controls go in the reverse of
/// the order they came in (their owner destroys the last first), so a whole window's
/// teardown stays linear.
template <class T>
void EraseFromBack(std::vector<T*>& list, const TControl* item)
{
    const auto at = std::find_if(list.rbegin(), list.rend(), [item](T* c) { return static_cast<const TControl*>(c) == item; });
    if (at != list.rend())
        list.erase(std::next(at).base());
}

} // namespace

void TWinControl::RemoveControl(TControl* c)
{
    EraseFromBack(m_controls, c);
    // By address: a control leaving in its destructor no longer casts to TWinControl.
    EraseFromBack(m_tabList, c);
    if (c == m_firstWindowed)
        m_firstWindowed = m_takingDown ? nullptr : FindFirstWindowed();
    if (m_takingDown)
        return; // DestroyOwnedControls catches up once done
    if (!Destroying())
        ControlsChanged();
}

void TWinControl::DestroyOwnedControls(const TComponent* owner, int depth)
{
    // Qt takes a widget out of its parent's list by searching it from the front, and
    // an owner destroys its components newest first: for a window of many siblings,
    // quadratic. Here each parent's children go first to last, children before their
    // parent; deeper than definitions nest, the rest is left to the owner's loop.
    constexpr int kDeepest = 256;
    if (depth > kDeepest || m_controls.empty())
        return; // the widgets of other children (parts of this control) hold no control of ours
    // Our own lists are searched from the back as controls leave: reversed meanwhile,
    // and turned back for the controls that stay.
    std::reverse(m_controls.begin(), m_controls.end());
    std::reverse(m_tabList.begin(), m_tabList.end());
    m_takingDown = true;
    const size_t before = m_controls.size();
    // A container that stays (owned elsewhere, or a part of its control) may still hold
    // controls of `owner`: they go too, rather than leave it one by one later.
    const auto destroy = [&](TControl* control) {
        if (!control->ChildControls().empty())
            if (auto* container = dynamic_cast<TWinControl*>(control))
                container->DestroyOwnedControls(owner, depth + 1);
        if (control->Owner() != owner)
            return false;
        m_deleting = control;
        delete control; // leaves `children` and our lists
        m_deleting = nullptr;
        return true;
    };
    const QObjectList& children = Widget()->children();
    for (qsizetype i = 0; i < children.size();) {
        // Mostly the widgets stand in the order of the controls: the next control's
        // widget is found without asking each widget for its control.
        QObject* child = children.at(i);
        TControl* control = nullptr;
        if (!m_controls.empty() && m_controls.back()->Widget() == child)
            control = m_controls.back();
        else if (child->isWidgetType())
            control = TControl::Of(child);
        if (!control || !destroy(control))
            ++i; // else the next one takes its place
    }
    // Controls whose widgets the container keeps in a widget of its own (a viewport),
    // first to last, as the reversed list holds them from its back.
    for (size_t i = m_controls.size(); i > 0;) {
        --i;
        if (m_controls[i]->Widget()->parentWidget() != Widget())
            destroy(m_controls[i]);
        i = std::min(i, m_controls.size());
    }
    m_takingDown = false;
    std::reverse(m_controls.begin(), m_controls.end());
    std::reverse(m_tabList.begin(), m_tabList.end());
    if (m_controls.size() == before)
        return;
    m_firstWindowed = FindFirstWindowed();
    if (!Destroying())
        ControlsChanged();
}

TWinControl* TWinControl::FindFirstWindowed() const
{
    for (TControl* c : m_controls)
        if (auto* windowed = dynamic_cast<TWinControl*>(c))
            return windowed;
    return nullptr;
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
    if (Loading())
        m_storedTabOrder = v;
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
    return Widget();
}

bool TWinControl::CanFocus() const
{
    for (const TWinControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

void TWinControl::CollectTabOrder(std::vector<TTabPlace>& out) const
{
    // Hidden or disabled, a control keeps its place, without its children: focus
    // pushed out of it goes on from there.
    const bool active = Visible() && Enabled();
    out.push_back({FocusTarget(), m_tabStop && active});
    if (!active)
        return;
    for (TWinControl* c : m_tabList)
        c->CollectTabOrder(out);
}

void TWinControl::InsertChild(TComponent* child)
{
    if (auto* c = dynamic_cast<TControl*>(child))
        c->SetParent(this);
    else
        TControl::InsertChild(child);
}

void TWinControl::ValidateInsert(TControl* child) const
{
    if (!m_acceptsControls)
        throw EComponentError(QStringLiteral("%1 cannot hold %2").arg(ClassName(), child->ClassName()));
}

void TWinControl::SortTabList()
{
    // A kept value k sorts before an unkept control at position k.
    std::vector<std::pair<std::int64_t, TWinControl*>> keyed; // twice any int fits
    for (size_t i = 0; i < m_tabList.size(); ++i) {
        TWinControl* c = m_tabList[i];
        keyed.emplace_back(c->m_storedTabOrder >= 0 ? 2 * std::int64_t(c->m_storedTabOrder) : 2 * std::int64_t(i) + 1, c);
        c->m_storedTabOrder = -1;
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        m_tabList[i] = keyed[i].second;
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    SortTabList();
    Realign();
}

void TWinControl::WidgetResized(QResizeEvent* e)
{
    TControl::WidgetResized(e);
    Realign();
}

namespace {

/// Whether `a` is laid before `b` among controls of the alignment `pass`: the one
/// nearer to the side they are laid against goes first.
bool AlignsBefore(TAlign pass, const TControl* a, const TControl* b)
{
    switch (pass) {
    case alTop:
        return a->Top() < b->Top();
    case alBottom:
        return a->Top() + a->Height() > b->Top() + b->Height();
    case alLeft:
        return a->Left() < b->Left();
    case alRight:
        return a->Left() + a->Width() > b->Left() + b->Width();
    default:
        return false;
    }
}

} // namespace

void TWinControl::Realign()
{
    if (m_aligning || Loading())
        return;
    m_aligning = true;
    AlignControls();
    m_aligning = false;
}

void TWinControl::AlignControls()
{
    QRect area = ContentRect();
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> aligned;
        for (TControl* c : m_controls)
            if (c->Align() == pass && c->Visible())
                aligned.push_back(c);
        std::stable_sort(aligned.begin(), aligned.end(),
                         [pass](const TControl* a, const TControl* b) { return AlignsBefore(pass, a, b); });
        for (TControl* c : aligned) {
            // Sizes and margins a user may write are clamped to what a widget can be,
            // so that the sums below cannot overflow.
            const auto limit = [](int v) { return std::clamp(v, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); };
            const QMargins m = c->AlignWithMargins() ? QMargins(limit(c->Margins()->Left()), limit(c->Margins()->Top()),
                                                                limit(c->Margins()->Right()), limit(c->Margins()->Bottom()))
                                                     : QMargins();
            const int outerW = limit(limit(c->Width()) + m.left() + m.right());
            const int outerH = limit(limit(c->Height()) + m.top() + m.bottom());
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
            area = QRect(QPoint(limit(area.left()), limit(area.top())), QPoint(limit(area.right()), limit(area.bottom())));
        }
    }
}

QColor ControlColor(const TControl* c)
{
    return ToQColor(c->Color());
}
