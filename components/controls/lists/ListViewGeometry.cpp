/*
 * Turns sizes, settings and group data into the rectangles of a list view's rows and group parts,
 * and into the order in which items appear. Nothing is kept between calls: the two height
 * functions give values a caller can put into the layout input, and the layout then runs one
 * cursor down the content, moving it past each part it places. Display order is worked out
 * separately, but walks groups and items in the same sequence as the layout, so the two agree as
 * long as they get the same data.
 */
#include "ListViewGeometry.h"

#include <algorithm>

namespace ListViewGeometry {

int RowHeight(int textHeight, int imageHeight)
{
    // Without pictures the second term is 0 and the text decides. A text height of 13 gives 17,
    // and so does a picture height of 16; a picture of 20 raises the row to 21.
    return std::max(textHeight + 4, imageHeight > 0 ? imageHeight + 1 : 0);
}

int GroupHeaderHeight(int boldTextHeight)
{
    return boldTextHeight + 2;
}

std::vector<int> ShownOrder(bool groupView, const std::vector<int>& itemGroups,
                            const std::vector<TListGroupData>& groups)
{
    const int count = int(itemGroups.size());
    std::vector<int> order;
    if (!groupView) {
        for (int i = 0; i < count; ++i)
            order.push_back(i);
        return order;
    }
    // Groups set the outer order and item indexes the inner one. An item whose group is not in the
    // list is left out. With items in groups 2, 1, 2 and groups listed as 1, 2, the order is 1, 0,
    // 2.
    for (const TListGroupData& g : groups) {
        if (g.State.Contains(lgsHidden) || g.State.Contains(lgsCollapsed))
            continue;
        for (int i = 0; i < count; ++i)
            if (itemGroups[size_t(i)] == g.GroupID)
                order.push_back(i);
    }
    return order;
}

TLayout Layout(const TLayoutInput& in)
{
    TLayout out;
    const int count = int(in.ItemGroups.size());
    // Every item starts with a null rectangle, which is what remains for one in a hidden,
    // collapsed or unlisted group. Rows stay indexed by item, not by display position.
    out.Rows.resize(size_t(count));
    const int columns = in.ColumnsWidth;
    // Group parts stretch over the view when the columns are narrower, while rows and the content
    // size keep to the columns' width.
    const int width = std::max(columns, in.ViewWidth);
    int y = 0;
    // Places the items the predicate accepts, in index order, and moves the shared cursor y down
    // by a row for each.
    auto placeItems = [&](auto belongs) {
        for (int i = 0; i < count; ++i) {
            if (!belongs(in.ItemGroups[size_t(i)]))
                continue;
            out.Rows[size_t(i)] = QRect(0, y, columns, in.RowHeight);
            y += in.RowHeight;
        }
    };
    if (!in.GroupView) {
        placeItems([](int) { return true; });
        out.Content = QSize(columns, y);
        return out;
    }

    const int line = in.LineHeight;
    for (const TListGroupData& g : in.Groups) {
        if (g.State.Contains(lgsHidden))
            continue;
        TGroupArea a;
        a.GroupID = g.GroupID;
        const int top = y;
        // The test looks at groups already placed, so hidden groups ahead of the first shown one
        // do not turn its padding into a gap.
        y += out.Groups.empty() ? GroupPadding : GroupGap;
        if (!g.State.Contains(lgsNoHeader)) {
            // An index out of range or an invalid picture size gives an invalid QSize, and the
            // text then takes over that side.
            auto picture = [&](int index) {
                return in.GroupImage.isValid() && index >= 0 && index < in.GroupImageCount ? in.GroupImage : QSize();
            };
            const QSize title = picture(g.TitleImage);
            const QSize extended = picture(g.ExtendedImage);
            if (title.isValid())
                a.Image = QRect(QPoint(GroupPadding, y), title);
            if (extended.isValid())
                a.ExtendedImage = QRect(QPoint(width - GroupPadding - extended.width(), y), extended);
            // QRect::right() is the last pixel inside, hence the 1. A 32-pixel picture starting at
            // 6 has its right at 37, so the text starts at 44.
            const int left = title.isValid() ? a.Image.right() + 1 + GroupPadding : GroupPadding;
            const int right = extended.isValid() ? a.ExtendedImage.left() - GroupPadding : width - GroupPadding;
            int lineTop = y;
            // An empty text gives an empty rectangle and takes no line, so the texts below it move
            // up.
            auto nextLine = [&](const QString& text, int height) {
                if (text.isEmpty())
                    return QRect();
                const QRect r(left, lineTop, std::max(0, right - left), height);
                lineTop += height;
                return r;
            };
            a.Header = QRect(left, lineTop, std::max(0, right - left), in.HeaderHeight);
            lineTop += in.HeaderHeight;
            a.Subtitle = nextLine(g.Subtitle, line);
            a.TopDescription = nextLine(g.TopDescription, line);
            a.BottomDescription = nextLine(g.BottomDescription, line);
            // The header ends below the tallest of text and pictures. From y = 6, a 15-pixel title
            // and a 13-pixel subtitle reach 34, but a 32-pixel picture reaches 38, so y becomes
            // 42. A missing picture has height -1 and cannot win.
            y = std::max({lineTop, y + title.height(), y + extended.height()}) + 4;
        }
        if (!g.State.Contains(lgsCollapsed)) {
            placeItems([&](int group) { return group == g.GroupID; });
            if (!g.Footer.isEmpty()) {
                a.Footer = QRect(GroupPadding, y + 2, std::max(0, width - 2 * GroupPadding), line);
                y = a.Footer.bottom() + 1 + 2;
            }
        }
        // The area includes the space above the group, so consecutive areas touch without gaps.
        a.Area = QRect(0, top, width, y - top);
        out.Groups.push_back(a);
    }
    out.Content = QSize(columns, y);
    return out;
}

} // namespace ListViewGeometry
