#pragma once

#include "TListGroup.h"

#include <QRect>
#include <QSize>

#include <vector>

/// Geometry of a report-style list view, as pure functions of the sizes and settings
/// involved. The painting, the input and the accessible parts walk these; the tests
/// check them as numbers and sample pixels at them.
namespace ListViewGeometry {

/// Space around a group's header area and its pictures.
inline constexpr int GroupPadding = 6;
/// Space above every group but the first.
inline constexpr int GroupGap = 10;
/// Space between a cell's edges and its text.
inline constexpr int CellPadding = 6;

/// The parts of one shown group, in the coordinates of the rows' content. Empty
/// rectangles for the parts the group does not show.
struct TGroupArea {
    int GroupID = 0;
    QRect Area, Image, ExtendedImage, Header, Subtitle, TopDescription, BottomDescription, Footer;
};

/// What a list's layout rests on.
struct TLayoutInput {
    int ColumnsWidth = 0; ///< all columns together
    int ViewWidth = 0;    ///< the visible width of the rows
    int RowHeight = 0;
    int LineHeight = 0;   ///< a subtitle, description or footer line
    int HeaderHeight = 0; ///< a group's title line
    bool GroupView = false;
    std::vector<int> ItemGroups;        ///< the group each item names, by item index
    std::vector<TListGroupData> Groups; ///< in the order handed to the list
    QSize GroupImage;                   ///< a picture of the group header images; invalid for none
    int GroupImageCount = 0;
};

struct TLayout {
    std::vector<TGroupArea> Groups; ///< one per shown group, in order
    std::vector<QRect> Rows;        ///< per item; empty for an item not shown
    QSize Content;
};

/// A row holds a line of text with 2 pixels above and below, or a small picture and
/// one pixel (`imageHeight` 0: no pictures).
int RowHeight(int textHeight, int imageHeight);
/// The title line of a group: the bold face's line and 2 pixels.
int GroupHeaderHeight(int boldTextHeight);
/// Rows from the top, one per item; with `GroupView` each shown group's header area,
/// its items (unless collapsed) and its footer. Hidden groups take no room.
TLayout Layout(const TLayoutInput& in);
/// The shown items in display order: all of them, or group by group in the group view,
/// leaving out hidden and collapsed groups.
std::vector<int> ShownOrder(bool groupView, const std::vector<int>& itemGroups,
                            const std::vector<TListGroupData>& groups);

} // namespace ListViewGeometry
