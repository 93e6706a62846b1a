/*
 * Presents a colour grid to assistive technologies as a list of cells, although the cells are not
 * widgets. The list object hands out cell objects through child and looks them up again in m_cells
 * for indexOfChild. A cell stores just its parent and its index and reads the rest from the grid
 * at the moment of each query, so changes to the grid need no copying here. Actions go the other
 * way: doAction turns an action name into a ClickCell call on the grid.
 */
#include "TColorGridAccessible.h"
#include "TColorGrid.h"
#include "controls/common/ControlAccessibility.h"
#include <QCoreApplication>

namespace {

// Serves as the action's identifier: actionNames offers it and doAction compares against it, so it
// stays untranslated. The text for the user comes from localizedActionName.
const QString PickBackgroundAction = QStringLiteral("Pick background");

/// One cell of a colour grid: a list item that has no object of its own.
class TColorGridCellAccessible : public TAccessibleLeaf, public QAccessibleActionInterface {
public:
    TColorGridCellAccessible(TColorGridAccessible* parent, int index)
        : m_parent(parent), m_index(index) {}

    // A cell has no object of its own to check, so it lives and dies with the list whose grid it
    // reads.
    bool isValid() const override { return m_parent->isValid(); }
    QWindow* window() const override { return m_parent->window(); }
    QAccessibleInterface* parent() const override { return m_parent; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override
    {
        const TColorGrid* grid = m_parent->Grid();
        switch (t) {
        case QAccessible::Name:
            return QString::fromLatin1(ColorGridPalette[size_t(m_index)].Name);
        case QAccessible::Description: {
            // An index counts only while its choice is enabled. With foreground 0 and background
            // 15, cell 0 answers "foreground", cell 15 "background" and cell 7 an empty text.
            const bool fg = grid->ForegroundEnabled() && grid->ForegroundIndex() == m_index;
            const bool bg = grid->BackgroundEnabled() && grid->BackgroundIndex() == m_index;
            if (fg && bg)
                return QCoreApplication::translate("TColorGrid", "foreground and background");
            if (fg)
                return QCoreApplication::translate("TColorGrid", "foreground");
            if (bg)
                return QCoreApplication::translate("TColorGrid", "background");
            return {};
        }
        default:
            return {};
        }
    }

    QRect rect() const override
    {
        const TColorGrid* grid = m_parent->Grid();
        const QRect cell = grid->CellRect(m_index);
        // Accessibility rectangles are in screen coordinates; only the corner needs mapping, the
        // size carries over.
        return QRect(grid->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const TColorGrid* grid = m_parent->Grid();
        s.selectable = true;
        // Derived from the description, so the selected flag and the spoken text cannot disagree.
        s.selected = !text(QAccessible::Description).isEmpty();
        s.disabled = !grid->isEnabled();
        s.invisible = !grid->isVisible();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast must come before the conversion to void*: with two base classes, the action
        // interface may sit at another address than the object itself.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        QStringList names{pressAction()};
        if (m_parent->Grid()->BackgroundEnabled())
            names << PickBackgroundAction;
        return names;
    }
    QString localizedActionName(const QString& name) const override
    {
        return name == PickBackgroundAction ? QCoreApplication::translate("TColorGrid", "Pick background")
                                            : QAccessibleActionInterface::localizedActionName(name);
    }
    void doAction(const QString& name) override
    {
        if (!m_parent->Grid()->isEnabled())
            return;
        if (name == pressAction())
            m_parent->Grid()->ClickCell(m_index, false);
        else if (name == PickBackgroundAction)
            m_parent->Grid()->ClickCell(m_index, true);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TColorGridAccessible* m_parent;
    int m_index;
};

} // namespace

TColorGridAccessible::TColorGridAccessible(TColorGrid* grid)
    : QAccessibleWidget(grid, QAccessible::List)
{
}

TColorGrid* TColorGridAccessible::Grid() const
{
    // The constructor accepts nothing but a TColorGrid, which is what makes the unchecked cast
    // hold.
    return static_cast<TColorGrid*>(widget());
}

int TColorGridAccessible::childCount() const
{
    return TColorGrid::CellCount;
}

QAccessibleInterface* TColorGridAccessible::child(int index) const
{
    if (index < 0 || index >= TColorGrid::CellCount)
        return nullptr;
    return m_cells.Get(index, [&] { return new TColorGridCellAccessible(const_cast<TColorGridAccessible*>(this), index); });
}

int TColorGridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return m_cells.KeyOf(child).value_or(-1);
}

QAccessibleInterface* TColorGridAccessible::childAt(int x, int y) const
{
    const QPoint local = Grid()->mapFromGlobal(QPoint(x, y));
    if (!Grid()->rect().contains(local))
        return nullptr;
    // CellAt's answer passes through the range check in child, so an index outside the grid gives
    // nullptr.
    return child(Grid()->CellAt(local));
}

QString TColorGridAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return NameAsSeen(Grid());
    return QAccessibleWidget::text(t);
}
