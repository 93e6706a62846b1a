#include "ControlTestSupport.h"
#include "TestSupport.h"
#include "mainform/MainForm.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QStringList kCaptions = {"New ZCL Controls", "TButton Enhancements", "TEdit Enhancements",
                               "TProgressBar Enhancements", "ListView Groups"};

/// The names of the children of `parent` that have `role`, in the order given.
QStringList ChildNames(QAccessibleInterface* parent, QAccessible::Role role)
{
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i)
        if (QAccessibleInterface* c = parent->child(i); c && c->role() == role)
            names << c->text(QAccessible::Name);
    return names;
}

/// The rows and columns of `area` of `image` that the text covers for the most part: a
/// pixel less than half as bright as the brightest of its row there, which is the face.
QRect Ink(const QImage& image, const QRect& area)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int face = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            face = std::max(face, qGray(PixelAt(image, x, y)));
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(PixelAt(image, x, y)) < face / 2)
                ink |= QRect(x, y, 1, 1);
    }
    return ink;
}

/// The ink of `text` drawn whole in `font` and `colour` on a white canvas of device pixel
/// ratio `ratio`.
QRect InkAlone(const QString& text, const QFont& font, const QColor& colour, qreal ratio)
{
    const QFontMetrics fm(font);
    const QSize logical(fm.horizontalAdvance(text) + 20, fm.height() + 20);
    QImage canvas((QSizeF(logical) * ratio).toSize(), QImage::Format_RGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(10, 10 + fm.ascent(), text);
    p.end();
    return Ink(canvas, canvas.rect());
}

} // namespace

TEST(PageTabs, AClickOnATabGivesThePageControlTheFocus)
{
    TForm81 form(nullptr);
    ShowActive(form);
    form.CategoryPanel4->Expand();
    QWidget* radio = form.RadioGroup1->Buttons(0);
    radio->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), radio);
    QTabBar* tabs = form.PageControl1->TabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    EXPECT_EQ(form.PageControl1->ActivePageIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), tabs);
    // The keys go on from there.
    PressKey(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form.PageControl1->ActivePageIndex(), 3);
    PressKey(Qt::Key_Left);
    EXPECT_EQ(form.PageControl1->ActivePageIndex(), 2);
}

// The row repaints only the current tab when it gains or loses the focus: what the
// window then shows must be what painting it whole draws, the focus frame included.
TEST(PageTabs, GainingAndLosingTheFocusRepaintsTheRowAsAWholePaintDrawsIt)
{
    TForm81 form(nullptr);
    ShowActive(form);
    QTabBar* row = form.PageControl1->TabBar();
    const qreal ratio = form.devicePixelRatioF();
    const QRect area(QPointF(QPointF(row->mapTo(&form, QPoint(0, 0))) * ratio).toPoint(), (QSizeF(row->size()) * ratio).toSize());
    const auto shown = [&] {
        Settle();
        return form.screen()->grabWindow(form.winId()).toImage().copy(area).convertToFormat(QImage::Format_RGB32);
    };
    const auto whole = [&] { return form.grab().toImage().copy(area).convertToFormat(QImage::Format_RGB32); };
    // As after a move of the focus by the keyboard, when frames show it.
    form.setAttribute(Qt::WA_KeyboardFocusChange);
    form.ButtonedEdit2->setFocus(Qt::TabFocusReason);
    const QImage unfocused = shown();
    EXPECT_EQ(unfocused, whole());
    row->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(row->hasFocus());
    const QImage focused = shown();
    EXPECT_EQ(focused, whole());
    EXPECT_NE(focused, unfocused) << "the focus shows on the row";
    form.ButtonedEdit2->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(shown(), unfocused);

    // By the pointer, as when the window gains the focus, frames do not show it in every
    // style; what shows must still be what a whole paint draws.
    form.setAttribute(Qt::WA_KeyboardFocusChange, false);
    form.ButtonedEdit2->setFocus(Qt::MouseFocusReason);
    const QImage byPointer = shown();
    EXPECT_EQ(byPointer, whole());
    row->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(row->hasFocus());
    EXPECT_EQ(shown(), whole());
    form.ButtonedEdit2->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(shown(), byPointer);
    // A frame drawn by the keyboard's focus goes when the pointer then takes the focus.
    row->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(shown(), whole());
    form.setAttribute(Qt::WA_KeyboardFocusChange, false);
    form.ButtonedEdit2->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(shown(), byPointer);
}

// A paint of part of the row draws only the tabs that reach that part: whichever tab is
// repainted (as the pointer's hover or the focus repaints one), with the current tab in
// or out of it, the part must come out as painting the row whole draws it.
TEST(PageTabs, RepaintingOneTabDrawsWhatAWholePaintDrawsThere)
{
    TForm81 form(nullptr);
    ShowActive(form);
    QTabBar* row = form.PageControl1->TabBar();
    for (int current : {0, 2}) {
        form.PageControl1->SetActivePageIndex(current);
        Settle();
        QImage whole(row->size(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::transparent);
        row->render(&whole, {}, QRegion(row->rect()), QWidget::DrawChildren);
        for (int i = 0; i < row->count(); ++i) {
            SCOPED_TRACE("tab " + std::to_string(i) + ", current " + std::to_string(current));
            const QRect part = row->tabRect(i) & row->rect();
            if (part.isEmpty())
                continue;
            QImage partial(row->size(), QImage::Format_ARGB32_Premultiplied);
            partial.fill(Qt::transparent);
            row->render(&partial, part.topLeft(), QRegion(part), QWidget::DrawChildren);
            EXPECT_EQ(partial.copy(part), whole.copy(part));
        }
    }
}

TEST(PageTabs, AssistiveTechnologiesTellTheShownPageAndListThePagesInOrder)
{
    TForm81 form(nullptr);
    // On a platform with an accessibility bridge (the suite runs this case once more on
    // X with a bus), wait until it listens, so that the tree is the one it serves.
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000)) << "no bridge on the bus";
    }
    ShowActive(form);
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(form.PageControl1->TabBar());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::PageTabList);
    EXPECT_EQ(ChildNames(row, QAccessible::PageTab), kCaptions);
    auto selected = [&] {
        std::vector<int> on;
        for (int i = 0; i < row->childCount(); ++i) {
            const QAccessible::State s = row->child(i)->state();
            EXPECT_TRUE(s.selectable) << i;
            if (s.selected)
                on.push_back(i);
        }
        return on;
    };
    EXPECT_EQ(selected(), std::vector<int>{0});

    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(form.PageControl1);
    ASSERT_NE(control, nullptr);
    for (int page : {3, 1, 4}) {
        form.PageControl1->SetActivePageIndex(page);
        EXPECT_EQ(selected(), std::vector<int>{page});
        // Pages keep page order whichever is on top.
        EXPECT_EQ(ChildNames(control, QAccessible::PropertyPage), kCaptions) << page;
        EXPECT_EQ(row->parent()->object(), control->object());
        QAccessibleInterface* tab = row->child(page);
        EXPECT_EQ(tab->parent(), row);
        EXPECT_EQ(row->indexOfChild(tab), page);
    }
    // Pressing a tab, as a screen reader's user may, shows its page.
    QAccessibleInterface* tab = row->child(2);
    ASSERT_NE(tab->actionInterface(), nullptr);
    tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(form.PageControl1->ActivePageIndex(), 2);
    EXPECT_EQ(selected(), std::vector<int>{2});

    // The row holds the focus on the selected tab, where it is told to be.
    form.PageControl1->TabBar()->clearFocus();
    EXPECT_EQ(row->focusChild(), nullptr);
    form.PageControl1->TabBar()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(form.PageControl1->TabBar()->hasFocus());
    EXPECT_EQ(row->focusChild(), row->child(2));
    EXPECT_TRUE(row->child(2)->state().focused);
}

// The display area is what the pages were laid out for at 96 pixels per inch, below a
// row of tabs that follows the height of their text as the window scales; and no
// caption loses a pixel to the row (runs at scale 1, at scale 2 and at 120 pixels per
// inch with Qt's own scaling off).
TEST(PageTabs, ThePagesHaveTheirDisplayAreaUnderARowOfWholeCaptions)
{
    TForm81 form(nullptr);
    form.Show();
    Settle();
    TPageControl* control = form.PageControl1;
    QTabBar* row = control->TabBar();
    QFont stored = form.font();
    stored.setPixelSize(11);
    const double factor = double(QFontMetrics(form.font()).height()) / QFontMetrics(stored).height();
    if (form.logicalDpiY() == 96) {
        ASSERT_EQ(factor, 1.0);
        EXPECT_EQ(row->height(), 20);
        EXPECT_EQ(control->ContentRect(), QRect(4, 24, 379, 518));
        EXPECT_EQ(form.Label15->geometry(), QRect(7, 7, 365, 165));
        EXPECT_EQ(form.ListView1->geometry(), QRect(0, 179, 379, 339));
    } else {
        EXPECT_GT(factor, 1.0);
        EXPECT_LE(std::abs(row->height() - 20 * factor), 1.0) << row->height() << " for a factor of " << factor;
    }
    for (int i = 0; i < control->PageCount(); ++i) {
        control->SetActivePageIndex(i);
        Settle();
        EXPECT_EQ(control->Pages(i)->geometry(), control->ContentRect()) << i;
    }

    const qreal ratio = row->devicePixelRatioF();
    for (int current : {0, 4}) {
        control->SetActivePageIndex(current);
        Settle();
        const QImage image = Grab(row);
        int seen = 0;
        for (int i = 0; i < row->count(); ++i) {
            SCOPED_TRACE(row->tabText(i).toStdString() + (i == current ? " (shown)" : ""));
            const QRect tab = row->tabRect(i);
            const auto buttons = row->findChildren<QToolButton*>();
            if (!row->rect().contains(tab) || std::any_of(buttons.begin(), buttons.end(), [&](const QToolButton* b) {
                    return b->isVisible() && b->geometry().intersects(tab);
                }))
                continue; // scrolled out of the row, or under its scroll buttons
            EXPECT_EQ(tab.height(), row->height());
            const QRect ink = Ink(image, QRect((QPointF(tab.topLeft()) * ratio).toPoint(), (QSizeF(tab.size()) * ratio).toSize()));
            const QRect whole = InkAlone(row->tabText(i), row->font(), row->palette().color(QPalette::WindowText), ratio);
            EXPECT_EQ(ink.height(), whole.height());
            EXPECT_LE(std::abs(ink.width() - whole.width()), 1) << ink.width() << " of " << whole.width();
            ++seen;
        }
        EXPECT_GE(seen, 2) << "tabs in full view with page " << current << " shown";
    }
}

// The row's height is measured once per font: a later change of the page control's
// font must still reach it, and a change back restores it.
TEST(PageTabs, TheRowOfTabsFollowsALaterChangeOfFont)
{
    TForm81 form(nullptr);
    form.Show();
    Settle();
    TPageControl* control = form.PageControl1;
    QTabBar* row = control->TabBar();
    const int before = row->height();
    control->Font()->SetHeight(-22);
    Settle();
    EXPECT_NEAR(row->height(), 2 * before, 2) << "twice the text, twice the row";
    EXPECT_EQ(control->ContentRect().top(), row->height() + 4);
    control->Font()->SetHeight(-11);
    Settle();
    EXPECT_EQ(row->height(), before);
}
