/*
 * Holds a list view's columns and passes changes to their settings on to the list, which is told
 * through ColumnsChanged. Setters ignore an unchanged value, so the list is not notified for
 * nothing. Each column knows its own position, which it needs to ask the list for a fitted width,
 * and the collection keeps these positions in step when columns come and go.
 */
#include "TListColumn.h"
#include "TListView.h"
#include "core/Published.h"

const TClassInfo& TListColumn::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TListColumn>("TListColumn", nullptr)
                                       .Prop("Alignment", &TListColumn::Alignment, &TListColumn::SetAlignment)
                                       .Prop("AutoSize", &TListColumn::AutoSize, &TListColumn::SetAutoSize)
                                       .Prop("Caption", &TListColumn::Caption, &TListColumn::SetCaption)
                                       .Prop("ImageIndex", &TListColumn::ImageIndex, &TListColumn::SetImageIndex)
                                       .Prop("MaxWidth", &TListColumn::MaxWidth, &TListColumn::SetMaxWidth)
                                       .Prop("MinWidth", &TListColumn::MinWidth, &TListColumn::SetMinWidth)
                                       .Prop("Width", &TListColumn::Width, &TListColumn::SetWidth)
                                       .Build();
    return info;
}

TListColumn::TListColumn(TListView* list, int index)
    : m_list(list), m_index(index)
{
}

void TListColumn::Changed()
{
    m_list->ColumnsChanged();
}

int TListColumn::Limited(int v) const
{
    // Negative widths are requests to fit and must reach SetWidth unchanged. Otherwise the maximum
    // is applied last and wins over a larger minimum: with 80 and 60, a width of 70 becomes 60. A
    // maximum of 0 sets no limit.
    if (v < 0)
        return v;
    if (v < m_minWidth)
        v = m_minWidth;
    if (m_maxWidth > 0 && v > m_maxWidth)
        v = m_maxWidth;
    return v;
}

void TListColumn::SetWidth(int v)
{
    v = Limited(v);
    // -2 passes True to FitWidth and any other negative value False. The width it returns is what
    // gets stored, so the request itself is not remembered.
    if (v < 0)
        v = m_list->FitWidth(m_index, v == -2);
    if (v == m_width)
        return;
    m_width = v;
    Changed();
}

void TListColumn::SetMinWidth(int v)
{
    if (v == m_minWidth)
        return;
    m_minWidth = v;
    // Applies the new limit to the present width, and the list is notified only if that width
    // changes. A minimum of 80 widens a column of 50 to 80; setting it back to 0 leaves it at 80.
    SetWidth(m_width);
}

void TListColumn::SetMaxWidth(int v)
{
    if (v == m_maxWidth)
        return;
    m_maxWidth = v;
    SetWidth(m_width);
}

void TListColumn::SetCaption(const QString& v)
{
    if (v == m_caption)
        return;
    m_caption = v;
    Changed();
}

void TListColumn::SetAlignment(TAlignment v)
{
    if (v == m_alignment)
        return;
    m_alignment = v;
    Changed();
}

void TListColumn::SetAutoSize(bool v)
{
    if (v == m_autoSize)
        return;
    m_autoSize = v;
    Changed();
}

void TListColumn::SetImageIndex(int v)
{
    if (v == m_imageIndex)
        return;
    m_imageIndex = v;
    Changed();
}

const TClassInfo& TListColumns::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TListColumns>("TListColumns", nullptr).Build();
    return info;
}

TListColumn* TListColumns::Add()
{
    // Count() is read before the column is added, so it is the new column's index.
    m_columns.push_back(std::make_unique<TListColumn>(m_list, Count()));
    m_list->ColumnsChanged();
    // The collection keeps ownership. The pointer survives further calls to Add, but not the
    // column's removal by Delete or Clear.
    return m_columns.back().get();
}

void TListColumns::Clear()
{
    if (m_columns.empty())
        return;
    m_columns.clear();
    m_list->ColumnsChanged();
}

void TListColumns::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_columns.erase(m_columns.begin() + index);
    // Later columns move down by one, and must be renumbered before the list is told. Deleting
    // column 1 of four turns 2 and 3 into 1 and 2.
    for (int i = index; i < Count(); ++i)
        m_columns[size_t(i)]->m_index = i;
    m_list->ColumnsChanged();
}
