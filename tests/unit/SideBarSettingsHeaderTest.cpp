// The settings in the side bar's panels, driven through the real main window with
// the mouse and the keyboard: the controls as the window defines them, and the radio
// groups and the spin edit in CategoryPanel4 that restyle every header.

#include "ControlTestSupport.h"
#include "SideBarSettingsTestSupport.h"
#include "SideBarTestSupport.h"
#include "controls/sidebar/TCategoryPanelSurface.h"
#include "mainform/MainForm.h"

#include <QAccessible>
#include <QLineEdit>
#include <QRadioButton>

namespace geo = CategoryPanelGeometry;

namespace {

// --- Form data --------------------------------------------------------------------

TEST(SideBarSettings, ThePanelsHoldTheirControlsAsDefined)
{
    TForm81 form(nullptr);
    // An empty Bounds is an invalid QRect and means the rectangle goes unchecked. GroupBox3 uses
    // it because its alClient alignment derives its size from the panel, which a later test
    // measures.
    struct Row {
        TControl* Control;
        TWinControl* Parent;
        QRect Bounds;
        bool PositionOnly = false; ///< labels size themselves to their captions
    };
    // Parent is compared as well as Bounds because the bounds are relative to it: SpinEdit2 at
    // {35, 14} is measured inside GroupBox6, which itself lies inside GroupBox3.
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
        // This has to be fatal, since the next line already dereferences the control to name the
        // trace.
        ASSERT_NE(r.Control, nullptr);
        SCOPED_TRACE(r.Control->Name().toStdString());
        EXPECT_EQ(r.Control->Parent(), r.Parent);
        // PositionOnly must be tested before isValid(): the label rows have zero width and height,
        // so their rectangles are invalid too and their positions would otherwise be skipped.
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
        EXPECT_EQ(r.Group->Columns(), 3);
        EXPECT_EQ(r.Group->ItemIndex(), 0);
        // The loop below indexes both Buttons and Items by the same i, so a differing count has to
        // stop the test before either is read out of range.
        ASSERT_EQ(r.Group->ButtonCount(), r.Items.size());
        // One row of three equal columns.
        for (int i = 0; i < r.Group->ButtonCount(); ++i) {
            EXPECT_EQ(r.Group->Buttons(i)->y(), r.Group->Buttons(0)->y());
            EXPECT_EQ(r.Group->Buttons(i)->text(), r.Items[i]);
        }
    }
    EXPECT_EQ(form.GroupBox6->Caption(), "Header Height");
    EXPECT_EQ(form.SpinEdit2->Text(), "24");
    // Both limits are 0 while the text is 24, so equal limits do not clamp the value. The header
    // height cases further down rely on this when they reach 48 and -7.
    EXPECT_EQ(form.SpinEdit2->MinValue(), 0);
    EXPECT_EQ(form.SpinEdit2->MaxValue(), 0);

    EXPECT_EQ(form.Label1->Caption(), "Gradient Color");
    EXPECT_EQ(form.Label3->Caption(), "Chevron Color");
    EXPECT_EQ(form.Label5->Caption(), "Chevron Hot Color");
    EXPECT_EQ(form.Label6->Caption(), "Panel Color");
    EXPECT_EQ(form.CheckBox1->Caption(), "Use image for Chevron in this panel");
    EXPECT_FALSE(form.CheckBox1->Checked());
    EXPECT_TRUE(form.ColorGrid1->BackgroundEnabled());
    // Only ColorGrid1 takes a background pick, because a gradient needs two colours. In the other
    // three grids the right button has nothing to set.
    for (TColorGrid* g : {form.ColorGrid1, form.ColorGrid2, form.ColorGrid3, form.ColorGrid4}) {
        EXPECT_EQ(g->BackgroundEnabled(), g == form.ColorGrid1) << qPrintable(g->Name());
        EXPECT_EQ(g->ForegroundIndex(), 0);
        EXPECT_EQ(g->BackgroundIndex(), 0);
        EXPECT_FALSE(g->TabStop());
    }
}

// Loading the form's data must not look like user input. TLoggedForm81 records handler names in
// Calls, so an event raised by a property set during loading would appear beside FormCreate.
TEST(SideBarSettings, NoHandlerRunsWhileTheWindowLoads)
{
    TLoggedForm81 form;
    // RadioGroup1's ItemIndex 0, SpinEdit2's Value 24 and the rest came without events.
    EXPECT_EQ(form.Calls, std::vector<QString>{"FormCreate"});
    // The index is set although no click was logged, so the empty log does not come from the value
    // having been left out.
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), 0);

    // The same window does call them once the user acts.
    ShowForm(form);
    // RadioGroup1 sits in a collapsed panel and can be clicked only after its header has opened
    // it. Opening the panel logs no handler, so the list below gains a single entry.
    ClickHeader(form.CategoryPanel4);
    ClickItem(form.RadioGroup1, "Center");
    EXPECT_EQ(form.Calls, (std::vector<QString>{"FormCreate", "RadioGroup1Click"}));
}

// Follows the client-aligned box through three layouts: one panel open, a second one open so that
// the scroll bar takes some width, and the second one closed again.
TEST(SideBarSettings, GroupBox3FillsTheBodyLessSixAndNarrowsWithThePanel)
{
    TForm81 form(nullptr);
    ShowForm(form);
    TCategoryPanelSurface* surface = form.CategoryPanel4->Surface();
    ClickHeader(form.CategoryPanel4);
    // Of the 251 pixels the header takes 24 and 2 more lie outside the surface, which leaves the
    // 225 checked next. The box then loses 6 on each side: 245 - 12 = 233 wide and 225 - 12 = 213
    // high.
    ASSERT_EQ(form.CategoryPanel4->Height(), 251);
    EXPECT_EQ(surface->size(), QSize(245, 225));
    EXPECT_EQ(form.GroupBox3->BoundsRect(), QRect(6, 6, 233, 213));

    // Expanding CategoryPanel1 too shows the scroll bar: the box narrows by its width,
    // the controls inside keep their sizes.
    ClickHeader(form.CategoryPanel1);
    ASSERT_TRUE(form.CategoryPanelGroup1->ScrollBarShowing());
    // The width is read from the control rather than written as a number, so the expectations hold
    // for any bar width. The check that it is positive keeps the narrowing from being compared
    // with zero.
    const int bar = form.CategoryPanelGroup1->ScrollBarRect().width();
    ASSERT_GT(bar, 0);
    EXPECT_EQ(form.GroupBox3->BoundsRect(), QRect(6, 6, 233 - bar, 213));
    const std::initializer_list<TControl*> inside{form.RadioGroup1, form.RadioGroup2, form.RadioGroup3, form.GroupBox6};
    for (TControl* c : inside)
        EXPECT_EQ(c->Width(), 204) << qPrintable(c->Name());

    // Closing the panel removes the need for the scroll bar, and the box must regain its full
    // width rather than stay narrowed.
    ClickHeader(form.CategoryPanel1);
    EXPECT_EQ(form.GroupBox3->BoundsRect(), QRect(6, 6, 233, 213));
}

/// Where in `stops` the control `c` (or a widget inside it) stands, -1 if nowhere.
int StopIndex(const std::vector<QWidget*>& stops, const QWidget* c)
{
    // The ancestor check matters for composite controls, where the widget that takes the focus can
    // be a child, such as a button of a radio group. The first match wins, so a control with
    // several stops reports its earliest.
    for (size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == c || c->isAncestorOf(stops[i]))
            return int(i);
    return -1;
}

// Tab order is read from the form's list of stops instead of by pressing Tab. Positions are
// compared relative to RadioGroup1, so stops elsewhere in the window may come before it without
// upsetting the test.
TEST(SideBarSettings, TabReachesTheSettingsInTheirOrderButNeverTheGrids)
{
    TForm81 form(nullptr);
    ShowForm(form);
    EXPECT_EQ(StopIndex(form.TabStops(), form.RadioGroup1), -1) << "collapsed";
    // More than the side bar shows at once: expanded from code, not through headers
    // that scroll out of reach.
    for (TCategoryPanel* p : {form.CategoryPanel4, form.CategoryPanel1, form.CategoryPanel2})
        p->Expand();
    // The list is taken again because expanding the panels changes it: RadioGroup1 was missing
    // while its panel was collapsed.
    const auto stops = form.TabStops();
    // The following checks want consecutive indexes, so each radio group must contribute exactly
    // one stop however many buttons it has. With two stops in RadioGroup1, RadioGroup2 would land
    // on first + 2.
    const int first = StopIndex(stops, form.RadioGroup1);
    ASSERT_GE(first, 0);
    EXPECT_EQ(StopIndex(stops, form.RadioGroup2), first + 1);
    EXPECT_EQ(StopIndex(stops, form.RadioGroup3), first + 2);
    EXPECT_EQ(StopIndex(stops, form.SpinEdit2), first + 3);
    EXPECT_EQ(StopIndex(stops, form.CheckBox1), first + 4) << "the grids between them are no tab stops";
    for (TColorGrid* g : {form.ColorGrid1, form.ColorGrid2, form.ColorGrid3, form.ColorGrid4})
        EXPECT_EQ(StopIndex(stops, g), -1) << qPrintable(g->Name());
}

// --- Chevron alignment, gradient direction, caption alignment ----------------------------

struct Look {
    // Holds the three header settings together, so that one comparison shows both that the
    // intended setting changed and that the other two did not.
    TAlignment Chevron;
    TGradientDirection Direction;
    TAlignment Caption;
    bool operator==(const Look&) const = default;
};
// GoogleTest finds this by argument-dependent lookup and prints the enum names when a comparison
// fails, instead of raw bytes. It has to stay in the same namespace as Look.
void PrintTo(const Look& l, std::ostream* os)
{
    *os << EnumName(l.Chevron).toStdString() << ", " << EnumName(l.Direction).toStdString() << ", "
        << EnumName(l.Caption).toStdString();
}
Look LookOf(const TCategoryPanelGroup* g)
{
    // The order must match the fields of Look. Chevron and Caption have the same type, so swapping
    // the two alignments would still compile.
    return {g->ChevronAlignment(), g->GradientDirection(), g->HeaderAlignment()};
}

// In the VCL's TAlignment, taRightJustify comes before taCenter, while the radio items read Left,
// Center, Right. Casting the item index would therefore swap "Center" and "Right", and the steps
// pick both in both alignment groups.
TEST(SideBarSettings, RadioItemsMapByTheirNamesNotTheirIndexes)
{
    TLoggedForm81 form;
    ShowForm(form);
    ClickHeader(form.CategoryPanel4);
    TCategoryPanelGroup* g = form.CategoryPanelGroup1;
    // The steps build on one another, so the first expectation is only meaningful from this
    // starting look.
    ASSERT_EQ(LookOf(g), (Look{taLeftJustify, gdVertical, taLeftJustify}));

    struct Step {
        // A pointer to member lets the table name a group without an object; form.*s.Group
        // resolves it against the window in the loop.
        TRadioGroup* TForm81::*Group;
        const char* Item;
        Look Expected;
    };
    // Expected is cumulative. After "Center" and "Right" in RadioGroup1, picking "Horizontal" must
    // give {taRightJustify, gdHorizontal, taLeftJustify}: the chevron keeps its last choice and
    // the caption its initial one.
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
        TRadioGroup* group = form.*s.Group;
        SCOPED_TRACE(group->Name().toStdString() + " " + s.Item);
        // Clearing the log before each click makes the check below demand exactly one handler
        // call, from the group that was clicked.
        form.Calls.clear();
        ClickItem(group, s.Item);
        EXPECT_EQ(form.Calls, std::vector<QString>{group->Name() + "Click"});
        EXPECT_EQ(LookOf(g), s.Expected);
    }

    // Indexes outside the tables, written from code: the handler runs and writes nothing.
    form.RadioGroup1->Items()->Add("Justify");
    // The extra items make indexes 3 and 2 acceptable to the groups, which the ASSERT on ItemIndex
    // confirms. RadioGroup3 gets no extra item and is tried with -1 only.
    form.RadioGroup2->Items()->Add("Diagonal");
    struct Outside {
        TRadioGroup* Group;
        int Index;
    };
    // Every entry differs from the group's index before it, for example 1, then 3, then -1 for
    // RadioGroup1, so each assignment is a real change and must reach the handler.
    for (const Outside& o : {Outside{form.RadioGroup1, 3}, Outside{form.RadioGroup2, 2}, Outside{form.RadioGroup1, -1},
                             Outside{form.RadioGroup2, -1}, Outside{form.RadioGroup3, -1}}) {
        SCOPED_TRACE(o.Group->Name().toStdString() + " " + std::to_string(o.Index));
        form.Calls.clear();
        o.Group->SetItemIndex(o.Index);
        ASSERT_EQ(o.Group->ItemIndex(), o.Index);
        EXPECT_EQ(form.Calls, std::vector<QString>{o.Group->Name() + "Click"});
        // The look left by the last step differs from the initial one in all three fields, so a
        // handler that fell back to a default would be noticed here.
        EXPECT_EQ(LookOf(g), (Look{taCenter, gdHorizontal, taCenter}));
    }
}

// Toggling through the accessibility interface sends no mouse or key event, so the group has to
// notice the choice from the button itself and still run the same handler.
TEST(SideBarSettings, AnAssistiveTechnologysToggleIsTheUsersChoice)
{
    TLoggedForm81 form;
    ShowForm(form);
    ClickHeader(form.CategoryPanel4);
    form.Calls.clear();
    // Button 2 is "Right". Its index differs from the initial 0, so the toggle is a genuine
    // change.
    QAccessibleInterface* right = QAccessible::queryAccessibleInterface(form.RadioGroup1->Buttons(2));
    ASSERT_NE(right->actionInterface(), nullptr);
    right->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), 2);
    EXPECT_EQ(form.Calls, std::vector<QString>{"RadioGroup1Click"});
    EXPECT_EQ(form.CategoryPanelGroup1->ChevronAlignment(), taRightJustify);
}

// Ends with "Left" so that the default alignment is also reached by a change, not merely found as
// the window started.
TEST(SideBarSettings, ChevronsMoveAndTurnWithTheChosenAlignment)
{
    TForm81 form(nullptr);
    ShowForm(form);
    ClickHeader(form.CategoryPanel4);
    // A header under the pointer draws its chevron in the hot colour, so the pointer is moved off
    // before the normal black is expected.
    PointerAway(form);
    for (const auto& [item, alignment] : {std::pair{"Center", taCenter}, std::pair{"Right", taRightJustify},
                                          std::pair{"Left", taLeftJustify}}) {
        SCOPED_TRACE(item);
        ClickItem(form.RadioGroup1, item);
        PointerAway(form);
        // Collapsed panels point right, or left at the right edge; expanded ones down.
        for (TCategoryPanel* p : Stack(form))
            ExpectChevron(p, alignment, clBlack);
        // CategoryPanel1 stays collapsed throughout, which makes it the panel whose arrow must
        // flip from Right to Left when the chevron moves to the right edge.
        EXPECT_EQ(form.CategoryPanel1->ChevronDirection(),
                  alignment == taRightJustify ? geo::TChevronDirection::Left : geo::TChevronDirection::Right);
    }
}

// Samples all four corners of each header. A vertical gradient would show 0xF0F0F0 at the top
// right and 0xC0C0C0 at the bottom left, so two of the four would fail.
TEST(SideBarSettings, GradientRunsAcrossWhenHorizontal)
{
    TForm81 form(nullptr);
    ShowForm(form);
    ClickHeader(form.CategoryPanel4);
    ClickItem(form.RadioGroup2, "Horizontal");
    for (TCategoryPanel* p : Stack(form)) {
        const QImage img = Grab(p);
        const QRect header = geo::HeaderRect(p->Width(), p->HeaderHeight());
        for (int y : {header.top(), header.bottom()}) {
            EXPECT_EQ(PixelAt(img, header.left(), y), 0xF0F0F0u) << qPrintable(p->Name());
            EXPECT_EQ(PixelAt(img, header.right(), y), 0xC0C0C0u) << qPrintable(p->Name());
        }
    }
    // Switching back must restore the vertical run, so the handler has to write both directions
    // and not just the horizontal one.
    ClickItem(form.RadioGroup2, "Vertical");
    EXPECT_EQ(HeaderEdges(form.CategoryPanel3), (Edges{0xF0F0F0, 0xC0C0C0}));
}

/// Horizontal extent of the caption's dark ink within the caption area of `p`.
QRect CaptionInk(TCategoryPanel* p)
{
    // Starts from a null rectangle, which QRect's union ignores, and grows it by each dark pixel.
    // The header's own greys, 0xC0 and 0xF0, lie well above the limit of 100. Without any ink the
    // result stays null, with width 0.
    const QImage img = Grab(p);
    const QRect area = geo::CaptionRect(p->Width(), p->HeaderHeight(), 16);
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(PixelAt(img, x, y)) < 100)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// Compares where the ink lies with the caption area. A tolerance of 2 pixels allows for the blank
// space that glyphs carry at their sides.
TEST(SideBarSettings, CaptionsFollowTheTextAlignment)
{
    TForm81 form(nullptr);
    ShowForm(form);
    ClickHeader(form.CategoryPanel4);
    TCategoryPanel* p = form.CategoryPanel3;
    const QRect area = geo::CaptionRect(p->Width(), p->HeaderHeight(), 16);
    const int inkWidth = CaptionInk(p).width();
    // Guards the later checks: a missing caption would give an empty rectangle whose edges mean
    // nothing.
    ASSERT_GT(inkWidth, 30);
    EXPECT_LE(CaptionInk(p).left() - area.left(), 2);

    ClickItem(form.RadioGroup3, "Center");
    EXPECT_NEAR(CaptionInk(p).center().x(), area.center().x(), 2);
    // An unchanged ink width shows that the whole caption moved and that no part of it was cut off
    // at the new position.
    EXPECT_EQ(CaptionInk(p).width(), inkWidth);

    ClickItem(form.RadioGroup3, "Right");
    EXPECT_LE(area.right() - CaptionInk(p).right(), 2);
}

// --- Header height ---------------------------------------------------------------------

TEST(SideBarSettings, HeaderHeightFollowsOnlyPositiveValuesOfTheSpinEdit)
{
    /// A key for the spin edit, or a click on one of its buttons.
    struct Input {
        enum Kind { Type,
                    Key,
                    Up,
                    Down } What;
        // Text is read only for Type and KeyCode only for Key; the two button kinds use neither.
        QString Text;
        Qt::Key KeyCode = Qt::Key_unknown;
    };
    auto typed = [](const char* s) { return Input{Input::Type, QString::fromLatin1(s)}; };
    auto key = [](Qt::Key k) { return Input{Input::Key, {}, k}; };
    const Input up{Input::Up, {}}, down{Input::Down, {}};
    // A positive value is applied at once, and anything else leaves the last positive height. In
    // the stepping case, 1 gives 1, then 0 and -1 keep it at 1, and going up through 0 and 1 first
    // changes it at 2.
    struct Step {
        Input In;
        const char* Text; ///< the spin edit's text afterwards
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new window per case brings back both the text "24" and the header height 24, so no
        // case inherits what the previous one typed.
        TForm81 form(nullptr);
        ShowForm(form);
        ClickHeader(form.CategoryPanel4);
        TSpinEdit* spin = form.SpinEdit2;
        // Clicks near the left end, in the text, because a click on the up or down button would
        // change the value before the case begins.
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(10, spin->height() / 2));
        // The keys that follow go to whichever widget has the focus, so without it every step
        // would fail for an unrelated reason.
        ASSERT_TRUE(spin->hasFocus());
        // With everything selected the first character replaces "24": typing 4 gives "4", not
        // "244". The two cases for 24 begin with the Right key, which drops the selection and
        // leaves the text alone.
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
                ClickSpinButton(spin, TSpinEdit::TSpinButton::Up);
                break;
            case Input::Down:
                ClickSpinButton(spin, TSpinEdit::TSpinButton::Down);
                break;
            }
            EXPECT_EQ(spin->Text(), s.Text);
            EXPECT_EQ(form.CategoryPanelGroup1->HeaderHeight(), s.HeaderHeight) << "after \"" << s.Text << '"';
        }
    }
}

// The header height is part of each panel's height, open or closed, so every panel must change by
// the same amount while the bodies stay as they are.
TEST(SideBarSettings, A48PixelHeaderGrowsEveryPanelBy24)
{
    TForm81 form(nullptr);
    ShowForm(form);
    ClickHeader(form.CategoryPanel4);
    ASSERT_EQ(Heights(form), (std::vector<int>{251, 30, 30, 30, 200}));
    QTest::mouseClick(form.SpinEdit2, Qt::LeftButton);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    TypeText("4");
    // The first digit already counts: the header goes from 24 to 4, so each panel loses 20, such
    // as 251 to 231 and 30 to 10.
    EXPECT_EQ(Heights(form), (std::vector<int>{231, 10, 10, 10, 180}));
    TypeText("8");
    // Measured from the original heights each panel gains 48 - 24 = 24. The stack is then 275 + 3
    // * 54 + 224 = 661 pixels high.
    EXPECT_EQ(Heights(form), (std::vector<int>{275, 54, 54, 54, 224}));
    // CategoryPanel4's body, and the box in it, keep their heights; the 661-pixel
    // stack now needs the scroll bar, which takes its width off them.
    ASSERT_TRUE(form.CategoryPanelGroup1->ScrollBarShowing());
    const int bar = form.CategoryPanelGroup1->ScrollBarRect().width();
    EXPECT_EQ(form.CategoryPanel4->Surface()->size(), QSize(245 - bar, 225));
    EXPECT_EQ(form.GroupBox3->BoundsRect(), QRect(6, 6, 233 - bar, 213));
    // The headers are drawn 48 high: the gradient ends at row 47.
    EXPECT_EQ(HeaderEdges(form.CategoryPanel3), (Edges{0xF0F0F0, 0xC0C0C0}));
    // Row 53 is the last of the collapsed panel's 54 rows, just inside the strip that begins at
    // row 48.
    EXPECT_EQ(PixelAt(Grab(form.CategoryPanel3), 100, 48 + 5), Rgb(clBtnFace)) << "the strip under it";
}

// Heights pass through values that the widgets cannot take. Coming back to exactly the old numbers
// shows that the clamped widget size is not what the panel heights are computed from.
TEST(SideBarSettings, AHugeHeaderHeightAndBackRestoresEveryPanel)
{
    TForm81 form(nullptr);
    ShowForm(form);
    ClickHeader(form.CategoryPanel4);
    ASSERT_EQ(Heights(form), (std::vector<int>{251, 30, 30, 30, 200}));
    // Above what a widget can be, and above the largest header height the group takes.
    for (const char* huge : {"17000000", "99999999"}) {
        SCOPED_TRACE(huge);
        QTest::mouseClick(form.SpinEdit2, Qt::LeftButton);
        PressKey(Qt::Key_A, Qt::ControlModifier);
        TypeText(huge);
        for (const TCategoryPanel* p : Stack(form))
            EXPECT_EQ(p->height(), QWIDGETSIZE_MAX) << "what the widget gets is clamped";
        // The spin edit still has the focus, so the text is selected by key. Clicking would depend
        // on where the enormous headers have pushed the control.
        PressKey(Qt::Key_A, Qt::ControlModifier);
        TypeText("24");
        EXPECT_EQ(Heights(form), (std::vector<int>{251, 30, 30, 30, 200}));
        EXPECT_EQ(form.CategoryPanel5->Surface()->height(), 200 - 24 - 2);
    }
    // Collapsing and expanding once more checks the remembered open height, which must also have
    // come through the huge values as 251.
    ClickHeader(form.CategoryPanel4);
    ClickHeader(form.CategoryPanel4);
    EXPECT_EQ(form.CategoryPanel4->Height(), 251);
}

// Scrolling only the focused button into view would leave its group's caption hidden above the
// edge, so the whole RadioGroup1 has to end up inside the visible area.
TEST(SideBarSettings, TabbingIntoAScrolledSideBarShowsTheGroupCaptionToo)
{
    TForm81 form(nullptr);
    // The window has to be active, since Qt delivers focus events only there and the scrolling
    // reacts to the focus arriving.
    ShowActive(form);
    TCategoryPanelGroup* g = form.CategoryPanelGroup1;
    ClickHeader(form.CategoryPanel4);
    ClickHeader(form.CategoryPanel1);
    ASSERT_TRUE(g->ScrollBarShowing());
    g->ScrollTo(g->StackHeight());
    const int viewTop = g->InnerRect().top();
    // Confirms that the group really starts above the view; otherwise the final checks could pass
    // without any scrolling.
    ASSERT_LT(form.RadioGroup1->mapTo(g, QPoint(0, 0)).y(), viewTop) << "scrolled out of view";
    form.RadioGroup1->Buttons(0)->setFocus(Qt::TabFocusReason);
    // "Chevron Alignment" stands in the box's top edge, above the buttons.
    EXPECT_GE(form.RadioGroup1->mapTo(g, QPoint(0, 0)).y(), viewTop);
    // mapTo is given the row just past the group's last one, while QRect::bottom() is the last row
    // inside, hence the + 1.
    EXPECT_LE(form.RadioGroup1->mapTo(g, QPoint(0, form.RadioGroup1->height())).y(), g->InnerRect().bottom() + 1);
}

} // namespace
