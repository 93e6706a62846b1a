#pragma once

#include "controls/common/TGroupBox.h"
#include "core/TStrings.h"

class QRadioButton;

/// A group box with one option button per string of `Items`, at most one of them
/// selected. Only the selected button is a tab stop (the first while none is); the
/// arrow keys move the selection, wrapping around. `OnClick` fires after `ItemIndex`
/// took a new value, chosen by the user or written by code; never while loading.
class TRadioGroup : public TGroupBox {
    T_CLASS
public:
    explicit TRadioGroup(TComponent* owner);
    ~TRadioGroup() override;

    TStrings* Items() const { return m_items.get(); }
    /// The selected item, -1 for none. A write below -1 stores -1, one past the
    /// items the last index. While loading the value is kept as written, so that it
    /// may come before the items; the button is selected once they exist.
    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int v);
    /// Number of columns, 1 to 16 (values outside are brought inside).
    int Columns() const { return m_columns; }
    void SetColumns(int v);

    /// One button per item. The buttons are made when the group is first shown, or
    /// asked for here: a group on a page never shown costs no widgets.
    int ButtonCount() const { return m_items->Count(); }
    QRadioButton* Buttons(int index) const;

    /// The area the buttons are laid in, below the caption.
    QRect ButtonsRect() const;
    /// Cell of item `index` of `count` in `columns` columns of equal cells filling
    /// `area`, column by column (the first column top to bottom, then the next).
    static QRect CellRect(QRect area, int count, int columns, int index);
    /// The button of item `index`: its cell, widened over the empty cells to its
    /// right (up to the area's end) so that a long caption in the last item of a
    /// row is not cut; the part past the caption takes no clicks.
    static QRect ButtonRect(QRect area, int count, int columns, int index);

    void CollectTabOrder(std::vector<TTabPlace>& out) const override;
    void Loaded() override;

    TNotifyEvent OnClick;

protected:
    void FontChanged() override;
    void Resized() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ItemsChanged();
    void MakeButtons() const;
    /// One button per item, each with its item's caption.
    void SyncButtonWidgets();
    void ArrangeButtons();
    /// Shows `m_itemIndex` as the one checked button.
    void SyncButtons();
    std::unique_ptr<TStrings> m_items;
    std::vector<QRadioButton*> m_buttons;
    bool m_buttonsMade = false;
    int m_itemIndex = -1;
    int m_columns = 1;
};
