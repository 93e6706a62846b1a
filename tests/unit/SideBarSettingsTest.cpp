// The settings in the side bar's panels, driven through the real main window with
// the mouse and the keyboard: the radio groups and the spin edit that restyle every
// header, the colour grids, and the check box that gives CategoryPanel2 a picture.

#include "ControlTestSupport.h"
#include "SideBarTestSupport.h"
#include "controls/sidebar/TCategoryPanelSurface.h"
#include "mainform/MainForm.h"
#include "streaming/FormLoader.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QPaintEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

namespace geo = CategoryPanelGeometry;

namespace {

/// The real window with each of its handlers wrapped, so that a test sees which ran.
class TLoggedForm81 : public TForm81 {
public:
    // The base is built with TNoDefinition and the definition is loaded here at the end. While the
    // base constructor runs, a virtual call cannot reach this class's Handlers() and m_handlers
    // does not exist yet, so loading there would miss the wrappers.
    TLoggedForm81()
        : TForm81(nullptr, TNoDefinition{})
    {
        // Each entry keeps its name but gets a new binder, which binds the real handler and
        // returns a wrapper of the same event type. The lambdas hold `this`, so they are valid
        // just as long as the form.
        for (const THandlerEntry& h : TForm81::HandlerTable())
            m_handlers.push_back({h.Name, [this, h](TComponent& root) -> std::any {
                                      const std::any bound = h.Bind(root);
                                      // The pointer form of any_cast gives null for another type,
                                      // which makes it a test. The value form used below for
                                      // TNotifyEvent throws std::bad_any_cast, so a handler of a
                                      // third event type needs a branch of its own here.
                                      if (const auto* link = std::any_cast<TSysLinkEvent>(&bound))
                                          return TSysLinkEvent([this, name = h.Name, inner = *link](
                                                                   TObject* s, const QString& l, TSysLinkType t) {
                                              // The name is recorded before the handler runs, so
                                              // handlers that it triggers in turn appear after it.
                                              Calls.push_back(name);
                                              inner(s, l, t);
                                          });
                                      auto inner = std::any_cast<TNotifyEvent>(bound);
                                      return TNotifyEvent([this, name = h.Name, inner](TObject* sender) {
                                          Calls.push_back(name);
                                          inner(sender);
                                      });
                                  }});
        // Must follow the loop above: events named in the definition are to be bound through the
        // filled table.
        LoadDefinition(FormResource(QStringLiteral("TForm81")));
    }
    const THandlerTable& Handlers() const override { return m_handlers; }

    // Handler names in the order they started. It grows until a test clears it, and FormCreate is
    // in it from loading on.
    std::vector<QString> Calls;

private:
    THandlerTable m_handlers;
};

/// Moves the pointer onto the page control, away from every header.
void PointerAway(TForm81& form)
{
    // Two steps: a move to where the pointer already is counts for nothing.
    QTest::mouseMove(&form, QPoint(501, 401));
    QTest::mouseMove(&form, QPoint(500, 400));
}

// Activates the window, parks the pointer off the headers and lets pending events run, so that a
// test starts from a drawn window with no hot header.
void ShowForm(TForm81& form)
{
    ShowActive(form);
    PointerAway(form);
    Settle();
}

// A click toggles the panel, so the caller has to know whether it is open. The point comes from
// the present header height and stays inside the header when a test changes that height.
void ClickHeader(TCategoryPanel* p)
{
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(p->Width() / 2, p->HeaderHeight() / 2));
}

/// Clicks the option button of `group` that shows `item`.
void ClickItem(TRadioGroup* group, const QString& item)
{
    // Looks the button up by its text, so tests name the choice and do not depend on item order.
    // The first match wins.
    for (int i = 0; i < group->ButtonCount(); ++i)
        if (group->Buttons(i)->text() == item) {
            QRadioButton* b = group->Buttons(i);
            // Aims 8 pixels from the left, at the option mark, because the middle of a wide button
            // may lie beyond its short text.
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
            return;
        }
    // FAIL returns from this helper alone; the calling test goes on and reports its own mismatches
    // as well.
    FAIL() << "no item " << item.toStdString() << " in " << group->Name().toStdString();
}

// Left picks the foreground and right the background, where the grid has one. Drags are written
// out in the tests, since this presses and releases at one point.
void ClickCell(TColorGrid* grid, int cell, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(grid, button, {}, grid->CellRect(cell).center());
}

/// Colours of a header's top and bottom rows, right of its caption.
struct Edges {
    QRgb Top, Bottom;
    // EXPECT_EQ needs the comparison, and the defaulted one covers both colours.
    bool operator==(const Edges&) const = default;
};
// GoogleTest finds this through the namespace of Edges and uses it in failure messages. Hex
// matches the way the tests write their colours.
void PrintTo(const Edges& e, std::ostream* os)
{
    *os << std::hex << "top " << e.Top << ", bottom " << e.Bottom;
}
// Reads one column at the header's first and last row, which are the two ends of a vertical
// gradient. With a horizontal gradient both rows would show the same colour there.
Edges HeaderEdges(TCategoryPanel* p)
{
    const QImage img = Grab(p);
    const QRect header = geo::HeaderRect(p->Width(), p->HeaderHeight());
    const int x = header.right() - 2;
    return {PixelAt(img, x, header.top()), PixelAt(img, x, header.bottom())};
}

/// The glyph box of `p`'s header for `glyph` (16 × 16 for the chevron and the house).
QRect Glyph(TCategoryPanel* p, TAlignment alignment)
{
    // The tests take the box from the same geometry functions for every alignment, so a moved
    // glyph is looked for at its new place.
    return geo::GlyphRect(p->Width(), p->HeaderHeight(), QSize(16, 16), alignment);
}

/// Fails unless every chevron pixel of `p` (placed by `alignment`) shows `colour`.
void ExpectChevron(TCategoryPanel* p, TAlignment alignment, TColor colour)
{
    const QImage img = Grab(p);
    // A collapsed and an expanded panel have different shapes, and right alignment mirrors the
    // collapsed one, so both values go into the direction.
    const auto direction = geo::ChevronDirection(p->Collapsed(), alignment);
    const std::vector<QPoint> pixels = geo::ChevronPixels(Glyph(p, alignment), direction);
    // An empty list would let the loop below pass without comparing a single pixel.
    ASSERT_FALSE(pixels.empty());
    for (const QPoint& pt : pixels)
        ASSERT_EQ(PixelAt(img, pt.x(), pt.y()), Rgb(colour))
            << qPrintable(p->Name()) << " at " << pt.x() << "," << pt.y();
}

/// A point of CategoryPanel2's body that no control covers, in the panel's coordinates.
QPoint BareBody(TCategoryPanel* p)
{
    // x 200 is right of ColorGrid4 (9 to 108) and y 60 is above CheckBox1 (from 130). The result
    // is in panel coordinates because the images are grabbed from the panel, not from its surface.
    return p->Surface()->mapTo(p, QPoint(200, 60));
}

// --- Form data --------------------------------------------------------------------

TEST(SideBarSettings, ThePanelsHoldTheirControlsAsDefined)
{
    TForm81 form(nullptr);
    struct Row {
        TControl* Control;
        TWinControl* Parent;
        // An empty rectangle means that the size is left unchecked, as for GroupBox3, whose bounds
        // follow from its alignment and are checked in a test of their own.
        QRect Bounds;
        bool PositionOnly = false; ///< labels size themselves to their captions
    };
    const Row rows[] = {
        {form.GroupBox3, form.CategoryPanel4->Surface(), {}},
        {form.RadioGroup1, form.GroupBox3, {3, 20, 204, 38}},
        {form.RadioGroup2, form.GroupBox3, {3, 64, 204, 38}},
        {form.RadioGroup3, form.GroupBox3, {3, 108, 204, 38}},
        {form.GroupBox6, form.GroupBox3, {3, 152, 204, 45}},
        {form.SpinEdit2, form.GroupBox6, {35, 14, 118, 22}},
        {form.Label1, form.CategoryPanel1->Surface(), {8, 13, 0, 0}, true},
        {form.Label3, form.CategoryPanel1->Surface(), {114, 13, 0, 0}, true},
        {form.Label5, form.CategoryPanel1->Surface(), {8, 138, 0, 0}, true},
        {form.ColorGrid1, form.CategoryPanel1->Surface(), {8, 32, 100, 100}},
        {form.ColorGrid2, form.CategoryPanel1->Surface(), {113, 32, 100, 100}},
        {form.ColorGrid3, form.CategoryPanel1->Surface(), {9, 157, 100, 100}},
        {form.Label6, form.CategoryPanel2->Surface(), {9, 5, 0, 0}, true},
        {form.ColorGrid4, form.CategoryPanel2->Surface(), {9, 24, 100, 100}},
        {form.CheckBox1, form.CategoryPanel2->Surface(), {9, 130, 234, 17}},
    };
    for (const Row& r : rows) {
        ASSERT_NE(r.Control, nullptr);
        SCOPED_TRACE(r.Control->Name().toStdString());
        EXPECT_EQ(r.Control->Parent(), r.Parent);
        // Label rows carry a width and height of 0, which makes their rectangle invalid, so
        // without this branch their position would be skipped too.
        if (r.PositionOnly) {
            EXPECT_EQ(r.Control->BoundsRect().topLeft(), r.Bounds.topLeft());
        } else if (r.Bounds.isValid()) {
            EXPECT_EQ(r.Control->BoundsRect(), r.Bounds);
        }
        EXPECT_EQ(r.Control->Font()->Color(), clRed) << "the side bar's red font";
    }

    EXPECT_EQ(form.GroupBox3->Caption(), "TCategoryPanel Properties");
    EXPECT_EQ(form.GroupBox3->Align(), alClient);
    EXPECT_TRUE(form.GroupBox3->AlignWithMargins());
    struct RadioRow {
        TRadioGroup* Group;
        const char* Caption;
        QStringList Items;
    };
    for (const RadioRow& r : {RadioRow{form.RadioGroup1, "Chevron Alignment", {"Left", "Center", "Right"}},
                              RadioRow{form.RadioGroup2, "Gradient Direction", {"Vertical", "Horizontal"}},
                              RadioRow{form.RadioGroup3, "Header Text Alignment", {"Left", "Center", "Right"}}}) {
        EXPECT_EQ(r.Group->Caption(), r.Caption);
        EXPECT_EQ(r.Group->Items()->Strings(), r.Items);
        // All three groups have three columns, RadioGroup2 with its two items included; its third
        // column stays empty.
        EXPECT_EQ(r.Group->Columns(), 3);
        EXPECT_EQ(r.Group->ItemIndex(), 0);
        // Stops here on a mismatch, because the loop below indexes Items by button number.
        ASSERT_EQ(r.Group->ButtonCount(), r.Items.size());
        // One row of three equal columns.
        for (int i = 0; i < r.Group->ButtonCount(); ++i) {
            EXPECT_EQ(r.Group->Buttons(i)->y(), r.Group->Buttons(0)->y());
            EXPECT_EQ(r.Group->Buttons(i)->text(), r.Items[i]);
        }
    }
    EXPECT_EQ(form.GroupBox6->Caption(), "Header Height");
    EXPECT_EQ(form.SpinEdit2->Text(), "24");
    EXPECT_EQ(form.SpinEdit2->MinValue(), 0);
    // With both limits at 0 the value is not confined: the header height test types 48 and steps
    // down to -1.
    EXPECT_EQ(form.SpinEdit2->MaxValue(), 0);

    EXPECT_EQ(form.Label1->Caption(), "Gradient Color");
    EXPECT_EQ(form.Label3->Caption(), "Chevron Color");
    EXPECT_EQ(form.Label5->Caption(), "Chevron Hot Color");
    EXPECT_EQ(form.Label6->Caption(), "Panel Color");
    EXPECT_EQ(form.CheckBox1->Caption(), "Use image for Chevron in this panel");
    EXPECT_FALSE(form.CheckBox1->Checked());
    EXPECT_TRUE(form.ColorGrid1->BackgroundEnabled());
    // ColorGrid1 alone has a background to pick. Both indexes start at cell 0, black, which is why
    // a first left pick in ColorGrid1 turns the gradient's lower end black.
    for (TColorGrid* g : {form.ColorGrid1, form.ColorGrid2, form.ColorGrid3, form.ColorGrid4}) {
        EXPECT_EQ(g->BackgroundEnabled(), g == form.ColorGrid1) << qPrintable(g->Name());
        EXPECT_EQ(g->ForegroundIndex(), 0);
        EXPECT_EQ(g->BackgroundIndex(), 0);
        EXPECT_FALSE(g->TabStop());
    }
}

TEST(SideBarSettings, NoHandlerRunsWhileTheWindowLoads)
{
    // The logging form is needed here, since its wrappers are in place before the definition is
    // loaded and would catch an event raised by a property being set.
    TLoggedForm81 form;
    // RadioGroup1's ItemIndex 0, SpinEdit2's Value 24 and the rest came without events.
    EXPECT_EQ(form.Calls, std::vector<QString>{"FormCreate"});
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), 0);

    // The same window does call them once the user acts.
    ShowForm(form);
    ClickHeader(form.CategoryPanel4);
    ClickItem(form.RadioGroup1, "Center");
    // Showing the window and clicking the header add no entry, so the one new name comes from the
    // radio button.
    EXPECT_EQ(form.Calls, (std::vector<QString>{"FormCreate", "RadioGroup1Click"}));
}

TEST(SideBarSettings, GroupBox3FillsTheBodyLessSixAndNarrowsWithThePanel)
{
    TForm81 form(nullptr);
    ShowForm(form);
    TCategoryPanelSurface* surface = form.CategoryPanel4->Surface();
    ClickHeader(form.CategoryPanel4);
    // 251 is the 24-pixel header, 2 more pixels and the 225-pixel surface.
    ASSERT_EQ(form.CategoryPanel4->Height(), 251);
    EXPECT_EQ(surface->size(), QSize(245, 225));
    // A margin of 6 on every side: 245 - 12 = 233 wide and 225 - 12 = 213 high.
    EXPECT_EQ(form.GroupBox3->BoundsRect(), QRect(6, 6, 233, 213));

    // Expanding CategoryPanel1 too shows the scroll bar: the box narrows by its width,
    // the controls inside keep their sizes.
    ClickHeader(form.CategoryPanel1);
    ASSERT_TRUE(form.CategoryPanelGroup1->ScrollBarShowing());
    const int bar = form.CategoryPanelGroup1->ScrollBarRect().width();
    // With a width of 0 the next expectation would equal the one made before the scroll bar
    // appeared and would prove nothing.
    ASSERT_GT(bar, 0);
    EXPECT_EQ(form.GroupBox3->BoundsRect(), QRect(6, 6, 233 - bar, 213));
    const std::initializer_list<TControl*> inside{form.RadioGroup1, form.RadioGroup2, form.RadioGroup3, form.GroupBox6};
    for (TControl* c : inside)
        EXPECT_EQ(c->Width(), 204) << qPrintable(c->Name());

    // Collapsing CategoryPanel1 takes the scroll bar away again, and the box must regain its full
    // width.
    ClickHeader(form.CategoryPanel1);
    EXPECT_EQ(form.GroupBox3->BoundsRect(), QRect(6, 6, 233, 213));
}

/// Where in `stops` the control `c` (or a widget inside it) stands, -1 if nowhere.
int StopIndex(const std::vector<QWidget*>& stops, const QWidget* c)
{
    // The focus often belongs to a widget inside a control, such as a radio button or the spin
    // edit's editor, so an ancestor counts as a match. The first hit is returned.
    for (size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == c || c->isAncestorOf(stops[i]))
            return int(i);
    return -1;
}

TEST(SideBarSettings, TabReachesTheSettingsInTheirOrderButNeverTheGrids)
{
    TForm81 form(nullptr);
    ShowForm(form);
    // Controls in a collapsed panel must not be reachable by Tab.
    EXPECT_EQ(StopIndex(form.TabStops(), form.RadioGroup1), -1) << "collapsed";
    // More than the side bar shows at once: expanded from code, not through headers
    // that scroll out of reach.
    for (TCategoryPanel* p : {form.CategoryPanel4, form.CategoryPanel1, form.CategoryPanel2})
        p->Expand();
    // Fetched anew, because the list taken before the panels were expanded lacks their controls.
    const auto stops = form.TabStops();
    const int first = StopIndex(stops, form.RadioGroup1);
    // Guards the sums below: with -1 for the first control, first + 1 would be 0 and the later
    // lines would report misleading positions.
    ASSERT_GE(first, 0);
    // The next group follows at once, so a radio group takes up a single stop and not one for each
    // button.
    EXPECT_EQ(StopIndex(stops, form.RadioGroup2), first + 1);
    EXPECT_EQ(StopIndex(stops, form.RadioGroup3), first + 2);
    EXPECT_EQ(StopIndex(stops, form.SpinEdit2), first + 3);
    EXPECT_EQ(StopIndex(stops, form.CheckBox1), first + 4) << "the grids between them are no tab stops";
    for (TColorGrid* g : {form.ColorGrid1, form.ColorGrid2, form.ColorGrid3, form.ColorGrid4})
        EXPECT_EQ(StopIndex(stops, g), -1) << qPrintable(g->Name());
}

// --- Chevron alignment, gradient direction, caption alignment ----------------------------

struct Look {
    // Holds all three settings together, so that a click which also disturbed one of the other two
    // is noticed.
    TAlignment Chevron;
    TGradientDirection Direction;
    TAlignment Caption;
    bool operator==(const Look&) const = default;
};
// Prints the enum names, so a failed comparison reads as settings and not as raw bytes.
void PrintTo(const Look& l, std::ostream* os)
{
    *os << EnumName(l.Chevron).toStdString() << ", " << EnumName(l.Direction).toStdString() << ", "
        << EnumName(l.Caption).toStdString();
}
Look LookOf(const TCategoryPanelGroup* g)
{
    return {g->ChevronAlignment(), g->GradientDirection(), g->HeaderAlignment()};
}

TEST(SideBarSettings, RadioItemsMapByTheirNamesNotTheirIndexes)
{
    TLoggedForm81 form;
    ShowForm(form);
    ClickHeader(form.CategoryPanel4);
    TCategoryPanelGroup* g = form.CategoryPanelGroup1;
    // The expected looks below build on this start, so a different default must stop the test
    // here.
    ASSERT_EQ(LookOf(g), (Look{taLeftJustify, gdVertical, taLeftJustify}));

    struct Step {
        // A pointer to member lets the table name a group without a form at hand; it is resolved
        // against this test's form in the loop.
        TRadioGroup* TForm81::*Group;
        const char* Item;
        Look Expected;
    };
    // The steps are cumulative: each expected look is the one before with a single field changed,
    // so their order matters. The second item is "Center" while the VCL's TAlignment lists right
    // before center, so using the index as the enum value would mix the two up.
    const Step steps[] = {
        {&TForm81::RadioGroup1, "Center", {taCenter, gdVertical, taLeftJustify}},
        {&TForm81::RadioGroup1, "Right", {taRightJustify, gdVertical, taLeftJustify}},
        {&TForm81::RadioGroup2, "Horizontal", {taRightJustify, gdHorizontal, taLeftJustify}},
        {&TForm81::RadioGroup3, "Right", {taRightJustify, gdHorizontal, taRightJustify}},
        {&TForm81::RadioGroup3, "Center", {taRightJustify, gdHorizontal, taCenter}},
        {&TForm81::RadioGroup1, "Left", {taLeftJustify, gdHorizontal, taCenter}},
        {&TForm81::RadioGroup2, "Vertical", {taLeftJustify, gdVertical, taCenter}},
        {&TForm81::RadioGroup3, "Left", {taLeftJustify, gdVertical, taLeftJustify}},
        {&TForm81::RadioGroup1, "Center", {taCenter, gdVertical, taLeftJustify}},
        {&TForm81::RadioGroup2, "Horizontal", {taCenter, gdHorizontal, taLeftJustify}},
        {&TForm81::RadioGroup3, "Center", {taCenter, gdHorizontal, taCenter}},
    };
    for (const Step& s : steps) {
        // The member access s.Group binds tighter than .*, so this picks the group named by the
        // step from this form.
        TRadioGroup* group = form.*s.Group;
        SCOPED_TRACE(group->Name().toStdString() + " " + s.Item);
        // Cleared for each step, so the comparison shows exactly one handler run per click.
        form.Calls.clear();
        ClickItem(group, s.Item);
        EXPECT_EQ(form.Calls, std::vector<QString>{group->Name() + "Click"});
        EXPECT_EQ(LookOf(g), s.Expected);
    }

    // Indexes outside the tables, written from code: the handler runs and writes nothing.
    form.RadioGroup1->Items()->Add("Justify");
    // The extra items make index 3 in RadioGroup1 and index 2 in RadioGroup2 selectable.
    // RadioGroup3 gets none and is tested with -1 alone.
    form.RadioGroup2->Items()->Add("Diagonal");
    struct Outside {
        TRadioGroup* Group;
        int Index;
    };
    // Each index differs from the one its group holds at that moment, so every row is a real
    // change and has to raise the event.
    for (const Outside& o : {Outside{form.RadioGroup1, 3}, Outside{form.RadioGroup2, 2}, Outside{form.RadioGroup1, -1},
                             Outside{form.RadioGroup2, -1}, Outside{form.RadioGroup3, -1}}) {
        SCOPED_TRACE(o.Group->Name().toStdString() + " " + std::to_string(o.Index));
        form.Calls.clear();
        o.Group->SetItemIndex(o.Index);
        ASSERT_EQ(o.Group->ItemIndex(), o.Index);
        EXPECT_EQ(form.Calls, std::vector<QString>{o.Group->Name() + "Click"});
        // The look left by the last step of the table above has to survive all five rows.
        EXPECT_EQ(LookOf(g), (Look{taCenter, gdHorizontal, taCenter}));
    }
}

TEST(SideBarSettings, AnAssistiveTechnologysToggleIsTheUsersChoice)
{
    TLoggedForm81 form;
    ShowForm(form);
    ClickHeader(form.CategoryPanel4);
    form.Calls.clear();
    // Button 2 is "Right", which differs from the starting choice at index 0.
    QAccessibleInterface* right = QAccessible::queryAccessibleInterface(form.RadioGroup1->Buttons(2));
    ASSERT_NE(right->actionInterface(), nullptr);
    // Toggles through the accessibility interface, without a mouse or key event, and must still
    // end in one run of the same handler.
    right->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), 2);
    EXPECT_EQ(form.Calls, std::vector<QString>{"RadioGroup1Click"});
    EXPECT_EQ(form.CategoryPanelGroup1->ChevronAlignment(), taRightJustify);
}

TEST(SideBarSettings, ChevronsMoveAndTurnWithTheChosenAlignment)
{
    TForm81 form(nullptr);
    ShowForm(form);
    ClickHeader(form.CategoryPanel4);
    PointerAway(form);
    // "Left" comes last because it is the starting choice: clicked first, it would change nothing.
    for (const auto& [item, alignment] : {std::pair{"Center", taCenter}, std::pair{"Right", taRightJustify},
                                          std::pair{"Left", taLeftJustify}}) {
        SCOPED_TRACE(item);
        ClickItem(form.RadioGroup1, item);
        // The click left the pointer on the radio button; parking it elsewhere keeps every chevron
        // in its normal colour.
        PointerAway(form);
        // Collapsed panels point right, or left at the right edge; expanded ones down.
        for (TCategoryPanel* p : Stack(form))
            ExpectChevron(p, alignment, clBlack);
        // CategoryPanel1 was not opened here, so it shows the collapsed direction, which flips to
        // the left when the chevron stands at the right edge.
        EXPECT_EQ(form.CategoryPanel1->ChevronDirection(),
                  alignment == taRightJustify ? geo::TChevronDirection::Left : geo::TChevronDirection::Right);
    }
}

TEST(SideBarSettings, GradientRunsAcrossWhenHorizontal)
{
    TForm81 form(nullptr);
    ShowForm(form);
    ClickHeader(form.CategoryPanel4);
    ClickItem(form.RadioGroup2, "Horizontal");
    for (TCategoryPanel* p : Stack(form)) {
        const QImage img = Grab(p);
        const QRect header = geo::HeaderRect(p->Width(), p->HeaderHeight());
        // Checking the top and the bottom row shows that the colour depends on x alone: a vertical
        // gradient would fail in two of the four corners.
        for (int y : {header.top(), header.bottom()}) {
            EXPECT_EQ(PixelAt(img, header.left(), y), 0xF0F0F0u) << qPrintable(p->Name());
            EXPECT_EQ(PixelAt(img, header.right(), y), 0xC0C0C0u) << qPrintable(p->Name());
        }
    }
    // Going back checks that the direction is really switched and not just set once.
    ClickItem(form.RadioGroup2, "Vertical");
    EXPECT_EQ(HeaderEdges(form.CategoryPanel3), (Edges{0xF0F0F0, 0xC0C0C0}));
}

/// Horizontal extent of the caption's dark ink within the caption area of `p`.
QRect CaptionInk(TCategoryPanel* p)
{
    const QImage img = Grab(p);
    const QRect area = geo::CaptionRect(p->Width(), p->HeaderHeight(), 16);
    // Starts as a null rectangle, and uniting it with the first dark pixel yields that pixel.
    // Without any ink the width stays 0. The gradient's greys, 240 down to 192, are far above the
    // limit of 100.
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(PixelAt(img, x, y)) < 100)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

TEST(SideBarSettings, CaptionsFollowTheTextAlignment)
{
    TForm81 form(nullptr);
    ShowForm(form);
    ClickHeader(form.CategoryPanel4);
    TCategoryPanel* p = form.CategoryPanel3;
    const QRect area = geo::CaptionRect(p->Width(), p->HeaderHeight(), 16);
    // The width at left alignment is kept as a reference; the same width after centring shows that
    // the whole caption was moved and none of it cut off.
    const int inkWidth = CaptionInk(p).width();
    ASSERT_GT(inkWidth, 30);
    // Two pixels of slack allow for the blank space that a font leaves beside its first letter.
    EXPECT_LE(CaptionInk(p).left() - area.left(), 2);

    ClickItem(form.RadioGroup3, "Center");
    EXPECT_NEAR(CaptionInk(p).center().x(), area.center().x(), 2);
    EXPECT_EQ(CaptionInk(p).width(), inkWidth);

    ClickItem(form.RadioGroup3, "Right");
    EXPECT_LE(area.right() - CaptionInk(p).right(), 2);
}

// --- Header height ---------------------------------------------------------------------

TEST(SideBarSettings, HeaderHeightFollowsOnlyPositiveValuesOfTheSpinEdit)
{
    /// A key for the spin edit, or a click on one of its buttons.
    struct Input {
        // Up and Down mean clicks on the spin buttons; the arrow keys go through Key with their
        // key code.
        enum Kind { Type,
                    Key,
                    Up,
                    Down } What;
        QString Text;
        Qt::Key KeyCode = Qt::Key_unknown;
    };
    // These short makers keep the table readable: `typed` enters text, `key` presses one key, and
    // `up` and `down` click the buttons.
    auto typed = [](const char* s) { return Input{Input::Type, QString::fromLatin1(s)}; };
    auto key = [](Qt::Key k) { return Input{Input::Key, {}, k}; };
    const Input up{Input::Up, {}}, down{Input::Down, {}};
    struct Step {
        Input In;
        const char* Text; ///< the spin edit's text afterwards
        // The last positive value stays in force while the text is empty, a lone minus, zero or
        // negative. Stepping down from 1 gives the texts 0 and -1 with the height still 1, and
        // stepping back up changes it first at 2.
        int HeaderHeight; ///< the group's afterwards
    };
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
    };
    // Each case starts from "24" all selected, as after Ctrl+A.
    const Case cases[] = {
        {"48 typed over 24", {{typed("4"), "4", 4}, {typed("8"), "48", 48}}},
        {"emptied", {{key(Qt::Key_Backspace), "", 24}}},
        {"a lone minus", {{typed("-"), "-", 24}}},
        {"zero", {{typed("0"), "0", 24}}},
        {"negative", {{typed("-"), "-", 24}, {typed("7"), "-7", 24}}},
        {"a decimal separator", {{typed("1"), "1", 1}, {typed("2"), "12", 12}, {typed("."), "12.", 12}}},
        {"stepping down from 1",
         {{typed("1"), "1", 1}, {down, "0", 1}, {key(Qt::Key_Down), "-1", 1}, {up, "0", 1}, {up, "1", 1}, {up, "2", 2}}},
        {"the up button at 24", {{key(Qt::Key_Right), "24", 24}, {up, "25", 25}}},
        {"the Up key at 24", {{key(Qt::Key_Right), "24", 24}, {key(Qt::Key_Up), "25", 25}}},
    };
    // Each case gets a new window, so a height left by one case cannot serve as the starting
    // height of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm81 form(nullptr);
        ShowForm(form);
        ClickHeader(form.CategoryPanel4);
        TSpinEdit* spin = form.SpinEdit2;
        QTest::mouseClick(spin->Editor(), Qt::LeftButton, {}, QPoint(10, spin->Editor()->height() / 2));
        // PressKey and TypeText are given no target widget, so the input relies on the editor
        // having the focus.
        ASSERT_TRUE(spin->Editor()->hasFocus());
        // With everything selected, the first typed character replaces "24". The cases that start
        // with the Right key drop the selection and keep the text.
        PressKey(Qt::Key_A, Qt::ControlModifier);
        for (const Step& s : c.Steps) {
            switch (s.In.What) {
            case Input::Type:
                TypeText(s.In.Text);
                break;
            case Input::Key:
                PressKey(s.In.KeyCode);
                break;
            case Input::Up:
                QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
                break;
            case Input::Down:
                QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
                break;
            }
            // The text is checked beside the height, because the two part ways whenever the text
            // is not a positive number.
            EXPECT_EQ(spin->Text(), s.Text);
            EXPECT_EQ(form.CategoryPanelGroup1->HeaderHeight(), s.HeaderHeight) << "after \"" << s.Text << '"';
        }
    }
}

TEST(SideBarSettings, A48PixelHeaderGrowsEveryPanelBy24)
{
    TForm81 form(nullptr);
    ShowForm(form);
    ClickHeader(form.CategoryPanel4);
    // The starting heights are CategoryPanel4 opened at 251, three collapsed panels at 30 and one
    // open panel at 200.
    ASSERT_EQ(Heights(form), (std::vector<int>{251, 30, 30, 30, 200}));
    QTest::mouseClick(form.SpinEdit2->Editor(), Qt::LeftButton);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    TypeText("4");
    // The height is applied while typing: after "4" the header is 20 pixels lower than 24, so
    // every panel loses 20.
    EXPECT_EQ(Heights(form), (std::vector<int>{231, 10, 10, 10, 180}));
    TypeText("8");
    // Measured from the start each panel gains 24, for example 251 + 24 = 275, with no trace of
    // the step through 4.
    EXPECT_EQ(Heights(form), (std::vector<int>{275, 54, 54, 54, 224}));
    // CategoryPanel4's body, and the box in it, keep their heights; the 661-pixel
    // stack now needs the scroll bar, which takes its width off them.
    ASSERT_TRUE(form.CategoryPanelGroup1->ScrollBarShowing());
    const int bar = form.CategoryPanelGroup1->ScrollBarRect().width();
    // The surface is still 225 high, as 275 - 48 - 2 gives; just its width shrinks.
    EXPECT_EQ(form.CategoryPanel4->Surface()->size(), QSize(245 - bar, 225));
    EXPECT_EQ(form.GroupBox3->BoundsRect(), QRect(6, 6, 233 - bar, 213));
    // The headers are drawn 48 high: the gradient ends at row 47.
    EXPECT_EQ(HeaderEdges(form.CategoryPanel3), (Edges{0xF0F0F0, 0xC0C0C0}));
    // Row 53 is the last one of a collapsed panel that is now 54 high.
    EXPECT_EQ(PixelAt(Grab(form.CategoryPanel3), 100, 48 + 5), Rgb(clBtnFace)) << "the strip under it";
}

TEST(SideBarSettings, AHugeHeaderHeightAndBackRestoresEveryPanel)
{
    TForm81 form(nullptr);
    ShowForm(form);
    ClickHeader(form.CategoryPanel4);
    ASSERT_EQ(Heights(form), (std::vector<int>{251, 30, 30, 30, 200}));
    // Above what a widget can be, and above the largest header height the group takes.
    for (const char* huge : {"17000000", "99999999"}) {
        SCOPED_TRACE(huge);
        QTest::mouseClick(form.SpinEdit2->Editor(), Qt::LeftButton);
        PressKey(Qt::Key_A, Qt::ControlModifier);
        TypeText(huge);
        // QWIDGETSIZE_MAX is 16777215, below both typed values. The lower-case height() is the
        // widget's own size, which Qt limits to that maximum.
        for (const TCategoryPanel* p : Stack(form))
            EXPECT_EQ(p->height(), QWIDGETSIZE_MAX) << "what the widget gets is clamped";
        // The editor still has the focus, so no click is needed here, while the layout is
        // stretched far beyond the window.
        PressKey(Qt::Key_A, Qt::ControlModifier);
        TypeText("24");
        // The heights must come from the panels' own figures; computed back from the clamped
        // widget sizes they would be wrong.
        EXPECT_EQ(Heights(form), (std::vector<int>{251, 30, 30, 30, 200}));
        EXPECT_EQ(form.CategoryPanel5->Surface()->height(), 200 - 24 - 2);
    }
    // Collapsing and expanding once more shows that the remembered expanded height also came
    // through the huge values.
    ClickHeader(form.CategoryPanel4);
    ClickHeader(form.CategoryPanel4);
    EXPECT_EQ(form.CategoryPanel4->Height(), 251);
}

TEST(SideBarSettings, TabbingIntoAScrolledSideBarShowsTheGroupCaptionToo)
{
    TForm81 form(nullptr);
    ShowActive(form);
    TCategoryPanelGroup* g = form.CategoryPanelGroup1;
    ClickHeader(form.CategoryPanel4);
    ClickHeader(form.CategoryPanel1);
    ASSERT_TRUE(g->ScrollBarShowing());
    // Scrolls towards the end of the stack, so that CategoryPanel4 leaves the view at the top.
    g->ScrollTo(g->StackHeight());
    const int viewTop = g->InnerRect().top();
    // If the group were still visible, the checks after the focus change would hold without any
    // scrolling.
    ASSERT_LT(form.RadioGroup1->mapTo(g, QPoint(0, 0)).y(), viewTop) << "scrolled out of view";
    // Sets the focus with the Tab reason on a button inside the group. Scrolling just that button
    // into view would leave the group's caption cut off above it.
    form.RadioGroup1->Buttons(0)->setFocus(Qt::TabFocusReason);
    // "Chevron Alignment" stands in the box's top edge, above the buttons.
    EXPECT_GE(form.RadioGroup1->mapTo(g, QPoint(0, 0)).y(), viewTop);
    // Mapping y = height gives the row just below the box, while QRect::bottom() is the last row
    // inside, hence the + 1.
    EXPECT_LE(form.RadioGroup1->mapTo(g, QPoint(0, form.RadioGroup1->height())).y(), g->InnerRect().bottom() + 1);
}

// --- Colour grids ---------------------------------------------------------------------

/// The window shown with CategoryPanel1 (the three colour grids) expanded.
struct ColourPanel {
    TForm81 Form{nullptr};
    ColourPanel()
    {
        // The order matters: the header can be clicked once the window is shown, and the pointer
        // leaves last so that no header is grabbed in its hot state.
        ShowForm(Form);
        ClickHeader(Form.CategoryPanel1);
        PointerAway(Form);
    }
};

TEST(SideBarSettings, GradientPicksRecolourEveryHeader)
{
    ColourPanel w;
    TForm81& form = w.Form;
    for (TCategoryPanel* p : Stack(form))
        ASSERT_EQ(HeaderEdges(p), (Edges{0xF0F0F0, 0xC0C0C0}));

    // The handler writes both gradient ends, so the bottom turns black as well: the background
    // index is still 0.
    ClickCell(form.ColorGrid1, 9); // left on red
    for (TCategoryPanel* p : Stack(form))
        EXPECT_EQ(HeaderEdges(p), (Edges{0xFF0000, 0x000000})) << qPrintable(p->Name());

    // The right button moves the background alone; the red top must stay.
    ClickCell(form.ColorGrid1, 15, Qt::RightButton); // right on white
    for (TCategoryPanel* p : Stack(form))
        EXPECT_EQ(HeaderEdges(p), (Edges{0xFF0000, 0xFFFFFF})) << qPrintable(p->Name());
    EXPECT_EQ(form.ColorGrid1->CellMark(9), "FG");
    EXPECT_EQ(form.ColorGrid1->CellMark(15), "BG");

    // The marks in their contrasting colours: aqua on red, black on white.
    const QImage grid = Grab(form.ColorGrid1);
    // QRect's right() and bottom() are inclusive, so the loops use <=. Only exact matches count,
    // which leaves out blended letter edges.
    auto count = [&grid](QRect cell, QRgb colour) {
        int n = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                n += PixelAt(grid, x, y) == colour;
        return n;
    };
    EXPECT_GT(count(form.ColorGrid1->CellRect(9), 0x00FFFF), 10);
    EXPECT_GT(count(form.ColorGrid1->CellRect(15), 0x000000), 10);
}

TEST(SideBarSettings, TheLabelsShowRedText)
{
    ColourPanel w;
    for (TLabel* label : {w.Form.Label1, w.Form.Label3, w.Form.Label5}) {
        const QImage img = Grab(label);
        int red = 0, other = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = PixelAt(img, x, y);
                // The order of the tests matters: pure red has a qGray of 255 * 11 / 32 = 87 and
                // would pass the darkness test below.
                if (qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80)
                    ++red;
                else if (qGray(c) < 100)
                    ++other;
            }
        EXPECT_GT(red, 20) << qPrintable(label->Name());
        EXPECT_EQ(other, 0) << qPrintable(label->Name()) << ": dark ink that is not red";
    }
}

TEST(SideBarSettings, BlackPickedOnBlackMakesSolidBlackHeaders)
{
    ColourPanel w;
    TForm81& form = w.Form;
    // The pick changes no index, since cell 0 is the foreground from the start, but the click
    // still replaces the grey gradient.
    ClickCell(form.ColorGrid1, 0);
    EXPECT_EQ(form.ColorGrid1->ForegroundIndex(), 0);
    for (TCategoryPanel* p : Stack(form)) {
        const QImage img = Grab(p);
        const QRect header = geo::HeaderRect(p->Width(), p->HeaderHeight());
        for (int y = header.top(); y <= header.bottom(); ++y)
            ASSERT_EQ(PixelAt(img, header.right() - 2, y), 0u) << qPrintable(p->Name()) << " row " << y;
    }
}

TEST(SideBarSettings, LeftDragOutOfColorGrid1LeavesTheHeadersButARightDragDoesNot)
{
    ColourPanel w;
    TForm81& form = w.Form;
    TColorGrid* grid = form.ColorGrid1;
    // Down from the red cell to below the grid, onto the label under it.
    auto below = [grid](int cell) { return QPoint(grid->CellRect(cell).center().x(), grid->height() + 8); };
    QTest::mousePress(grid, Qt::LeftButton, {}, grid->CellRect(9).center());
    QTest::mouseMove(grid, below(9));
    QTest::mouseRelease(grid, Qt::LeftButton, {}, below(9));
    EXPECT_EQ(grid->ForegroundIndex(), 13);
    EXPECT_EQ(HeaderEdges(form.CategoryPanel3), (Edges{0xF0F0F0, 0xC0C0C0})) << "no OnClick outside";

    QTest::mousePress(grid, Qt::RightButton, {}, grid->CellRect(10).center());
    QTest::mouseMove(grid, below(10));
    QTest::mouseRelease(grid, Qt::RightButton, {}, below(10));
    EXPECT_EQ(grid->BackgroundIndex(), 14);
    // Both stored indexes are applied now, including foreground 13, which the left drag had set
    // without touching the headers.
    EXPECT_EQ(HeaderEdges(form.CategoryPanel3), (Edges{0xFF00FF, 0x00FFFF})) << "fuchsia over aqua";
}

TEST(SideBarSettings, ColorGrid2RecoloursEveryChevronAndIgnoresTheRightButton)
{
    ColourPanel w;
    TForm81& form = w.Form;
    ClickCell(form.ColorGrid2, 12); // blue
    PointerAway(form);
    for (TCategoryPanel* p : Stack(form))
        ExpectChevron(p, taLeftJustify, clBlue);

    // A right click on red must leave no trace, as this grid has no background to pick.
    ClickCell(form.ColorGrid2, 9, Qt::RightButton);
    PointerAway(form);
    EXPECT_EQ(form.CategoryPanelGroup1->ChevronColor(), clBlue);
    for (TCategoryPanel* p : Stack(form))
        ExpectChevron(p, taLeftJustify, clBlue);
}

TEST(SideBarSettings, ColorGrid3SetsTheHotChevronEvenOnItsForegroundCell)
{
    ColourPanel w;
    TForm81& form = w.Form;
    TCategoryPanel* p = form.CategoryPanel3;
    // A failed ASSERT in here leaves the lambda but not the test.
    auto hover = [&] {
        QTest::mouseMove(p, QPoint(120, 8));
        ASSERT_EQ(p->HeaderState(), THeaderState::Hot);
    };
    ClickCell(form.ColorGrid2, 12); // blue chevrons, to tell normal from hot
    hover();
    ExpectChevron(p, taLeftJustify, clGray);

    // Black is the foreground already: no change, but the click still sets the colour.
    ClickCell(form.ColorGrid3, 0);
    EXPECT_EQ(form.CategoryPanelGroup1->ChevronHotColor(), clBlack);
    // Clicking the grid moved the pointer off the header, so it must return before the hot colour
    // is drawn.
    hover();
    ExpectChevron(p, taLeftJustify, clBlack);
    PointerAway(form);
    ASSERT_EQ(p->HeaderState(), THeaderState::Normal);
    ExpectChevron(p, taLeftJustify, clBlue);
}

// --- CategoryPanel2's own settings ---------------------------------------------------------

/// The window shown with CategoryPanel2 expanded.
struct PanelTwo {
    TLoggedForm81 Form;
    TCategoryPanel* P;
    PanelTwo()
    {
        ShowForm(Form);
        // P is unset until here; it is taken from the form once that is shown.
        P = Form.CategoryPanel2;
        ClickHeader(P);
        PointerAway(Form);
        // Forgets FormCreate and anything else from the setup, so tests can compare the whole
        // list.
        Form.Calls.clear();
    }
    QRgb Body() { return PixelAt(Grab(P), BareBody(P).x(), BareBody(P).y()); }
};

TEST(SideBarSettings, ColorGrid4ColoursCategoryPanel2OnEveryChange)
{
    PanelTwo w;
    TForm81& form = w.Form;
    ASSERT_EQ(w.Body(), Rgb(clBtnFace));

    // The handler hangs on the change event, so a click on the current cell records no call and
    // keeps the panel's colour.
    ClickCell(form.ColorGrid4, 0); // black is the foreground already
    EXPECT_TRUE(w.Form.Calls.empty());
    EXPECT_EQ(form.CategoryPanel2->Color(), clBtnFace);
    EXPECT_EQ(w.Body(), Rgb(clBtnFace));

    ClickCell(form.ColorGrid4, 10);
    EXPECT_EQ(w.Body(), 0x00FF00u);
    ClickCell(form.ColorGrid4, 0);
    EXPECT_EQ(w.Body(), 0x000000u);
    EXPECT_EQ(w.Form.Calls, (std::vector<QString>{"ColorGrid4Change", "ColorGrid4Change"}));

    // The header keeps its gradient, the other panels their colour; collapsed, the
    // strip under the header shows the panel's colour.
    EXPECT_EQ(HeaderEdges(form.CategoryPanel2), (Edges{0xF0F0F0, 0xC0C0C0}));
    ClickHeader(form.CategoryPanel2);
    const int hh = form.CategoryPanel2->HeaderHeight();
    // Row 24 + 5 = 29 is the last one of a 30-pixel collapsed panel, below the header's gradient.
    EXPECT_EQ(PixelAt(Grab(form.CategoryPanel2), 100, hh + 5), 0x000000u);
    EXPECT_EQ(PixelAt(Grab(form.CategoryPanel3), 100, hh + 5), Rgb(clBtnFace));
}

TEST(SideBarSettings, DraggingAcrossColorGrid4RecoloursThePanelAtEachCell)
{
    PanelTwo w;
    TColorGrid* grid = w.Form.ColorGrid4;
    QTest::mousePress(grid, Qt::LeftButton, {}, grid->CellRect(4).center());
    EXPECT_EQ(w.Body(), 0x000080u) << "navy";
    // Neighbouring cells along a row, down the last column and one step back; every move enters a
    // new cell, and the body is read before the button is released.
    for (int cell : {5, 6, 7, 11, 15, 14}) {
        QTest::mouseMove(grid, grid->CellRect(cell).center());
        EXPECT_EQ(w.Body(), Rgb(ColorGridPalette[size_t(cell)].Color)) << cell;
    }
    QTest::mouseRelease(grid, Qt::LeftButton, {}, grid->CellRect(14).center());
    // The press and the six moves make seven; releasing inside cell 14 changes nothing more.
    EXPECT_EQ(w.Form.Calls.size(), 7u);
    EXPECT_EQ(w.Form.CategoryPanel2->Color(), clAqua);
}

/// Fails unless the house of ImageList1 stands in `p`'s glyph box for `alignment`.
void ExpectHouse(TCategoryPanel* p, const QImage& house, TAlignment alignment)
{
    const QImage img = Grab(p);
    const QRect box = Glyph(p, alignment);
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb px = house.pixel(x, y);
            // Translucent pixels mix with the header's gradient and cannot be compared with the
            // image's own colour.
            if (qAlpha(px) < 255)
                continue;
            ++opaque;
            ASSERT_EQ(PixelAt(img, box.left() + x, box.top() + y), px & 0xFFFFFF) << x << "," << y;
        }
    // Makes sure that enough pixels were compared, since a blank image would otherwise pass.
    ASSERT_GT(opaque, 50);
}

TEST(SideBarSettings, CheckBox1PutsTheHouseInEveryHeaderStateOfCategoryPanel2)
{
    PanelTwo w;
    TForm81& form = w.Form;
    TCategoryPanel* p = w.P;
    const QImage house = form.ImageList1->Image(8);
    const QPoint onHeader(120, 8);

    // The header is repainted at once, not only when something else disturbs it.
    Settle();
    // Starts watching after the pending paints are done, so the glyph area can be in its record
    // just through the click that follows.
    TPaintCounter spy(p);
    QTest::mouseClick(form.CheckBox1->Box(), Qt::LeftButton);
    ASSERT_TRUE(form.CheckBox1->Checked());
    EXPECT_EQ(w.Form.Calls, std::vector<QString>{"CheckBox1Click"});
    Settle();
    EXPECT_TRUE(spy.Painted[p].contains(Glyph(p, taLeftJustify)));
    // Three states for each of the collapsed and expanded forms; one index left unset would bring
    // the chevron back in that state alone.
    for (int index : {p->CollapsedImageIndex(), p->CollapsedHotImageIndex(), p->CollapsedPressedImageIndex(),
                      p->ExpandedImageIndex(), p->ExpandedHotImageIndex(), p->ExpandedPressedImageIndex()})
        EXPECT_EQ(index, 8);

    // Expanded: normal, hot, pressed; the release collapses it.
    ExpectHouse(p, house, taLeftJustify);
    QTest::mouseMove(p, onHeader);
    ASSERT_EQ(p->HeaderState(), THeaderState::Hot);
    ExpectHouse(p, house, taLeftJustify);
    QTest::mousePress(p, Qt::LeftButton, {}, onHeader);
    ASSERT_EQ(p->HeaderState(), THeaderState::Pressed);
    ExpectHouse(p, house, taLeftJustify);
    QTest::mouseRelease(p, Qt::LeftButton, {}, onHeader);
    ASSERT_TRUE(p->Collapsed());
    // Collapsed: hot, pressed, normal.
    ExpectHouse(p, house, taLeftJustify);
    QTest::mousePress(p, Qt::LeftButton, {}, onHeader);
    ASSERT_EQ(p->HeaderState(), THeaderState::Pressed);
    ExpectHouse(p, house, taLeftJustify);
    QTest::mouseRelease(p, Qt::LeftButton, {}, onHeader);
    // The release before this expanded the panel, so one more click collapses it for the check in
    // the normal state.
    ClickHeader(p);
    ASSERT_TRUE(p->Collapsed());
    PointerAway(form);
    ASSERT_EQ(p->HeaderState(), THeaderState::Normal);
    ExpectHouse(p, house, taLeftJustify);
    // The other panels keep their chevrons.
    for (TCategoryPanel* other : Stack(form))
        if (other != p)
            ExpectChevron(other, taLeftJustify, clBlack);

    // "Right" puts it at the right edge.
    ClickHeader(form.CategoryPanel4);
    ClickItem(form.RadioGroup1, "Right");
    PointerAway(form);
    EXPECT_EQ(Glyph(p, taRightJustify).left(), p->Width() - 20);
    ExpectHouse(p, house, taRightJustify);
}

TEST(SideBarSettings, UncheckingCheckBox1BringsTheChevronBackInItsColour)
{
    PanelTwo w;
    TForm81& form = w.Form;
    TCategoryPanel* p = w.P;
    // Blue differs from the default black, so the test can tell a restored group colour from a
    // reset one.
    form.CategoryPanelGroup1->SetChevronColor(clBlue);
    QTest::mouseClick(form.CheckBox1->Box(), Qt::LeftButton);
    PointerAway(form);
    // Confirms that the image was really on; otherwise the chevron found later would not show that
    // unchecking did anything.
    ASSERT_TRUE(p->ShowsImage());
    QTest::mouseClick(form.CheckBox1->Box(), Qt::LeftButton);
    PointerAway(form);
    EXPECT_FALSE(form.CheckBox1->Checked());
    EXPECT_EQ(w.Form.Calls, (std::vector<QString>{"CheckBox1Click", "CheckBox1Click"}));
    EXPECT_EQ(p->ExpandedImageIndex(), -1);
    EXPECT_EQ(p->CollapsedImageIndex(), -1);
    ExpectChevron(p, taLeftJustify, clBlue);
    // Repeats the check on the collapsed panel, whose chevron points another way and goes with the
    // other image index.
    ClickHeader(p);
    PointerAway(form);
    ExpectChevron(p, taLeftJustify, clBlue);
}

} // namespace
