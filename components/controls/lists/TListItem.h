#pragma once

#include "core/TypInfo.h"

#include <QStringList>

#include <memory>
#include <vector>

class TListView;

/// One row of a report-style list: its caption in the first column, one sub-item
/// per further column, a picture of the list's `SmallImages`, and the group it names.
class TListItem {
public:
    explicit TListItem(TListView* list)
        : m_list(list) {}

    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& v);
    /// The texts of the second and later columns, in column order.
    const QStringList& SubItems() const { return m_subItems; }
    void SetSubItems(const QStringList& v);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int v);
    /// The group shown above the item in the group view; -1 for none. An item naming
    /// no group of the list is not shown in the group view.
    int GroupID() const { return m_groupID; }
    void SetGroupID(int v);

    /// The text of column `column`: the caption for 0, else a sub-item (empty past the last).
    QString Text(int column) const;

private:
    template <class T>
    void Set(T& field, const T& v);

    TListView* m_list;
    QString m_caption;
    QStringList m_subItems;
    int m_imageIndex = -1;
    int m_groupID = -1;
};

/// The items of a list view, in the order they were added.
class TListItems {
public:
    explicit TListItems(TListView* list)
        : m_list(list) {}

    TListItem* Add();
    void Clear();
    int Count() const { return int(m_items.size()); }
    TListItem* Items(int index) const { return m_items.at(size_t(index)).get(); }
    /// Out of range does nothing.
    void Delete(int index);
    int IndexOf(const TListItem* item) const;

private:
    TListView* m_list;
    std::vector<std::unique_ptr<TListItem>> m_items;
};
