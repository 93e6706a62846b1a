#include "ControlAccessibility.h"
#include "TApplicationRootAccessible.h"
#include "TGroupBox.h"
#include "TLabel.h"

#include <QAccessible>
#include <QCoreApplication>

#include <unordered_map>

namespace {

std::unordered_map<const TClassInfo*, TAccessibleMaker>& Makers()
{
    // Created on the first call, so registering does not depend on the order in which file-level
    // statics are initialised.
    static std::unordered_map<const TClassInfo*, TAccessibleMaker> makers;
    return makers;
}

std::unordered_map<const TClassInfo*, TPartAccessibleMaker>& PartMakers()
{
    static std::unordered_map<const TClassInfo*, TPartAccessibleMaker> makers;
    return makers;
}

template <class Maker>
const Maker* Lookup(const std::unordered_map<const TClassInfo*, Maker>& table, const TControl* control)
{
    // The walk starts at the control's own class, so the nearest registered class wins over a more
    // distant ancestor.
    for (const TClassInfo* cls = &control->ClassType(); cls; cls = cls->Parent)
        if (auto it = table.find(cls); it != table.end())
            return &it->second;
    return nullptr;
}

QAccessibleInterface* ControlAccessibleFactory(const QString& className, QObject* object)
{
    // Qt asks once per meta-class of the object, most derived first; our controls
    // answer at the first question, so a refusal there stands.
    if (className != QLatin1StringView(object->metaObject()->className()))
        return nullptr;
    if (object == qApp)
        return new TApplicationRootAccessible;
    if (auto* control = TControl::Of(object)) {
        const TAccessibleMaker* make = Lookup(Makers(), control);
        return make ? (*make)(control) : nullptr;
    }
    auto* holder = TControl::Of(object->parent());
    if (!holder)
        return nullptr;
    const TPartAccessibleMaker* make = Lookup(PartMakers(), holder);
    return make ? (*make)(holder, object) : nullptr;
}

void InstallFactoryOnce()
{
    // This has to run before the caller adds its entry, because two empty tables are what marks
    // the first registration.
    if (Makers().empty() && PartMakers().empty())
        QAccessible::installFactory(ControlAccessibleFactory);
}

} // namespace

void RegisterAccessible(const TClassInfo& cls, TAccessibleMaker make)
{
    InstallFactoryOnce();
    Makers()[&cls] = make;
}

void RegisterPartAccessible(const TClassInfo& cls, TPartAccessibleMaker make)
{
    InstallFactoryOnce();
    PartMakers()[&cls] = make;
}

QString SeenLabelFor(const QWidget* control)
{
    // A label counts when its bottom lies at most this far above the control's top.
    constexpr int kReach = 30;
    const QWidget* parent = control->parentWidget();
    if (!parent)
        return {};
    // Both this and the labels' rectangles are in the parent's coordinates, so they compare
    // directly.
    const QRect at = control->geometry();
    const TLabel* over = nullptr;
    const TLabel* before = nullptr;
    for (const QObject* o : parent->children()) {
        const auto* label = dynamic_cast<const TLabel*>(o);
        if (!label || !label->Visible())
            continue;
        const QRect r = label->geometry();
        // With the control's top at 100, a label bottom from 70 to 102 counts; the 2 pixels allow
        // a slight overlap.
        const bool above = r.bottom() <= at.top() + 2 && r.bottom() >= at.top() - kReach;
        const bool across = r.left() <= at.right() && r.right() >= at.left();
        // The lowest label is the nearest; on a tie the earlier child stays.
        if (above && across && (!over || r.bottom() > over->geometry().bottom()))
            over = label;
        const bool left = r.right() <= at.left() + 2 && r.right() >= at.left() - kReach;
        const bool sameRow = r.top() <= at.bottom() && r.bottom() >= at.top();
        if (left && sameRow && (!before || r.right() > before->geometry().right()))
            before = label;
    }
    // A label above wins even over a closer one to the left, and its text is returned even when
    // empty, without trying the group box.
    if (const TLabel* nearest = over ? over : before)
        return LabelDisplayText(nearest->Caption(), nearest->ShowAccelChar()).Text;
    if (const auto* box = dynamic_cast<const TGroupBox*>(parent))
        return LabelDisplayText(box->Caption(), true).Text;
    return {};
}

QString NameAsSeen(const TControl* control)
{
    QString name = control->Widget()->accessibleName();
    if (name.isEmpty())
        name = SeenLabelFor(control->Widget());
    return name.isEmpty() ? control->Name() : name;
}

TCaptionedAccessible::TCaptionedAccessible(TControl* control, QAccessible::Role role)
    : QAccessibleWidget(control->Widget(), role), m_control(control)
{
}

QString TCaptionedAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return LabelDisplayText(m_control->Caption(), true).Text;
    return QAccessibleWidget::text(t);
}

void SetAccessibleName(QWidget* widget, const QString& name)
{
    if (name != widget->accessibleName())
        widget->setAccessibleName(name);
}
