/*
 * Supplies screen readers with names, roles and values for controls that Qt's stock interfaces do
 * not describe. InstallControlAccessibility registers one factory; Qt calls it with an object, and
 * the object's type decides which wrapper is returned. The wrappers keep no copies: they read the
 * control through widget() at each query, so a changed caption or value shows at once.
 * SeenLabelFor stands apart from them and finds a name by looking at the layout around a control.
 */
#include "ControlAccessibility.h"
#include "TForm.h"
#include "TGroupBox.h"
#include "TPageControl.h"
#include "TLabel.h"
#include "TSpinEdit.h"

#include <QAccessibleWidget>
#include <QLineEdit>

// Compares geometries in the shared parent's coordinates, so only siblings are candidates. The
// lowest label that qualifies wins, and the group box is consulted only when no label does.
QString SeenLabelFor(const QWidget* control)
{
    // A label counts when its bottom lies at most this far above the control's top.
    constexpr int kReach = 30;
    const QWidget* parent = control->parentWidget();
    if (!parent)
        return {};
    const QRect at = control->geometry();
    const TLabel* nearest = nullptr;
    for (const QObject* o : parent->children()) {
        const auto* label = dynamic_cast<const TLabel*>(o);
        if (!label || !label->Visible())
            continue;
        const QRect r = label->geometry();
        // With the control's top at 100, label bottoms from 70 to 102 qualify; the 2 pixels allow
        // a slight overlap.
        const bool above = r.bottom() <= at.top() + 2 && r.bottom() >= at.top() - kReach;
        // Sharing a single pixel column is enough.
        const bool across = r.left() <= at.right() && r.right() >= at.left();
        // The strict comparison keeps the earlier child when two labels end at the same height.
        if (above && across && (!nearest || r.bottom() > nearest->geometry().bottom()))
            nearest = label;
    }
    if (nearest)
        return LabelDisplayText(nearest->Caption(), nearest->ShowAccelChar()).Text;
    // Only the direct parent is tested, so a group box further out gives no name.
    if (const auto* box = dynamic_cast<const TGroupBox*>(parent))
        return LabelDisplayText(box->Caption(), true).Text;
    return {};
}

namespace {

/// A label: static text named by its caption.
class TLabelAccessible : public QAccessibleWidget {
public:
    explicit TLabelAccessible(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override
    {
        const auto* label = static_cast<const TLabel*>(widget());
        if (t == QAccessible::Name)
            return LabelDisplayText(label->Caption(), label->ShowAccelChar()).Text;
        return QAccessibleWidget::text(t);
    }
};

/// A window or a page: a container named by its caption, in the given role.
class TCaptionedAccessible : public QAccessibleWidget {
public:
    // The cast in text() relies on this constructor accepting nothing but a TControl.
    TCaptionedAccessible(TControl* control, QAccessible::Role role) : QAccessibleWidget(control, role) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return LabelDisplayText(static_cast<const TControl*>(widget())->Caption(), true).Text;
        return QAccessibleWidget::text(t);
    }
};

/// A group box or radio group: a grouping named by its caption.
class TGroupBoxAccessible : public QAccessibleWidget {
public:
    explicit TGroupBoxAccessible(TGroupBox* box) : QAccessibleWidget(box, QAccessible::Grouping) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return LabelDisplayText(static_cast<const TGroupBox*>(widget())->Caption(), true).Text;
        return QAccessibleWidget::text(t);
    }
};

/// A spin edit: a spin box whose value is its number, stepped by its increase and
/// decrease actions. Its line edit and buttons are its children.
class TSpinEditAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TSpinEditAccessible(TSpinEdit* edit) : QAccessibleWidget(edit, QAccessible::SpinBox) {}

    TSpinEdit* Edit() const { return static_cast<TSpinEdit*>(widget()); }

    // Qt finds the value interface only through this call; inheriting it is not enough. The cast
    // comes before the conversion to void* because the second base class lies at a different
    // address from the object itself.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        // The name is taken from the inner line edit, so the spin box and its editor are announced
        // alike.
        if (t == QAccessible::Name)
            return Edit()->Editor()->accessibleName();
        if (t == QAccessible::Value)
            return Edit()->Text();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return Edit()->Value(); }
    // toInt() yields 0 for a value that cannot be converted, and that 0 is then set.
    void setCurrentValue(const QVariant& value) override { Edit()->SetValue(value.toInt()); }
    // Equal limits mean no limits. With both at 0 the reported range is the whole 32-bit one; with
    // 1 and 10 it is 1 to 10. minimumValue must apply the same test, or the two ends would
    // disagree.
    QVariant maximumValue() const override
    {
        return Edit()->MinValue() == Edit()->MaxValue() ? QVariant(INT32_MAX) : QVariant(Edit()->MaxValue());
    }
    QVariant minimumValue() const override
    {
        return Edit()->MinValue() == Edit()->MaxValue() ? QVariant(INT32_MIN) : QVariant(Edit()->MinValue());
    }
    QVariant minimumStepSize() const override { return Edit()->Increment(); }

    QStringList actionNames() const override
    {
        // Extends the base class's list, so doAction must pass names it does not know back to the
        // base class.
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    void doAction(const QString& action) override
    {
        if (action == increaseAction())
            Edit()->StepUp();
        else if (action == decreaseAction())
            Edit()->StepDown();
        else
            QAccessibleWidget::doAction(action);
    }
};

// Qt takes ownership of the returned interface. The casts also match derived classes, so a wrapper
// for a class derived from one of these must be tested before its base.
QAccessibleInterface* ControlAccessibilityFactory(const QString&, QObject* object)
{
    if (auto* label = dynamic_cast<TLabel*>(object))
        return new TLabelAccessible(label);
    if (auto* box = dynamic_cast<TGroupBox*>(object))
        return new TGroupBoxAccessible(box);
    if (auto* spin = dynamic_cast<TSpinEdit*>(object))
        return new TSpinEditAccessible(spin);
    // A top-level window is a frame to screen readers, not a filler.
    if (auto* form = dynamic_cast<TForm*>(object); form && form->isWindow())
        return new TCaptionedAccessible(form, QAccessible::Window);
    if (auto* page = dynamic_cast<TTabSheet*>(object))
        return new TCaptionedAccessible(page, QAccessible::PropertyPage);
    // Null lets Qt go on to its other factories; a form embedded in another widget also ends here.
    return nullptr;
}

} // namespace

void InstallControlAccessibility()
{
    // Later calls do nothing. The flag has no lock, so calls must not run concurrently.
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(ControlAccessibilityFactory);
        installed = true;
    }
}
