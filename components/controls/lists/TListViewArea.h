#pragma once

#include <QAbstractScrollArea>

class TListHeaderRow;
class TListView;

/// The scrolled area of a list view's rows, below its header row. The list paints and
/// lays out what it shows; the area places the header row and keeps the scroll ranges.
class TListViewArea : public QAbstractScrollArea {
public:
    explicit TListViewArea(TListView* list);

    TListHeaderRow* Header;

    /// Header row above the viewport, scroll ranges after the contents.
    void UpdateGeometry();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    TListView* m_list;
    bool m_pending = false; ///< laid out when next shown
};
