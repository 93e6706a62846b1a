/*
 * Pairs the records of a definition with the live components of a form in a tree, and lists the
 * current one's properties: values come from the component, places from the record. ShowForm
 * rebuilds the tree and tries to keep the selection; a change of the tree's current item leads to
 * Current, which lists the properties and then emits SelectionChanged. Tree items carry the
 * component pointer and m_records ties them to nodes of m_root, so all three are replaced
 * together.
 */
#include "PropertyBrowser.h"

#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

constexpr int kComponentRole = Qt::UserRole;

TComponent* ComponentOf(const QTreeWidgetItem* item)
{
    // The pointer must have been stored as a TComponent* turned into void*, as ShowForm does,
    // since this cast back is unchecked. Null for no item and for a record without a component.
    return item ? static_cast<TComponent*>(item->data(0, kComponentRole).value<void*>()) : nullptr;
}

QString Place(TSourcePos pos)
{
    return QStringLiteral("%1:%2").arg(pos.Line).arg(pos.Column);
}

/// The assignments of a record by their paths as written, nested items left aside.
const TAssignment* AssignmentOf(const TComponentNode& node, QStringView path)
{
    // The first match counts when a path is assigned twice.
    for (const TAssignment& a : node.Props)
        if (SameName(a.Path, path))
            return &a;
    return nullptr;
}

} // namespace

TInspector::TInspector(QWidget* parent)
    : QWidget(parent), m_tree(new QTreeWidget(this)), m_props(new QTreeWidget(this)), m_notShown(new QTreeWidget(this)),
      m_caption(new QLabel(this))
{
    setObjectName(QStringLiteral("Inspector"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Vertical, this);
    layout->addWidget(split);

    m_tree->setHeaderLabels({tr("Component")});
    m_tree->setAccessibleName(tr("Components"));
    m_tree->setAccessibleDescription(tr("The window's components in the definition's order"));
    m_tree->setUniformRowHeights(true);
    split->addWidget(m_tree);

    auto* below = new QWidget(split);
    auto* belowLayout = new QVBoxLayout(below);
    belowLayout->setContentsMargins(0, 0, 0, 0);
    belowLayout->setSpacing(2);
    m_caption->setContentsMargins(4, 2, 4, 2);
    m_caption->setTextFormat(Qt::PlainText);
    belowLayout->addWidget(m_caption);
    // The order of these labels must agree with NameColumn, PlaceColumn and ValueColumn, by which
    // the rows are filled.
    m_props->setHeaderLabels({tr("Property"), tr("Line:Column"), tr("Value")});
    m_props->setAccessibleName(tr("Properties"));
    m_props->setAccessibleDescription(tr("Bold: set by the definition, at the line and column shown"));
    m_props->setUniformRowHeights(true);
    m_props->setRootIsDecorated(false);
    // The place is short and the name known: the value takes what room is left.
    m_props->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_props->header()->setStretchLastSection(true);
    m_props->header()->setSectionResizeMode(ValueColumn, QHeaderView::Stretch);
    m_caption->setBuddy(m_props);
    belowLayout->addWidget(m_props);
    split->addWidget(below);
    split->setStretchFactor(1, 2);
    m_notShown->setHeaderLabels({tr("Not shown")});
    m_notShown->setAccessibleName(tr("Not shown"));
    m_notShown->setRootIsDecorated(false);
    m_notShown->setWordWrap(true);
    m_notShown->hide();
    split->addWidget(m_notShown);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { Current(item); });
}

void TInspector::ShowForm(TForm* form, const TComponentNode& root)
{
    // Read before m_form and the tree change, as Selected depends on both. The name comes through
    // the item's raw pointer, so while m_form is set the old component must still exist. The root
    // is remembered apart from its name, so it stays selected even when the new definition renames
    // it.
    const QString selected = Selected() ? Selected()->Name() : QString();
    const bool rootSelected = Selected() && Selected() == m_form;
    m_form = form;
    m_root = root;
    m_records.clear();
    // Clearing the tree and setting its current item would each run Current on a half-built state;
    // it is called once at the end instead.
    const QSignalBlocker block(m_tree);
    m_tree->clear();
    // Records whose component has no name are matched by the order they were made in.
    int unnamed = 0;
    std::function<void(const TComponentNode&, QTreeWidgetItem*)> add = [&](const TComponentNode& node, QTreeWidgetItem* parent) {
        TComponent* c = nullptr;
        if (!parent) {
            c = form;
        } else if (!node.Name.isEmpty()) {
            c = form->FindComponent(node.Name);
        } else {
            // `unnamed` counts the nameless records met so far, `seen` the nameless components
            // passed. For the second such record (`unnamed` is 1) and components named "", "A",
            // "", index 0 raises `seen` to 1, "A" is skipped and index 2 matches.
            for (int i = 0, seen = 0; i < form->ComponentCount(); ++i) {
                if (form->Components(i)->Name().isEmpty() && seen++ == unnamed) {
                    c = form->Components(i);
                    break;
                }
            }
            ++unnamed;
        }
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, node.Name.isEmpty() ? node.ClassName : QStringLiteral("%1: %2").arg(node.Name, node.ClassName));
        item->setData(0, kComponentRole, QVariant::fromValue(static_cast<void*>(c)));
        item->setToolTip(0, tr("Line %1").arg(node.Pos.Line));
        m_records.emplace_back(item, &node);
        for (const TComponentNode& child : node.Children)
            add(child, item);
    };
    // Walks the member copy, not the argument: m_records keeps the addresses of its nodes, which
    // must stay in place until the next ShowForm.
    add(m_root, nullptr);
    m_tree->expandAll();
    // A component whose name is gone from the new form, or that had none, leaves nothing selected.
    TComponent* keep = rootSelected ? form : (!selected.isEmpty() ? form->FindComponent(selected) : nullptr);
    QTreeWidgetItem* item = ItemOf(keep);
    m_tree->setCurrentItem(item);
    Current(item);
}

void TInspector::SetNotShown(const QStringList& lines)
{
    // Each call replaces the earlier list, and an empty one hides the pane again.
    m_notShown->clear();
    for (const QString& line : lines) {
        auto* item = new QTreeWidgetItem(m_notShown, {line});
        item->setToolTip(0, line);
    }
    m_notShown->setVisible(!lines.isEmpty());
}

QTreeWidgetItem* TInspector::ItemOf(const TComponent* c) const
{
    // Without this check null would match the first record whose component was not found.
    if (!c)
        return nullptr;
    for (const auto& [item, node] : m_records)
        if (ComponentOf(item) == c)
            return item;
    return nullptr;
}

void TInspector::Select(TComponent* c)
{
    // A component without a record gives no item, which clears the selection. When the item is
    // already current, nothing is listed again or emitted.
    QTreeWidgetItem* item = ItemOf(c);
    if (item == m_tree->currentItem())
        return;
    m_tree->setCurrentItem(item);
    if (!item)
        Current(nullptr);
}

TComponent* TInspector::Selected() const
{
    // Without a form the pointers in the items are not used, even if items remain.
    return m_form ? ComponentOf(m_tree->currentItem()) : nullptr;
}

void TInspector::Current(QTreeWidgetItem*)
{
    // The rows are filled before the signal, so a receiver already finds the new component's
    // properties through PropertyRow.
    ListProperties();
    emit SelectionChanged(Selected());
}

// Nested properties are found by their full dotted path, since the list is flat. The row returned
// lasts only until the next ListProperties, which deletes all rows.
QTreeWidgetItem* TInspector::PropertyRow(const QString& path) const
{
    for (int i = 0; i < m_props->topLevelItemCount(); ++i)
        if (SameName(m_props->topLevelItem(i)->text(NameColumn), path))
            return m_props->topLevelItem(i);
    return nullptr;
}

void TInspector::RefreshValues()
{
    ListProperties();
}

void TInspector::ListProperties()
{
    m_props->clear();
    TComponent* c = Selected();
    const TComponentNode* node = nullptr;
    // The record is looked up by item, not by component, so a record without a component is found
    // too; it still ends in the empty caption below.
    for (const auto& [item, record] : m_records)
        if (item == m_tree->currentItem())
            node = record;
    if (!c || !node) {
        m_caption->setText(tr("No component selected"));
        return;
    }
    m_caption->setText(tr("%1: %2, line %3").arg(c->Name(), c->ClassName()).arg(node->Pos.Line));
    // Base classes' properties first, as a class adds to what it inherits.
    std::function<void(TPersistent&, const QString&, int)> list = [&](TPersistent& target, const QString& prefix, int depth) {
        // Walking up from C through its parent B to A and inserting at the front gives A, B, C.
        std::vector<const TClassInfo*> chain;
        for (const TClassInfo* info = &target.ClassType(); info; info = info->Parent)
            chain.insert(chain.begin(), info);
        for (const TClassInfo* info : chain) {
            for (const TPropInfo& prop : info->Props) {
                const QString path = prefix + prop.Name;
                // An object is replaced by its own properties, with its path as their prefix, and
                // gets no row itself. The depth limit also ends cycles: in A.B.C.D, D is read at
                // depth 3 and gets a plain row even if it is an object. A null object gets a plain
                // row too.
                if (prop.Kind == TPropKind::Object && prop.Object && depth < 3) {
                    if (TPersistent* inner = prop.Object(target)) {
                        list(*inner, path + u'.', depth + 1);
                        continue;
                    }
                }
                auto* row = new QTreeWidgetItem(m_props);
                row->setText(NameColumn, path);
                QString value;
                try {
                    value = prop.Read ? prop.Read(target) : QString();
                } catch (...) {
                    value.clear(); // a property that cannot say its value lists as empty
                }
                row->setText(ValueColumn, value);
                row->setToolTip(ValueColumn, value);
                // Matched by the full path, so a nested property is marked only when the record
                // assigns that very path; other rows keep an empty place and normal weight.
                if (const TAssignment* a = AssignmentOf(*node, path)) {
                    row->setText(PlaceColumn, Place(a->Pos));
                    QFont bold = row->font(NameColumn);
                    bold.setBold(true);
                    for (int col : {NameColumn, ValueColumn, PlaceColumn})
                        row->setFont(col, bold);
                    row->setData(NameColumn, Qt::AccessibleDescriptionRole, tr("set by the definition at line %1, column %2").arg(a->Pos.Line).arg(a->Pos.Column));
                }
            }
        }
    };
    list(*c, QString(), 0);
}
