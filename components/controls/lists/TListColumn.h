#pragma once

#include "core/Enums.h"
#include "core/TypInfo.h"

#include <memory>
#include <vector>

class TListView;

/// One column of a report-style list view: its caption in the header row and its width.
class TListColumn : public TPersistent {
    T_CLASS
public:
    TListColumn(TListView* list, int index);

    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& v);
    /// The width in pixels. A write below `MinWidth` becomes `MinWidth`, one above a
    /// non-zero `MaxWidth` becomes `MaxWidth`. A negative write asks the list to fit
    /// the column to its contents (-2: to its caption as well) and passes the limits
    /// unchanged, so a fitted column may be narrower than `MinWidth`.
    int Width() const { return m_width; }
    void SetWidth(int v);
    /// 0 is no limit. Writing a limit brings a width outside it to the limit.
    int MinWidth() const { return m_minWidth; }
    void SetMinWidth(int v);
    int MaxWidth() const { return m_maxWidth; }
    void SetMaxWidth(int v);
    /// `v` within the limits; negative values pass unchanged.
    int Limited(int v) const;

    /// Of the cells below the caption; the first column is always left-aligned.
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment v);
    /// True: the column shares out the list's width that the other columns leave.
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool v);
    /// Picture of the list's `SmallImages` shown beside the caption; -1 for none.
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int v);

    int Index() const { return m_index; }

private:
    friend class TListColumns;
    friend class TListView; // sets widths the user dragged or the area shares out, limits already applied
    void Changed();

    TListView* m_list;
    int m_index;
    QString m_caption;
    int m_width = 50;
    int m_minWidth = 0;
    int m_maxWidth = 0;
    TAlignment m_alignment = taLeftJustify;
    bool m_autoSize = false;
    int m_imageIndex = -1;
};

/// The columns of a list view, in header order.
class TListColumns : public TCollection {
    T_CLASS
public:
    explicit TListColumns(TListView* list)
        : m_list(list) {}

    TListColumn* Add() override;
    void Clear() override;
    int Count() const override { return int(m_columns.size()); }
    TListColumn* Items(int index) const { return m_columns.at(size_t(index)).get(); }
    void Delete(int index);

private:
    TListView* m_list;
    std::vector<std::unique_ptr<TListColumn>> m_columns;
};
