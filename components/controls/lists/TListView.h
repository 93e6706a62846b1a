#pragma once

#include "ListViewGeometry.h"
#include "TListColumn.h"
#include "TListGroup.h"
#include "TListItem.h"
#include "core/TWinControl.h"

#include <QRect>

#include <functional>
#include <memory>
#include <vector>

class QHeaderView;
class QPainter;
class QStandardItemModel;
class TImageList;
class TListViewArea;

enum TViewStyle { vsIcon,
                  vsSmallIcon,
                  vsList,
                  vsReport };
enum TSortType { stNone,
                 stData,
                 stText,
                 stBoth };
SHOWCASE_ENUM_TRAITS(TViewStyle)
SHOWCASE_ENUM_TRAITS(TSortType)

using TLVColumnClickEvent = std::function<void(TObject* Sender, TListColumn* Column)>;

/// A list in the report style: a header row of column captions above one row per
/// item, or, with `GroupView`, the items under the header areas of their groups. A
/// group is shown even when no item names it, so that its header, title image,
/// descriptions and footer are seen. Items of no group are not shown in the group view.
///
/// Column widths keep their limits: on writes, when the user releases a divider after
/// dragging it, and when a double click on a divider fits the column to its caption and
/// contents. The list sorts nothing by itself; a caption click only raises `OnColumnClick`.
/// Only the report style is drawn; the other `ViewStyle` values are kept and shown as it.
class TListView : public TCustomControl {
    Q_OBJECT
    T_CLASS
public:
    explicit TListView(TComponent* owner);
    ~TListView() override;

    TListColumns* Columns() const { return m_columns.get(); }
    TListGroups* Groups() const { return m_groups.get(); }
    TListItems* Items() const { return m_items.get(); }

    TViewStyle ViewStyle() const { return m_viewStyle; }
    void SetViewStyle(TViewStyle v);
    /// Shows the items group by group; without it the groups are not shown.
    bool GroupView() const { return m_groupView; }
    void SetGroupView(bool v);
    TImageList* SmallImages() const { return m_smallImages; }
    void SetSmallImages(TImageList* v);
    /// The pictures that a group's `TitleImage` and `ExtendedImage` index.
    TImageList* GroupHeaderImages() const { return m_groupHeaderImages; }
    void SetGroupHeaderImages(TImageList* v);
    bool ShowColumnHeaders() const { return m_showColumnHeaders; }
    void SetShowColumnHeaders(bool v);
    /// The captions act as buttons: pressed while held, `OnColumnClick` on a click.
    bool ColumnClick() const { return m_columnClick; }
    void SetColumnClick(bool v);
    /// Kept only: the list never sorts its items by itself.
    TSortType SortType() const { return m_sortType; }
    void SetSortType(TSortType v) { m_sortType = v; }
    /// True lets the user reorder the columns by dragging their captions.
    bool FullDrag() const { return m_fullDrag; }
    void SetFullDrag(bool v);
    /// `bsSingle` (or any value but `bsNone`): a sunken border 2 pixels wide.
    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle v);
    /// Shows the selection only while the list has the focus.
    bool HideSelection() const { return m_hideSelection; }
    void SetHideSelection(bool v);
    /// The whole row shows the selection, not only the first cell.
    bool RowSelect() const { return m_rowSelect; }
    void SetRowSelect(bool v);
    bool GridLines() const { return m_gridLines; }
    void SetGridLines(bool v);
    // Kept for the definition; the list edits no captions, selects one item at a
    // time, shows no check boxes and tracks no hovering.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool v) { m_readOnly = v; }
    bool MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(bool v) { m_multiSelect = v; }
    bool Checkboxes() const { return m_checkboxes; }
    void SetCheckboxes(bool v) { m_checkboxes = v; }
    bool HotTrack() const { return m_hotTrack; }
    void SetHotTrack(bool v) { m_hotTrack = v; }

    TListItem* Selected() const { return m_selected; }
    void SetSelected(TListItem* item);

    TLVColumnClickEvent OnColumnClick;

    /// The groups as last handed to the list: when loading ends and after each change.
    const std::vector<TListGroupData>& ShownGroups() const { return m_shownGroups; }

    // Geometry, in the coordinates of the list area below the header row (scrolled).
    using TGroupArea = ListViewGeometry::TGroupArea;
    /// One per shown group, in order; empty without `GroupView`. Empty rectangles
    /// for the parts a group does not show.
    std::vector<TGroupArea> GroupAreas() const;
    /// The row of item `index`; empty when the item is not shown.
    QRect ItemRect(int index) const;
    /// The cell of item `index` in column `column`.
    QRect CellRect(int index, int column) const;
    int RowHeight() const;
    /// The header row and the area of the rows (for input and pictures).
    QHeaderView* HeaderRow() const;
    QWidget* ListArea() const;
    /// The item whose row holds `point` of the list area, or nullptr.
    TListItem* ItemAt(QPoint point) const;

    /// The width that fits column `column` to its contents, and to its caption as well
    /// when `withCaption`.
    int FitWidth(int column, bool withCaption) const;

    // Told by the columns, groups and items.
    void ColumnsChanged();
    void GroupsChanged();
    void ItemsChanged();

    void Loaded() override;
    void Notification(TComponent* component) override;
    /// The column widths and their limits are sizes of the definition.
    void ScaleDefinedSizes(double factor) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void Resized() override;
    void FontChanged() override;
    void ColorChanged() override;

private:
    friend class TListViewArea;
    /// The header row and the rows' area, made when first wanted.
    TListViewArea* Area() const;
    void MakeArea();
    /// Repaints the rows, if they were ever made.
    void UpdateArea();
    ListViewGeometry::TLayout ComputeLayout() const;
    /// The group each item names, by item index.
    std::vector<int> ItemGroups() const;
    int ContentWidth() const;
    /// Hands every group to the list again (not while loading).
    void HandGroups();
    bool TakeGroups(); ///< true when the groups shown changed
    /// Brings the header row in line with the columns.
    void SyncHeader();
    /// Width left to share among the auto-sized columns, given to each of them; true
    /// when one changed.
    bool SizeAutoColumns();
    void LayoutChanged();
    void PlaceArea();
    /// Applies the limits to every column whose divider the user moved.
    void HeaderResizeDone();
    void HeaderDividerDoubleClicked(int column);
    void PaintArea(QPainter& p, const QRect& exposed) const;
    void PaintGroup(QPainter& p, const TGroupArea& area, const TListGroupData& group) const;
    void PaintItem(QPainter& p, int index, const QRect& row) const;
    bool SelectionShown() const;
    /// Shown items in display order.
    std::vector<int> ShownOrder() const;
    QPoint ScrollOffset() const;
    void NotifyStructure();

    std::unique_ptr<TListColumns> m_columns;
    std::unique_ptr<TListGroups> m_groups;
    std::unique_ptr<TListItems> m_items;
    std::vector<TListGroupData> m_shownGroups;
    TListViewArea* m_area = nullptr;
    QStandardItemModel* m_headerModel = nullptr;
    bool m_syncing = false;

    TViewStyle m_viewStyle = vsIcon;
    bool m_groupView = false;
    TImageList* m_smallImages = nullptr;
    TImageList* m_groupHeaderImages = nullptr;
    bool m_showColumnHeaders = true;
    bool m_columnClick = true;
    TSortType m_sortType = stNone;
    bool m_fullDrag = false;
    TFormBorderStyle m_borderStyle = bsSingle;
    bool m_hideSelection = true;
    bool m_rowSelect = false;
    bool m_gridLines = false;
    bool m_readOnly = false;
    bool m_multiSelect = false;
    bool m_checkboxes = false;
    bool m_hotTrack = false;
    TListItem* m_selected = nullptr;
};
