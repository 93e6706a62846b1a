/*
 * Stores the rows of a list view and calls the list's ItemsChanged after each effective write, so
 * a value equal to the old one costs no layout.
 */
#include "TListItem.h"
#include "TListView.h"

template <class T>
void TListItem::Set(T& field, const T& v)
{
    if (field == v)
        return;
    field = v;
    m_list->ItemsChanged();
}

void TListItem::SetCaption(const QString& v)
{
    Set(m_caption, v);
}
void TListItem::SetSubItems(const QStringList& v)
{
    Set(m_subItems, v);
}
void TListItem::SetImageIndex(int v)
{
    Set(m_imageIndex, v);
}
void TListItem::SetGroupID(int v)
{
    Set(m_groupID, v);
}

QString TListItem::Text(int column) const
{
    if (column == 0)
        return m_caption;
    // QStringList::value gives an empty string outside the list: with one sub-item, column 2 reads
    // index 1 and comes out blank.
    return m_subItems.value(column - 1);
}

TListItem* TListItems::Add()
{
    m_items.push_back(std::make_unique<TListItem>(m_list));
    m_list->ItemsChanged();
    return m_items.back().get();
}

void TListItems::Clear()
{
    if (m_items.empty())
        return;
    m_items.clear();
    m_list->ItemsChanged();
}

void TListItems::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    // ItemsChanged looks for the selected pointer among the items, so the item must be gone before
    // the call.
    m_items.erase(m_items.begin() + index);
    m_list->ItemsChanged();
}

int TListItems::IndexOf(const TListItem* item) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_items[size_t(i)].get() == item)
            return i;
    return -1;
}
