#pragma once

#include "controls/common/TPanel.h"

#include <memory>
#include <unordered_map>
#include <vector>

struct TComponentNode;

/// Where the controls of one load lie, by parent and from the left, taken when the
/// first box inside each parent is fitted: a box then finds the next on its row among
/// those that start within its width, not among all its siblings.
class TPlaceholderRows {
public:
    /// `width`, or less to stop short of the first control of `parent` to the right of
    /// `left` that overlaps the rows from `top` to `bottom`.
    int Fit(const TWinControl& parent, int left, int top, int bottom, int width);

private:
    struct TPlace {
        int Left, Top, Bottom;
    };
    std::unordered_map<const TWinControl*, std::vector<TPlace>> m_places;
};

/// Takes the place of a record whose class the component layer lacks: a framed box at
/// the record's place that names the record and its class, and holds its children, so
/// that a window written for a larger component set is still recognisable.
class TPlaceholder : public TPanel {
public:
    /// `record` says which of its place and size the definition gives; `rows` is shared
    /// by the boxes of one load.
    TPlaceholder(TComponent* owner, const TComponentNode& record, std::shared_ptr<TPlaceholderRows> rows);
    QString RecordClass() const { return m_class; }

    /// "Name: Class" on one line where it fits, or where the box has room for one line
    /// only; the name over the class otherwise.
    QStringList TextLines() const;
    /// Large enough for the name over the class: the size of a record that gives none.
    QSize FittingSize() const;

    static QColor FrameColor() { return {0x7A, 0x86, 0x9A}; }
    static QColor FillColor() { return {0xEC, 0xEF, 0xF4}; }
    static QColor TextColor() { return {0x3A, 0x44, 0x55}; }

    /// A dimension the record does not give is fitted to the text, short of the next box
    /// on its row and of its parent's bottom. A record that gives
    /// no place, inside a placeholder that gives no size (an action in an action list),
    /// has nothing to show, and hides. A record that gives no alignment but lies along
    /// one edge of its parent over its whole length is aligned to that edge: the classes
    /// stood for (tool bars, status bars) are often aligned by default, and a definition
    /// leaves a default out.
    void Loaded() override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    enum TGiven { GivenLeft = 1,
                  GivenTop = 2,
                  GivenWidth = 4,
                  GivenHeight = 8,
                  GivenAlign = 16 };
    bool Given(int g) const { return (m_given & g) == g; }
    /// The edge it lies along over its parent's whole width or height, or alNone.
    TAlign EdgeAlong() const;
    QRect TextRect() const;
    QString m_class;
    int m_given = 0;
    std::shared_ptr<TPlaceholderRows> m_rows;
};
