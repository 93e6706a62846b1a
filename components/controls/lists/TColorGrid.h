#pragma once

#include "core/TWinControl.h"

#include <array>

/// Layout of the 16 cells: columns × rows.
enum TGridOrdering { go16x1,
                     go8x2,
                     go4x4,
                     go2x8,
                     go1x16 };
SHOWCASE_ENUM_TRAITS(TGridOrdering)

/// One colour of the grid, with the name a screen reader speaks.
struct TColorGridEntry {
    TColor Color;
    const char* Name;
};

/// The 16 colours of the desktop's default palette (its entries 0 to 7 and 12 to 19),
/// in cell order. Plain RGB values, never system colours.
inline constexpr std::array<TColorGridEntry, 16> ColorGridPalette{{
    {clBlack, "Black"},     //  0: 00 00 00
    {clMaroon, "Maroon"},   //  1: 80 00 00
    {clGreen, "Green"},     //  2: 00 80 00
    {clOlive, "Olive"},     //  3: 80 80 00
    {clNavy, "Navy"},       //  4: 00 00 80
    {clPurple, "Purple"},   //  5: 80 00 80
    {clTeal, "Teal"},       //  6: 00 80 80
    {clSilver, "Silver"},   //  7: C0 C0 C0
    {clGray, "Gray"},       //  8: 80 80 80
    {clRed, "Red"},         //  9: FF 00 00
    {clLime, "Lime"},       // 10: 00 FF 00
    {clYellow, "Yellow"},   // 11: FF FF 00
    {clBlue, "Blue"},       // 12: 00 00 FF
    {clFuchsia, "Fuchsia"}, // 13: FF 00 FF
    {clAqua, "Aqua"},       // 14: 00 FF FF
    {clWhite, "White"},     // 15: FF FF FF
}};

/// Sixteen colour cells from which the left mouse button picks a foreground colour
/// and the right button a background colour, each marked in its cell ("FG", "BG",
/// or "FB" where they meet). Used with the mouse alone: not a tab stop, and a click
/// does not focus it.
class TColorGrid : public TCustomControl {
    T_CLASS
public:
    static constexpr int CellCount = int(ColorGridPalette.size());

    explicit TColorGrid(TComponent* owner);

    TGridOrdering GridOrdering() const { return m_gridOrdering; }
    /// Also cuts the present size down to whole cells of the new layout.
    void SetGridOrdering(TGridOrdering v);

    int ForegroundIndex() const { return m_foregroundIndex; }
    /// Values outside 0 to 15 are clamped into that range; ignored while the
    /// foreground is disabled. A new value repaints and fires OnChange.
    void SetForegroundIndex(int v);
    int BackgroundIndex() const { return m_backgroundIndex; }
    /// Values outside 0 to 15 are clamped into that range; ignored while the
    /// background is disabled. A new value repaints and fires OnChange.
    void SetBackgroundIndex(int v);

    bool ForegroundEnabled() const { return m_foregroundEnabled; }
    void SetForegroundEnabled(bool v);
    /// Disabling keeps the index but hides its mark and ignores right-button picks.
    bool BackgroundEnabled() const { return m_backgroundEnabled; }
    void SetBackgroundEnabled(bool v);
    /// A click with the button of a disabled colour first enables that colour.
    bool ClickEnablesColor() const { return m_clickEnablesColor; }
    void SetClickEnablesColor(bool v) { m_clickEnablesColor = v; }
    /// Cells as sunken squares in a button-face frame; False draws them flat.
    bool Ctl3D() const { return m_ctl3D; }
    void SetCtl3D(bool v);

    /// RGB colour of the cell at ForegroundIndex / BackgroundIndex.
    TColor ForegroundCellColor() const { return ColorGridPalette[size_t(m_foregroundIndex)].Color; }
    TColor BackgroundCellColor() const { return ColorGridPalette[size_t(m_backgroundIndex)].Color; }

    /// Fired each time ForegroundIndex or BackgroundIndex takes a new value.
    TNotifyEvent OnChange;
    /// Fired when a pick is finished (at the button's release).
    TNotifyEvent OnClick;

    /// What a click on `cell` does, as if pressed and released over it: with the left
    /// button (`background` False) or the right one. For assistive technologies.
    void ClickCell(int cell, bool background);

    /// Sizes are cut down to whole cells of the present layout.
    void SetBounds(int left, int top, int width, int height) override;

    /// The colour of a mark on `cellColor`: each channel of 128 or more gives 0, a lower one 255.
    static TColor MarkColor(TColor cellColor);
    /// The mark written in cell `index` ("FG", "BG", "FB" or empty).
    static QString CellMark(int index, int foregroundIndex, int backgroundIndex, bool foregroundEnabled,
                            bool backgroundEnabled);

    // Where the cells are now (ColorGridGeometry.h).
    QRect CellRect(int index) const;
    int CellAt(QPoint point) const;
    QString CellMark(int index) const
    {
        return CellMark(index, m_foregroundIndex, m_backgroundIndex, m_foregroundEnabled, m_backgroundEnabled);
    }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    /// Left (`background` False) or right button pressed on, or dragged to, `cell`.
    void Pick(int cell, bool background, bool mayEnable);
    void IndexChanged(int oldIndex, int newIndex);

    TGridOrdering m_gridOrdering = go4x4;
    int m_foregroundIndex = 0;
    int m_backgroundIndex = 0;
    bool m_foregroundEnabled = true;
    bool m_backgroundEnabled = true;
    bool m_clickEnablesColor = false;
    bool m_ctl3D = true;
    /// The button whose drag is under way, or NoButton.
    Qt::MouseButton m_dragButton = Qt::NoButton;
};
