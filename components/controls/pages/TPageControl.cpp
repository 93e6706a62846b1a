#include "TPageControl.h"
#include "core/Published.h"
#include "core/TFont.h"
#include "graphics/Bands.h"
#include <QCoreApplication>

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTabBar>

#include <cmath>
#include <map>

namespace {

/// The row of tabs, as high as the platform's: 20 pixels for the window's default
/// 8-point face. Its height keeps that proportion to the line of the face it shows, as
/// measured in the installed faces, which is how the window scales: the row grows with
/// the text as the pages do. The style's own row is taller and shortens every page.
class TTabRow final : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override { return WithRowHeight(QTabBar::tabSizeHint(index)); }
    QSize minimumTabSizeHint(int index) const override { return WithRowHeight(QTabBar::minimumTabSizeHint(index)); }

    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::FontChange)
            m_rowHeight = -1;
        QTabBar::changeEvent(e);
    }

    // Focus shows on the current tab alone: repainting the whole row, as Qt does, would
    // shape and draw every caption again each time the window gains the focus.
    void focusInEvent(QFocusEvent*) override { FocusChanged(); }
    void focusOutEvent(QFocusEvent*) override { FocusChanged(); }

private:
    QSize WithRowHeight(QSize size) const
    {
        // Asked for every tab at each layout of the row: measured once per font.
        if (m_rowHeight < 0) {
            const int line = QFontMetrics(font()).height();
            const int defaultLine = QFontMetrics(TFont().ToQFont()).height();
            m_rowHeight = defaultLine > 0 ? int(std::lround(20.0 * line / defaultLine)) : 0;
        }
        if (m_rowHeight > 0)
            size.setHeight(m_rowHeight);
        return size;
    }

    void paintEvent(QPaintEvent* e) override
    {
        m_painted = true;
        if (currentIndex() < 0 || e->region().intersects(tabRect(currentIndex())))
            m_focusShown = FocusShows();
        m_exposed = &e->region();
        QTabBar::paintEvent(e);
        m_exposed = nullptr;
        m_shownOptions.clear();
    }

    void initStyleOption(QStyleOptionTab* option, int index) const override
    {
        if (!m_exposed) {
            QTabBar::initStyleOption(option, index);
            return;
        }
        // A paint asks for the current tab's option three times, and each time Qt
        // measures its caption again to elide it; nothing changes while it paints.
        if (const auto kept = m_shownOptions.find(index); kept != m_shownOptions.end()) {
            *option = kept->second;
        } else {
            QTabBar::initStyleOption(option, index);
            m_shownOptions.emplace(index, *option);
        }
        // Qt draws every tab of the row at each paint, whatever part of it is exposed. A
        // tab that cannot reach that part is put out of the row, where Qt skips it (or,
        // the current tab, draws it out of sight).
        const int overlap = std::max(0, style()->pixelMetric(QStyle::PM_TabBarTabOverlap, nullptr, this));
        if (!m_exposed->intersects(option->rect.adjusted(-overlap, 0, overlap, 0)))
            option->rect.moveRight(-width() - overlap - 1);
    }

    /// Whether the current tab draws the focus now. Fusion marks it only once the
    /// keyboard has moved the focus in the window; other styles may mark it always.
    bool FocusShows() const
    {
        return hasFocus() && (window()->testAttribute(Qt::WA_KeyboardFocusChange) || style()->name() != QLatin1String("fusion"));
    }

    void FocusChanged()
    {
        // The window gaining or losing the focus repaints nothing that would look the
        // same: in the commonest case, its activation at start, that is the whole cost.
        if (m_painted && !m_focusShown && !FocusShows())
            return;
        UpdateCurrentTab();
    }

    void UpdateCurrentTab()
    {
        // Before the first paint the whole row is to be painted anyway, and placing the
        // tabs now would only be done again.
        if (!m_painted)
            update();
        else if (currentIndex() >= 0)
            update(tabRect(currentIndex()));
    }

    mutable int m_rowHeight = -1;
    bool m_painted = false;
    bool m_focusShown = false;                             ///< as the current tab was last painted
    const QRegion* m_exposed = nullptr;                    ///< while painting: the part being painted
    mutable std::map<int, QStyleOptionTab> m_shownOptions; ///< while painting: by tab
};

} // namespace

const TClassInfo& TTabSheet::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TTabSheet>("TTabSheet", &TWinControl::StaticClass())
                                       .Prop("Caption", &TTabSheet::Caption, &TTabSheet::SetCaption)
                                       .Prop("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex)
                                       .Creatable()
                                       .Build();
    return info;
}

TTabSheet::TTabSheet(TComponent* owner)
    : TCustomControl(owner)
{
    m_acceptsControls = true;
    SetAlign(alClient);
    SetParentColor(true);
}

TTabSheet::~TTabSheet()
{
    // The page control holds plain pointers in m_pages and m_active; both must be dropped before
    // the page is gone.
    if (m_pageControl)
        m_pageControl->RemovePage(this);
}

void TTabSheet::SetParent(TWinControl* parent)
{
    // Checked before the base class acts, so a refused parent leaves the page where it was. Null
    // passes, which lets a page be detached.
    if (parent && !dynamic_cast<TPageControl*>(parent))
        throw EInvalidOperation(QStringLiteral("TabSheet must have a PageControl as its parent"));
    TWinControl::SetParent(parent);
}

int TTabSheet::PageIndex() const
{
    if (!m_pageControl)
        return -1;
    // m_pageControl is set only together with an entry in m_pages, so the search finds the page.
    const auto& pages = m_pageControl->m_pages;
    return int(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::TextChanged()
{
    if (m_pageControl)
        m_pageControl->UpdateTabText(this);
}

const TClassInfo& TPageControl::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TPageControl>("TPageControl", &TWinControl::StaticClass())
                                       .Prop("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage)
                                       .Creatable()
                                       .Build();
    return info;
}

TPageControl::TPageControl(TComponent* owner)
    : TCustomControl(owner), m_tabBar(new TTabRow(this))
{
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
    SetParentColor(true);
    m_tabBar->setDrawBase(false);
    m_tabBar->setUsesScrollButtons(true);
    m_tabBar->setExpanding(false);
    // A click on a tab gives the page control the focus, as on every desktop, so that
    // Ctrl+Tab and the arrow keys go on from there.
    m_tabBar->setFocusPolicy(Qt::StrongFocus);
    m_tabBar->setAccessibleName(QCoreApplication::translate("TPageControl", "Pages"));
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_syncing)
            SetActivePageIndex(index);
    });
}

TPageControl::~TPageControl()
{
    // Pages destroyed here call RemovePage from their destructors, so this must run while m_pages
    // and the tab bar still exist. Pages that outlive the control then lose their back pointer, or
    // their own destructors would call into a dead object.
    DestroyComponents();
    for (TTabSheet* page : m_pages)
        page->m_pageControl = nullptr;
}

void TPageControl::InsertChild(TComponent* child)
{
    auto* page = dynamic_cast<TTabSheet*>(child);
    if (!page) {
        TWinControl::InsertChild(child);
        return;
    }
    // The back pointer and the list entry are made together, before SetParent, so PageIndex
    // already gives the right answer to whatever the new parent sets off.
    page->m_pageControl = this;
    m_pages.push_back(page);
    page->SetParent(this);
    // A new page stays hidden until SetActivePage shows it. The QWidget:: prefix bypasses any
    // override of setVisible.
    page->QWidget::setVisible(false);
    // QTabBar makes the first tab it gets current and signals that; without the flag, adding a
    // page would activate it.
    m_syncing = true;
    m_tabBar->addTab(page->Caption());
    m_tabBar->setCurrentIndex(ActivePageIndex());
    m_syncing = false;
    if (!Loading())
        LayoutTabBar();
}

void TPageControl::ValidateInsert(TControl* child) const
{
    if (!dynamic_cast<TTabSheet*>(child))
        throw EInvalidOperation(QStringLiteral("Only TabSheets can be inserted into a PageControl"));
}

void TPageControl::Loaded()
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        m_tabBar->setTabText(int(i), m_pages[i]->Caption());
    // Measured once all the texts are in place, and before the base class runs, so that
    // ContentRect has the row's real height from here on.
    LayoutTabBar();
    TWinControl::Loaded();
}

void TPageControl::RemovePage(TTabSheet* page)
{
    // Read first: PageIndex needs both the back pointer and the list entry, which are cleared
    // below.
    const int index = page->PageIndex();
    if (index < 0)
        return;
    if (m_active == page)
        m_active = nullptr;
    m_pages.erase(m_pages.begin() + index);
    page->m_pageControl = nullptr;
    // Removing the current tab makes the bar choose another and signal it. The flag holds that
    // back, so removing the active page leaves ActivePage null instead of turning to a neighbour.
    m_syncing = true;
    m_tabBar->removeTab(index);
    m_syncing = false;
}

void TPageControl::UpdateTabText(TTabSheet* page)
{
    // While a definition is read, Loaded gives the tabs their texts at once: Qt lays
    // out every tab at each insertion, and measuring the texts is most of it.
    if (Loading())
        return;
    const int index = page->PageIndex();
    if (index >= 0)
        m_tabBar->setTabText(index, page->Caption());
    if (!Loading())
        LayoutTabBar();
}

int TPageControl::ActivePageIndex() const
{
    return m_active ? m_active->PageIndex() : -1;
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    if (page && page->m_pageControl != this)
        page = nullptr;
    if (page == m_active)
        return;
    TTabSheet* old = m_active;
    m_active = page;
    if (page) {
        // The new page is shown before the old one is hidden, so a switch between two pages never
        // passes through an empty display area.
        page->QWidget::setVisible(true);
        page->raise();
    }
    if (old)
        old->QWidget::setVisible(false);
    const int oldIndex = m_tabBar->currentIndex();
    m_syncing = true;
    m_tabBar->setCurrentIndex(page ? page->PageIndex() : -1);
    m_syncing = false;
    // Tells assistive technologies that the selected state changed on the tab left and on the tab
    // entered; the child number is the tab's index in the bar. An index of -1 means there is no
    // such tab.
    if (QAccessible::isActive())
        for (int tab : {oldIndex, m_tabBar->currentIndex()}) {
            if (tab < 0)
                continue;
            QAccessible::State changed;
            changed.selected = true;
            QAccessibleStateChangeEvent event(m_tabBar, changed);
            event.setChild(tab);
            QAccessible::updateAccessibility(&event);
        }
    Realign();
}

void TPageControl::SetActivePageIndex(int index)
{
    SetActivePage(index >= 0 && index < PageCount() ? m_pages[size_t(index)] : nullptr);
}

void TPageControl::SelectNextPage(bool forward)
{
    const int n = PageCount();
    if (n == 0)
        return;
    const int at = ActivePageIndex();
    // Adding n before the second remainder keeps the result from going negative: with 3 pages,
    // going back from page 0 gives (-1 % 3 + 3) % 3 = 2. With no active page, either direction
    // starts at page 0.
    SetActivePageIndex(at < 0 ? 0 : ((at + (forward ? 1 : -1)) % n + n) % n);
}

QWidget* TPageControl::FocusTarget() const
{
    // The bar takes the keyboard and handles the arrow keys itself; keys it ignores, Ctrl+Tab
    // among them, pass on to its parent's keyPressEvent.
    return m_tabBar;
}

void TPageControl::LayoutTabBar()
{
    // Measuring the tabs lays out every tab's text: do it once per change, not per layout.
    m_tabRowSize = m_tabBar->sizeHint();
    const int h = m_tabRowSize.height();
    m_tabBar->setGeometry(2, 0, std::max(0, width() - 4), h);
}

QRect TPageControl::ContentRect() const
{
    // The display area below the tab row, inside its frame.
    const int top = m_tabRowSize.height();
    // A control of 289 by 193 with a row 20 high leaves 281 by 165 pixels, starting at (4, 24).
    return rect().adjusted(4, top + 4, -4, -4);
}

void TPageControl::resizeEvent(QResizeEvent* e)
{
    LayoutTabBar();
    TCustomControl::resizeEvent(e);
}

void TPageControl::FontChanged()
{
    TWinControl::FontChanged();
    // The order matters: the bar measures its tabs in its own font, and the row height found then
    // moves the top of the display area, which Realign must see.
    m_tabBar->setFont(font());
    LayoutTabBar();
    Realign();
}

void TPageControl::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() & Qt::ControlModifier && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)) {
        SelectNextPage(e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier));
        return;
    }
    TCustomControl::keyPressEvent(e);
}

void TPageControl::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    QStyleOptionTabWidgetFrame option;
    option.initFrom(this);
    option.rect = rect().adjusted(0, m_tabRowSize.height() - 2, 0, 0);
    option.shape = QTabBar::RoundedNorth;
    option.tabBarSize = m_tabRowSize;
    // The page covers the middle of the frame.
    PaintInBands(p, e->region(), [&] { style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &p, this); });
}
