/*
 * Checks how a textual form definition becomes a tree of live components, and what the loader
 * reports when the text is bad. Probe classes publish properties through class-info tables, and
 * their setters append what they receive to one shared log, so a test can compare both the values
 * and the order of the loader's calls. The fixture registers the probe class and empties that log
 * before each test, then wraps short bodies of text in a root object and loads them. Error tests
 * compare message, position and suggestion. The last test covers the name comparison by itself.
 */
#include "TestSupport.h"
#include "core/Published.h"
#include "streaming/ClassRegistry.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

/// Everything a probe saw, in order: property writes, Loaded calls, events.
QStringList& Log()
{
    // The list lives as long as the process, so entries from one test would still be there in the
    // next if SetUp did not clear it.
    static QStringList log;
    return log;
}

// An item in a collection, with no logging of its own: tests read its values back directly once
// the load is over.
class TProbeItem : public TPersistent {
    T_CLASS
public:
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& v) { m_caption = v; }
    int Width() const { return m_width; }
    void SetWidth(int v) { m_width = v; }

private:
    QString m_caption;
    // The default differs from the 9 that a test loads, so reading 9 back proves that the text was
    // applied.
    int m_width = 50;
};

class TProbeItems : public TCollection {
    T_CLASS
public:
    // Items stay where they are as more are added: the loader fills them in place.
    TPersistent* Add() override { return &m_items.emplace_back(); }
    // Destroys the items, so pointers handed out by Add before this call are no longer valid.
    void Clear() override { m_items.clear(); }
    int Count() const override { return int(m_items.size()); }
    std::deque<TProbeItem> m_items;

private:
};

/// A control with a property of every kind, which logs what is done to it.
class TProbe : public TCustomControl {
    T_CLASS
public:
    // Accepting controls lets one probe be written inside another, as B is inside A in the
    // reference test, with A becoming B's parent.
    explicit TProbe(TComponent* owner)
        : TCustomControl(owner) { m_acceptsControls = true; }

    int Count() const { return m_count; }
    // Like the other setters here, stores first and then logs without comparing against the old
    // value, so a repeated write of the same value shows up as a second entry.
    void SetCount(int v)
    {
        m_count = v;
        Note("Count", QString::number(v));
    }
    QString Label() const { return m_label; }
    void SetLabel(const QString& v)
    {
        m_label = v;
        Note("Label", v);
    }
    bool Flag() const { return m_flag; }
    void SetFlag(bool v)
    {
        m_flag = v;
        Note("Flag", v ? "True" : "False");
    }
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment v)
    {
        m_alignment = v;
        // Logs the enumeration's declared spelling, whatever case the text used: TACENTER is
        // logged as taCenter.
        Note("Alignment", EnumName(v));
    }
    TFontStyles Styles() const { return m_styles; }
    void SetStyles(TFontStyles v)
    {
        m_styles = v;
        // Logs the set as a number with one bit for each member: bold (1) and underline (4) give
        // 5.
        Note("Styles", QString::number(v.Bits()));
    }
    QStringList Lines() const { return m_lines; }
    void SetLines(const QStringList& v)
    {
        m_lines = v;
        Note("Lines", v.join('|'));
    }
    QByteArray Data() const { return m_data; }
    void SetData(const QByteArray& v)
    {
        m_data = v;
        // The hex digits come out in lower case and without spaces, so the bytes CA FE are logged
        // as cafe.
        Note("Data", v.toHex());
    }
    TProbe* Buddy() const { return m_buddy; }
    // Keeps a plain pointer and does not own the target. The target's name is read at the moment
    // of the write, and a null pointer is logged as nil.
    void SetBuddy(TProbe* v)
    {
        m_buddy = v;
        Note("Buddy", v ? v->Name() : "nil");
    }
    // Hands out the probe's own collection and has no setter beside it, so a load fills this
    // object in place instead of swapping it for another.
    TProbeItems* Items() { return &m_items; }

    TNotifyEvent OnPing;
    // Goes through Fire instead of calling the handler directly, because Fire is what holds events
    // back while the component is loading.
    void Ping() { Fire(OnPing); }

    void Loaded() override
    {
        // The inherited call ends the loading state. Without it, events would stay silent after
        // the load.
        TWinControl::Loaded();
        Log() << "Loaded " + Name();
    }

private:
    // Writes entries such as "P.Count=7". The component's name is taken at call time, so it has to
    // be set before the first property for the entry to be recognisable.
    void Note(const char* prop, const QString& value) { Log() << Name() + "." + prop + "=" + value; }
    int m_count = 0;
    QString m_label;
    bool m_flag = false;
    TAlignment m_alignment = taLeftJustify;
    TFontStyles m_styles;
    QStringList m_lines;
    QByteArray m_data;
    TProbe* m_buddy = nullptr;
    TProbeItems m_items;
};

const TClassInfo& TProbeItem::StaticClass()
{
    // Built once, on first use. The strings given here are the names that a definition uses, so
    // they must match the text in the tests.
    static const TClassInfo info = TClassBuilder<TProbeItem>("TProbeItem", nullptr)
                                       .Prop("Caption", &TProbeItem::Caption, &TProbeItem::SetCaption)
                                       .Prop("Width", &TProbeItem::Width, &TProbeItem::SetWidth)
                                       .Build();
    return info;
}

const TClassInfo& TProbeItems::StaticClass()
{
    // Publishes no properties: the items are reached through the overridden collection methods
    // instead.
    static const TClassInfo info = TClassBuilder<TProbeItems>("TProbeItems", nullptr).Build();
    return info;
}

const TClassInfo& TProbe::StaticClass()
{
    // Naming TWinControl's info as the parent brings in inherited properties, which is how
    // Font.Color and Margins.Left can be set on a probe though neither is listed here. Items is
    // given by its getter alone, and OnPing as a member to be assigned.
    static const TClassInfo info = TClassBuilder<TProbe>("TProbe", &TWinControl::StaticClass())
                                       .Prop("Count", &TProbe::Count, &TProbe::SetCount)
                                       .Prop("Label", &TProbe::Label, &TProbe::SetLabel)
                                       .Prop("Flag", &TProbe::Flag, &TProbe::SetFlag)
                                       .Prop("Alignment", &TProbe::Alignment, &TProbe::SetAlignment)
                                       .Prop("Styles", &TProbe::Styles, &TProbe::SetStyles)
                                       .Prop("Lines", &TProbe::Lines, &TProbe::SetLines)
                                       .Prop("Data", &TProbe::Data, &TProbe::SetData)
                                       .Prop("Buddy", &TProbe::Buddy, &TProbe::SetBuddy)
                                       .Object("Items", &TProbe::Items)
                                       .Event("OnPing", &TProbe::OnPing)
                                       .Creatable()
                                       .Build();
    return info;
}

/// A window that logs being told its loading is done.
class TLoggingForm : public TTestForm {
public:
    void Loaded() override
    {
        TTestForm::Loaded();
        Log() << "Loaded " + Name();
    }
};

// GoogleTest builds a new fixture for each test, so the form member starts out unloaded every
// time, unlike the log, which is shared.
class FormLoader : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterClass(TProbe::StaticClass());
        Log().clear();
    }

    /// Loads `body` inside `object F: TTestForm ... end`; handler "Pinged" logs its sender.
    void Load(const QString& body)
    {
        form.Load(QStringLiteral("object F: TTestForm\n%1end\n").arg(body),
                  {{QStringLiteral("Pinged"), [](TComponent&) -> std::any {
                        // The lambda is wrapped in TNotifyEvent explicitly because std::any gives
                        // its content back only under the exact type stored. The cast requires the
                        // sender to be a component.
                        return TNotifyEvent([](TObject* s) { Log() << "Pinged by " + static_cast<TComponent*>(s)->Name(); });
                    }}});
    }

    /// The error loading `body` raises.
    EReadError Failure(const QString& body)
    {
        try {
            // Uses a form of its own, so whatever a failed load leaves behind is destroyed before
            // the error is returned and never reaches the fixture's form.
            TTestForm fresh;
            // The one handler offered is there for the misspelt Button5Clik to be matched with,
            // which gives the suggestion something to find.
            fresh.Load(QStringLiteral("object F: TTestForm\n%1end\n").arg(body),
                       {{QStringLiteral("Button5Click"), [](TComponent&) -> std::any { return TNotifyEvent(); }}});
        } catch (const EReadError& e) {
            return e;
        }
        // Records the failure without leaving the function, since FAIL cannot be used where a
        // value must be returned. The blank error that follows lets the caller's comparisons run
        // on.
        ADD_FAILURE() << "loaded without an error";
        return EReadError({}, 0, 0);
    }

    TTestForm form;
};

} // namespace

TEST_F(FormLoader, AppliesEveryValueKindInOrder)
{
    // The odd casing of TACENTER and pinged is deliberate: both must still find their targets.
    Load("  object P: TProbe\n"
         "    Count = 7\n    Label = 'Grüße \"x\"'\n    Flag = True\n    Alignment = TACENTER\n"
         "    Styles = [fsBold, fsUnderline]\n    Lines = (\n      'a'\n      'b')\n    Data = {\n      CA\n      FE}\n"
         "    Items = <\n      item\n        Caption = 'One'\n      end\n      item\n        Width = 9\n      end>\n"
         "    Font.Color = clRed\n    Margins.Left = 10\n    OnPing = pinged\n"
         "  end\n");
    auto* p = form.Find<TProbe>("P");
    ASSERT_TRUE(p);
    // Only the first seven entries are compared, one for each logging property in the order of the
    // text. Items, Font and Margins write no entries, and the probe's Loaded entry comes after
    // these.
    EXPECT_EQ(Log().mid(0, 7), (QStringList{"P.Count=7", QString::fromUtf8("P.Label=Grüße \"x\""), "P.Flag=True",
                                            "P.Alignment=taCenter", "P.Styles=5", "P.Lines=a|b", "P.Data=cafe"}));
    ASSERT_EQ(p->Items()->Count(), 2);
    EXPECT_EQ(p->Items()->m_items[0].Caption(), QStringLiteral("One"));
    // The second item sets only its width, so this also shows that the loader moved on to a new
    // item instead of writing to the first again.
    EXPECT_EQ(p->Items()->m_items[1].Width(), 9);
    EXPECT_EQ(p->Font()->Color(), clRed);
    EXPECT_FALSE(p->ParentFont()) << "a font of its own ends following the parent";
    EXPECT_EQ(p->Margins()->Left(), 10);
    p->Ping();
    EXPECT_EQ(Log().last(), QStringLiteral("Pinged by P")) << "handlers bind without regard to case";
}

TEST_F(FormLoader, ResolvesReferencesAfterTheTreeAndLoadsInsideOut)
{
    // A logging form replaces the fixture's plain one, so that the root's own Loaded call appears
    // in the sequence.
    TLoggingForm root;
    root.Load(QStringLiteral("object F: TTestForm\n"
                             "  object A: TProbe\n    Buddy = C\n    object B: TProbe\n      Buddy = f.A\n    end\n  end\n"
                             "  object C: TProbe\n    Count = 1\n  end\nend\n"));
    // The forward reference to C is applied only after C's own properties; B names A
    // through its form.
    EXPECT_EQ(Log(), (QStringList{"C.Count=1", "A.Buddy=C", "B.Buddy=A", "Loaded F", "Loaded B", "Loaded A", "Loaded C"}))
        << "the root is told first, then each component after those inside it";
    // Parent and owner differ: the parent is the control that encloses the object in the text,
    // while the form owns the components it loads.
    EXPECT_EQ(root.Find<TProbe>("B")->Parent(), root.Find<TProbe>("A"));
    EXPECT_EQ(root.Find<TProbe>("A")->Owner(), &root);
    EXPECT_FALSE(root.Find<TProbe>("C")->Loading());
}

TEST_F(FormLoader, NoEventFiresWhileLoading)
{
    Load("  object P: TProbe\n    OnPing = Pinged\n  end\n");
    auto* p = form.Find<TProbe>("P");
    // Puts the already loaded probe back into the loading state, so the same bound handler can be
    // tried before and after Loaded.
    p->SetLoading();
    p->Ping();
    EXPECT_FALSE(Log().contains("Pinged by P"));
    p->Loaded();
    p->Ping();
    EXPECT_TRUE(Log().contains("Pinged by P"));
}

TEST_F(FormLoader, FailuresNameTheComponentPropertyAndPlace)
{
    struct Case {
        const char* name;
        const char* body;
        const char* message;
        int line, column;
        // Empty when no near name is to be offered.
        const char* suggestion;
    };
    // The position depends on the fault: an unknown property points at the start of its path, even
    // when a later part is wrong (Font.Colour gives column 5); a bad value points at where the
    // value begins, so a bad set member gives the opening bracket; a duplicate name points at the
    // object keyword. 2147483648 is one above the largest 32-bit signed integer.
    const Case cases[] = {
        {"unknown class", "  object B: TProbee\n  end\n", "Class TProbee not found", 2, 13, "TProbe"},
        {"unknown property", "  object B: TProbe\n    Cuont = 1\n  end\n", "Error reading B.Cuont: Property Cuont does not exist", 3, 5,
         "Count"},
        {"unknown nested property", "  object B: TProbe\n    Font.Colour = clRed\n  end\n",
         "Error reading B.Font.Colour: Property Colour does not exist", 3, 5, "Color"},
        {"property of a collection's first item", "  object B: TProbe\n    Items = <\n      item\n        Widht = 1\n      end>\n  end\n",
         "Error reading B.Items[0].Widht: Property Widht does not exist", 5, 9, "Width"},
        {"path through a plain property", "  object B: TProbe\n    Count.Left = 1\n  end\n",
         "Error reading B.Count.Left: Property Count has no properties of its own", 3, 5, ""},
        {"wrong kind", "  object B: TProbe\n    Count = '7'\n  end\n", "Error reading B.Count: Invalid property value", 3, 13, ""},
        {"whole number out of range", "  object B: TProbe\n    Count = 2147483648\n  end\n",
         "Error reading B.Count: Invalid property value (expected a whole number from -2147483648 to 2147483647)", 3, 13, ""},
        {"whole number given a fraction", "  object B: TProbe\n    Count = 7.5\n  end\n",
         "Error reading B.Count: Invalid property value (expected a whole number, without a fraction or an exponent)", 3, 13, ""},
        {"whole number given an exponent", "  object B: TProbe\n    Count = 1E3\n  end\n",
         "Error reading B.Count: Invalid property value (expected a whole number, without a fraction or an exponent)", 3, 13, ""},
        {"string list given numbers", "  object B: TProbe\n    Lines = (\n      'a'\n      1)\n  end\n",
         "Error reading B.Lines: Invalid property value", 3, 13, ""},
        {"unknown enumeration name", "  object B: TProbe\n    Alignment = taCentre\n  end\n",
         "Error reading B.Alignment: Invalid property value", 3, 17, "taCenter"},
        {"unknown set member", "  object B: TProbe\n    Styles = [fsBlod]\n  end\n", "Error reading B.Styles: Invalid property value",
         3, 14, "fsBold"},
        {"unknown handler", "  object Button5: TProbe\n    OnPing = Button5Clik\n  end\n",
         "Error reading Button5.OnPing: Invalid property value", 3, 14, "Button5Click"},
        {"unknown reference", "  object B: TProbe\n    Buddy = Bx\n  end\n", "Error reading B.Buddy: Invalid property value", 3, 13, "B"},
        {"reference through another form", "  object B: TProbe\n    Buddy = G.B\n  end\n", "Error reading B.Buddy: Invalid property value", 3, 13,
         "B"},
        {"reference of the wrong class", "  object B: TProbe\n    Buddy = F\n  end\n",
         "Error reading B.Buddy: Invalid property value (expected a TProbe)", 3, 13, ""},
        {"object given a value", "  object B: TProbe\n    Font = 3\n  end\n",
         "Error reading B.Font: Invalid property value (expected the properties of Font one by one, as Font.Name = value)", 3, 12, ""},
        {"duplicate name", "  object B: TProbe\n  end\n  object b: TProbe\n  end\n", "Error reading b: A component named b already exists", 4, 3,
         ""},
        {"no component of the root's kind", "  object B: TTestForm\n  end\n", "Class TTestForm not found", 2, 13, ""},
    };
    for (const Case& c : cases) {
        // Adds the row's name to any failure below. The checks do not stop the loop, so one run
        // reports every row that differs.
        SCOPED_TRACE(c.name);
        const EReadError e = Failure(QString::fromUtf8(c.body));
        EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        EXPECT_EQ(e.Line, c.line);
        EXPECT_EQ(e.Column, c.column);
        EXPECT_EQ(e.Suggestion, QString::fromUtf8(c.suggestion));
    }
}

TEST_F(FormLoader, TheFormsMembersMustEachMeetAComponentOfTheirClass)
{
    // A form with a typed member that the loader has to fill. The table pairs the name in the text
    // with a pointer to member, not with an object's address, so one static table serves every
    // instance.
    struct TMemberForm : TTestForm {
        TProbe* B = nullptr;
        const TFieldTable& Fields() const override
        {
            static const TFieldTable table{Field("B", &TMemberForm::B)};
            return table;
        }
    };
    struct Case {
        const char* name;
        const char* body;
        const char* message; ///< empty: loads, and the member holds B
        int line, column;
    };
    const Case cases[] = {
        {"the member's component", "  object B: TProbe\n  end\n", "", 0, 0},
        {"a member without its component", "  object C: TProbe\n  end\n",
         "Error reading F: the definition has no component B for the form's member", 1, 1},
        {"a member of another class", "  object B: TLabel\n  end\n", "Error reading B: the form's member B is a TProbe, not a TLabel", 2,
         13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMemberForm fresh;
        try {
            fresh.Load(QStringLiteral("object F: TTestForm\n%1end\n").arg(QString::fromUtf8(c.body)));
            // Reached only when nothing was thrown, so this fails for a row that expects an error.
            // An unexpected error fails in the handler instead, where its message is compared with
            // the empty one.
            EXPECT_STREQ(c.message, "") << "loaded";
            EXPECT_EQ(fresh.B, fresh.FindComponent(QStringLiteral("B")));
            // Needed beside the comparison above, which would also hold if both pointers were
            // null.
            EXPECT_NE(fresh.B, nullptr);
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
            EXPECT_EQ(e.Line, c.line);
            EXPECT_EQ(e.Column, c.column);
        }
    }
}

TEST_F(FormLoader, ACollectionValueReplacesTheItemsThere)
{
    // The same property is given twice, first with two items and then with one. If the second
    // value were added to the first, the count would be 3 instead of 1.
    Load("  object P: TProbe\n"
         "    Items = <\n      item\n        Caption = 'One'\n      end\n      item\n      end>\n"
         "    Items = <\n      item\n        Caption = 'Two'\n      end>\n"
         "  end\n");
    auto* p = form.Find<TProbe>("P");
    ASSERT_TRUE(p);
    ASSERT_EQ(p->Items()->Count(), 1);
    EXPECT_EQ(p->Items()->m_items[0].Caption(), QStringLiteral("Two"));
}

TEST_F(FormLoader, ReportsTheWrongRootClassAndReadsNoFurther)
{
    TTestForm fresh;
    try {
        fresh.Load(QStringLiteral("object F: TForm81\n  Caption = 'x'\nend\n"));
        FAIL() << "loaded";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error reading F: the definition is for class TForm81, not TTestForm"));
        EXPECT_EQ(e.Line, 1);
    }
    // The caption follows the faulty header in the text, so an empty one shows that loading
    // stopped before applying any of the root's properties.
    EXPECT_TRUE(fresh.Caption().isEmpty());
}

TEST_F(FormLoader, DescribeGivesPlaceAndSuggestion)
{
    // Built by hand, without a load, to check the wording alone: message, then line and column,
    // then the suggestion in quotes.
    const EReadError e(QStringLiteral("Error reading Button5.OnClick: Invalid property value"), 12, 15, QStringLiteral("Button5Click"));
    EXPECT_EQ(e.Describe(),
              QStringLiteral("Error reading Button5.OnClick: Invalid property value (line 12, column 15); did you mean \"Button5Click\"?"));
}

TEST(FormNames, MatchWithoutRegardToCase)
{
    struct Case {
        const char16_t* A;
        const char16_t* B;
        bool Same;
    };
    // "Captions" checks that a matching beginning is not enough, and "Widtj" that a difference in
    // the last letter counts. The underscore and digit in "a_1" must compare as they are while the
    // letter folds.
    const Case cases[] = {
        {u"Caption", u"caption", true},
        {u"ClientWidth", u"CLIENTWIDTH", true},
        {u"Caption", u"Captions", false},
        {u"Width", u"Widtj", false},
        {u"a_1", u"A_1", true},
        {u"[", u"{", false},          // 32 apart, but not letters
        {u"Größe", u"GRÖSSE", false}, // folding one letter into two is not a match
        {u"Ärger", u"äRGER", true},   // beyond ASCII, Qt's folding decides
        {u"", u"", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameName(QStringView(c.A), QStringView(c.B)), c.Same) << QString::fromUtf16(c.A).toStdString();
}
