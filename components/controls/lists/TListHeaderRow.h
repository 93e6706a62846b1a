#pragma once

#include <QHeaderView>

#include <functional>

/// The header row of a list view: column captions that act as buttons (shown pressed
/// while held, in every style) and dividers the user drags; tells the list when a
/// press ends, so that the list can apply the column limits.
class TListHeaderRow : public QHeaderView {
public:
    TListHeaderRow(QWidget* parent, std::function<void()> released);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    /// Within the grip of a divider, where a press starts a drag instead of a click.
    bool OnDivider(int x) const;

    std::function<void()> m_released;
    int m_pressed = -1;
};
