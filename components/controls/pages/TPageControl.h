#pragma once

#include "core/TWinControl.h"

class QTabBar;
class TPageControl;

/// A page of a page control: a container that fills the display area; only the
/// active page is visible.
class TTabSheet : public TCustomControl {
    T_CLASS
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;

    TPageControl* PageControl() const { return m_pageControl; }
    /// Index among the pages, -1 when the page belongs to none.
    int PageIndex() const;
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int v) { m_imageIndex = v; }
    /// A page lives in a page control only: any other parent is refused.
    void SetParent(TWinControl* parent) override;

protected:
    void TextChanged() override;

private:
    friend class TPageControl;
    TPageControl* m_pageControl = nullptr;
    int m_imageIndex = -1;
};

/// A row of tabs above a display area that shows the active page. Ctrl+Tab and
/// Ctrl+Shift+Tab turn the pages, wrapping around.
class TPageControl : public TCustomControl {
    T_CLASS
public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;

    int PageCount() const { return int(m_pages.size()); }
    TTabSheet* Pages(int index) const { return m_pages.at(size_t(index)); }
    TTabSheet* ActivePage() const { return m_active; }
    /// Shows `page` and hides the one shown before; nullptr (or a page of another
    /// control) leaves no page active.
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    /// An index outside 0 to PageCount() - 1 leaves no page active.
    void SetActivePageIndex(int index);
    /// Next (or previous) page, wrapping around.
    void SelectNextPage(bool forward);

    QTabBar* TabBar() const { return m_tabBar; }
    QRect ContentRect() const override;
    QWidget* FocusTarget() const override;
    void InsertChild(TComponent* child) override;
    /// Holds pages only.
    void ValidateInsert(TControl* child) const override;
    void Loaded() override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void FontChanged() override;

private:
    friend class TTabSheet;
    void RemovePage(TTabSheet* page);
    void UpdateTabText(TTabSheet* page);
    void LayoutTabBar();
    std::vector<TTabSheet*> m_pages;
    TTabSheet* m_active = nullptr;
    QTabBar* m_tabBar = nullptr;
    QSize m_tabRowSize; ///< the tab row's size as last laid out
    bool m_syncing = false;
};
