#pragma once

#include "application/TForm.h"

#include <QPointer>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;
class QLabel;

/// The inspector beside the previewed window: its components as a tree in the
/// definition's order ("Name: Class"), and for the one selected every published
/// property with its present value; those the definition sets are marked and give the
/// line and column of their assignment.
class TInspector : public QWidget {
    Q_OBJECT
public:
    explicit TInspector(QWidget* parent = nullptr);

    /// Shows the components of `form` as `root` (the definition it was loaded from)
    /// lists them; keeps the selection where its name survives.
    void ShowForm(TForm* form, const TComponentNode& root);
    /// Selects `c` (nullptr: nothing), in the tree and in the property list.
    void Select(TComponent* c);
    TComponent* Selected() const;
    /// Reads every value again (a control may have changed since it was listed).
    void RefreshValues();

    /// Lists what the load did not show (classes, properties), each with its place.
    void SetNotShown(const QStringList& lines);
    QTreeWidget* NotShown() const { return m_notShown; }

    QTreeWidget* Tree() const { return m_tree; }
    QTreeWidget* Properties() const { return m_props; }
    /// The row of property `path` ("Caption", "Font.Name"), or nullptr.
    QTreeWidgetItem* PropertyRow(const QString& path) const;

    enum Column { NameColumn,
                  PlaceColumn,
                  ValueColumn };

signals:
    void SelectionChanged(TComponent* c);

private:
    void Current(QTreeWidgetItem* item);
    QTreeWidgetItem* ItemOf(const TComponent* c) const;
    void ListProperties();

    QTreeWidget* m_tree;
    QTreeWidget* m_props;
    QTreeWidget* m_notShown;
    QLabel* m_caption;
    QPointer<TForm> m_form;
    /// Each tree item's record, kept beside the item as its place in the definition.
    std::vector<std::pair<QTreeWidgetItem*, const TComponentNode*>> m_records;
    TComponentNode m_root;
};
