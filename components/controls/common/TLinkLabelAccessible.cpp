/*
 * Presents a link label to assistive technologies as static text with one child object for each
 * link. The label side counts, creates and hit-tests children by link number, which is also the
 * index into `LinkRects()`. A child keeps only that number and looks up its run in `Runs()` afresh
 * at each query, so it follows changes to the caption. Activation goes back to the label through
 * `ActivateLink`, which takes a run index instead.
 */
#include "TLinkLabelAccessible.h"
#include "ControlAccessibility.h"
#include "TLinkLabel.h"

#include <QPointer>

namespace {

/// One link of a link label: named by its text, activated by its default action.
class TLinkAccessible : public TAccessibleLeaf, public QAccessibleActionInterface {
public:
    TLinkAccessible(TLinkLabel* label, int link)
        : m_label(label), m_link(link) {}

    // Turns false once the label is destroyed or its caption has too few links left for this
    // number.
    bool isValid() const override { return m_label && Run() >= 0; }
    QWindow* window() const override { return m_label ? m_label->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return m_label ? QAccessible::queryAccessibleInterface(m_label) : nullptr; }
    QAccessible::Role role() const override { return QAccessible::Link; }

    QString text(QAccessible::Text t) const override
    {
        const int run = Run();
        if (run < 0)
            return {};
        const TLinkRun& r = m_label->Runs()[size_t(run)];
        if (t == QAccessible::Name)
            return r.Text;
        // The id comes before the href, the same choice that `OnLinkClick` reports.
        if (t == QAccessible::Value)
            return r.Id.isEmpty() ? r.Href : r.Id;
        return {};
    }

    QRect rect() const override
    {
        const int run = Run();
        if (run < 0)
            return {};
        const std::vector<QRect> rects = m_label->LinkRects();
        // Indexed by link number, not by `run`: the rectangles cover link runs only.
        const QRect r = rects[size_t(m_link)];
        return QRect(m_label->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.linked = true;
        s.focusable = true;
        s.focused = m_label && m_label->hasFocus() && m_label->FocusedLink() == Run();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && isValid())
            m_label->ActivateLink(Run());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Converts the link number to a run index, or -1. The counter moves on link runs only, because
    // `&&` skips `link++` for plain text. With runs text, link, text, link, number 1 gives index
    // 3.
    int Run() const
    {
        if (!m_label)
            return -1;
        int link = 0;
        for (int i = 0; i < int(m_label->Runs().size()); ++i)
            if (m_label->Runs()[size_t(i)].IsLink && link++ == m_link)
                return i;
        return -1;
    }

    // Becomes null when the label is destroyed, which the methods here test before using it.
    QPointer<TLinkLabel> m_label;
    int m_link;
};

} // namespace

TLinkLabelAccessible::TLinkLabelAccessible(TLinkLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{
}

TLinkLabel* TLinkLabelAccessible::Label() const
{
    return static_cast<TLinkLabel*>(widget());
}

QString TLinkLabelAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return Label()->DisplayText();
    return QAccessibleWidget::text(t);
}

int TLinkLabelAccessible::childCount() const
{
    return int(Label()->LinkRects().size());
}

QAccessibleInterface* TLinkLabelAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    return m_children.Get(index, [&] { return new TLinkAccessible(Label(), index); });
}

int TLinkLabelAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return m_children.KeyOf(child).value_or(-1);
}

QAccessibleInterface* TLinkLabelAccessible::childAt(int x, int y) const
{
    // The point arrives in screen coordinates, while `LinkRects()` uses the label's own.
    const QPoint local = Label()->mapFromGlobal(QPoint(x, y));
    const std::vector<QRect> rects = Label()->LinkRects();
    for (int i = 0; i < int(rects.size()); ++i)
        if (rects[size_t(i)].contains(local))
            return child(i);
    return nullptr;
}
