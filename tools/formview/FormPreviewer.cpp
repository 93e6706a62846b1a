/*
 * Shows a form definition as a live window and loads it anew when its file is saved. Load parses
 * the contents, folds the state of the form on screen and the chosen scale into the records,
 * builds a new form from them and hands it to Replace, which swaps out the old one; when loading
 * fails, the old form stays under the error bar. Palette, scale and style changes go through
 * Rebuild, which loads the last contents that worked. The inspector's selection, the outline
 * around it and picking by mouse meet in eventFilter.
 */
#include "FormPreviewer.h"

#include "Definitions.h"
#include "MessageBar.h"
#include "PropertyBrowser.h"
#include "controls/pages/TPageControl.h"
#include "controls/sidebar/TCategoryPanel.h"
#include "platform/WindowSystem.h"
#include "streaming/ClassRegistry.h"
#include "streaming/FormParser.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QStyleFactory>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

/// A frame around the selected control, over the form; clicks pass through it.
class TOutline : public QWidget {
public:
    // Stays hidden until PlaceOutline finds a control to frame. Without a system background the
    // inside is left unpainted, so the control shows through.
    explicit TOutline(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }
    // PlaceOutline grows the control's rectangle by this much on each side, so the coloured frame
    // lies around the control and not on it.
    static constexpr int kWidth = 2;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Two colours, so that the frame shows on any background.
        p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF), 1));
        // Inset by the frame's width, this line falls on the control's own outermost pixels: a
        // control 100 wide has an outline 104 wide, and the line runs from pixel 2 to 101.
        p.drawRect(rect().adjusted(kWidth, kWidth, -kWidth - 1, -kWidth - 1));
        p.setPen(QPen(QColor(0xE0, 0x1B, 0x84), kWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // A pen is centred on its path, so the path is moved in by half the width; otherwise half
        // of the frame would fall outside the widget.
        p.drawRect(QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
    }
};

namespace {

// False for a class that is not registered, so records shown as placeholders are passed over by
// Restore.
bool Inherits(const TComponentNode& node, const TClassInfo& base)
{
    const TClassInfo* info = TClassRegistry::Instance().Find(node.ClassName);
    return info && info->InheritsFrom(base);
}

// Points into node.Props, so the result is good only until something is added there.
TAssignment* FindAssignment(TComponentNode& node, QStringView path)
{
    for (TAssignment& a : node.Props)
        if (SameName(a.Path, path))
            return &a;
    return nullptr;
}

/// The record's value of `path` as written, or empty where it has none.
QString Written(const TComponentNode& node, QStringView path)
{
    // Text is lower-cased, so a save that changes just the letter case of a page name does not
    // count as a change in Restore.
    for (const TAssignment& a : node.Props)
        if (SameName(a.Path, path))
            return a.Value.Kind == TValueKind::Boolean ? (a.Value.Boolean ? QStringLiteral("True") : QStringLiteral("False"))
                                                       : a.Value.Text.toLower();
    return {};
}

/// Whether the record leaves `path` unset or gives it a value of `kind`, which a kept
/// state may then take the place of; a value of another kind is the definition's error
/// to show, not to hide under the state kept.
bool OwnValueOfKind(const TComponentNode& node, QStringView path, TValueKind kind)
{
    for (const TAssignment& a : node.Props)
        if (SameName(a.Path, path))
            return a.Value.Kind == kind;
    return true;
}

/// Sets `path` of the record to `value`, as if the definition said so: applied while
/// loading, so no control raises an event or scrolls for it.
void Override(TComponentNode& node, const QString& path, TValue value)
{
    // A value added here takes the record's position, and one replaced keeps the old value's, so
    // that it still refers to a place in the definition's text.
    value.Pos = node.Pos;
    if (TAssignment* a = FindAssignment(node, path)) {
        value.Pos = a->Value.Pos;
        a->Value = std::move(value);
    } else {
        node.Props.push_back({path, std::move(value), node.Pos});
    }
}

/// Puts the kept state into the records whose names survive and whose written value
/// the save left alone; records what the definition itself says into `written`.
void Restore(TComponentNode& node, const auto& kept, const auto& before, auto& written)
{
    // Three states meet here: `kept` is what the screen shows, `before` what the definition said
    // at the last load, `written` what it says now. If it said Page1, the user went to Page2 and
    // the save touched something else, Page2 comes back; if the save changed ActivePage to Page3,
    // Page3 is shown. Records without a name have no key to be found by and are left as they are.
    const QString key = node.Name.toLower();
    if (!key.isEmpty() && Inherits(node, TPageControl::StaticClass())) {
        const QString own = Written(node, u"ActivePage");
        // Noted before Override changes the record, so that the next load compares with the
        // definition's own words and not with the state put in here.
        written.Pages.insert(key, own);
        const auto page = kept.Pages.constFind(key);
        // Looks at direct children that are tab sheets; another control of that name does not
        // count as a page.
        const auto isPage = [&](QStringView name) {
            return std::any_of(node.Children.begin(), node.Children.end(), [&](const TComponentNode& c) {
                return SameName(c.Name, name) && Inherits(c, TTabSheet::StaticClass());
            });
        };
        // A page the save renamed or removed is not put back, since the name would no longer lead
        // to a page.
        const bool pageSurvives = page != kept.Pages.cend() && isPage(*page);
        // A page the definition names that is not there stays its error.
        const bool ownLoads = own.isEmpty() || (OwnValueOfKind(node, u"ActivePage", TValueKind::Ident) && isPage(own));
        if (pageSurvives && ownLoads && before.Pages.value(key) == own) {
            TValue v;
            v.Kind = TValueKind::Ident;
            v.Text = *page;
            Override(node, QStringLiteral("ActivePage"), std::move(v));
        }
    } else if (!key.isEmpty() && Inherits(node, TCategoryPanel::StaticClass())) {
        const QString own = Written(node, u"Collapsed");
        // An unset Collapsed and a written False both become false here, so adding or dropping a
        // plain False does not count as a change.
        written.Collapsed.insert(key, own == QLatin1String("True"));
        const auto collapsed = kept.Collapsed.constFind(key);
        // Looked up with constFind and not value(), whose default of false could not be told from
        // a panel written as open.
        const auto was = before.Collapsed.constFind(key);
        if (collapsed != kept.Collapsed.cend() && was != before.Collapsed.cend() && *was == (own == QLatin1String("True")) &&
            OwnValueOfKind(node, u"Collapsed", TValueKind::Boolean)) {
            TValue v;
            v.Kind = TValueKind::Boolean;
            v.Boolean = *collapsed;
            Override(node, QStringLiteral("Collapsed"), std::move(v));
        }
    }
    // Goes on below page controls and panels too, so nested ones are restored. Override adds to
    // Props and leaves Children alone, which keeps this loop valid.
    for (TComponentNode& child : node.Children)
        Restore(child, kept, before, written);
}

/// Makes the window scale itself as on a screen of `scale` times its definition's
/// resolution: the definition is taken as made for a resolution that much lower.
void ScaleOverride(TComponentNode& root, double scale)
{
    if (scale == 1)
        return;
    // 96 stands in when the root gives no positive whole number for PixelsPerInch.
    std::int64_t stored = 96;
    for (const TAssignment& a : root.Props)
        if (SameName(a.Path, u"PixelsPerInch") && a.Value.Kind == TValueKind::Integer && a.Value.Integer > 0)
            stored = a.Value.Integer;
    TValue v;
    v.Kind = TValueKind::Integer;
    // Dividing makes the definition look made for a coarser screen: 96 at a scale of 1.5 becomes
    // 64, and at 2 becomes 48. The lower bound of 1 keeps a tiny stored value from rounding to 0.
    v.Integer = std::max<std::int64_t>(1, std::llround(double(stored) / scale));
    Override(root, QStringLiteral("PixelsPerInch"), std::move(v));
}

} // namespace

QStringList TFormPreviewer::FormClasses()
{
    return FormClassNames();
}

QPalette TFormPreviewer::LightPalette()
{
    // The constructor derives a full palette from one colour; the table then replaces the roles it
    // lists, and those it leaves out keep the derived colours.
    QPalette p(QColor(0xF0, 0xF0, 0xF0));
    const struct {
        QPalette::ColorRole Role;
        QColor Colour;
    } rows[] = {
        {QPalette::Window, QColor(0xF0, 0xF0, 0xF0)},     // window and button face
        {QPalette::WindowText, QColor(0x00, 0x00, 0x00)}, // labels
        {QPalette::Base, QColor(0xFF, 0xFF, 0xFF)},       // edits and lists
        {QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7)},
        {QPalette::Text, QColor(0x00, 0x00, 0x00)},
        {QPalette::Button, QColor(0xF0, 0xF0, 0xF0)},
        {QPalette::ButtonText, QColor(0x00, 0x00, 0x00)},
        {QPalette::Light, QColor(0xFF, 0xFF, 0xFF)},    // button highlight
        {QPalette::Midlight, QColor(0xE3, 0xE3, 0xE3)}, // 3D light
        {QPalette::Mid, QColor(0xA0, 0xA0, 0xA0)},
        {QPalette::Dark, QColor(0xA0, 0xA0, 0xA0)},   // button shadow
        {QPalette::Shadow, QColor(0x69, 0x69, 0x69)}, // 3D dark shadow
        {QPalette::Highlight, QColor(0x00, 0x78, 0xD7)},
        {QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF)},
        {QPalette::Link, QColor(0x00, 0x66, 0xCC)},
        {QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1)},
        {QPalette::ToolTipText, QColor(0x00, 0x00, 0x00)},
        {QPalette::PlaceholderText, QColor(0x6D, 0x6D, 0x6D)},
    };
    for (const auto& row : rows)
        p.setColor(row.Role, row.Colour);
    // Has to follow the loop: setColor without a group writes the Disabled group as well and would
    // undo these.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6D, 0x6D, 0x6D));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6D, 0x6D, 0x6D));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x6D, 0x6D, 0x6D));
    return p;
}

QPalette TFormPreviewer::DarkPalette()
{
    // Built like the light palette, and with the same order of brightness for the edges: Light is
    // brighter and Dark darker than Button, so raised controls still look raised.
    QPalette p(QColor(0x35, 0x35, 0x35));
    const struct {
        QPalette::ColorRole Role;
        QColor Colour;
    } rows[] = {
        {QPalette::Window, QColor(0x2D, 0x2D, 0x2D)},     // window and button face
        {QPalette::WindowText, QColor(0xE6, 0xE6, 0xE6)}, // labels
        {QPalette::Base, QColor(0x1E, 0x1E, 0x1E)},       // edits and lists
        {QPalette::AlternateBase, QColor(0x26, 0x26, 0x26)},
        {QPalette::Text, QColor(0xE6, 0xE6, 0xE6)},
        {QPalette::Button, QColor(0x3A, 0x3A, 0x3A)},
        {QPalette::ButtonText, QColor(0xE6, 0xE6, 0xE6)},
        {QPalette::Light, QColor(0x5A, 0x5A, 0x5A)},    // button highlight
        {QPalette::Midlight, QColor(0x48, 0x48, 0x48)}, // 3D light
        {QPalette::Mid, QColor(0x24, 0x24, 0x24)},
        {QPalette::Dark, QColor(0x1A, 0x1A, 0x1A)},   // button shadow
        {QPalette::Shadow, QColor(0x0A, 0x0A, 0x0A)}, // 3D dark shadow
        {QPalette::Highlight, QColor(0x26, 0x6E, 0xC2)},
        {QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF)},
        {QPalette::Link, QColor(0x6C, 0xB4, 0xFF)},
        {QPalette::ToolTipBase, QColor(0x3C, 0x3C, 0x3C)},
        {QPalette::ToolTipText, QColor(0xE6, 0xE6, 0xE6)},
        {QPalette::PlaceholderText, QColor(0x9A, 0x9A, 0x9A)},
    };
    for (const auto& row : rows)
        p.setColor(row.Role, row.Colour);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return p;
}

// Builds the window and connects its parts, but loads no definition itself. Members are
// initialised in the order the class declares them, and m_split, m_stage and m_outline each take
// the one before as parent, so that order must be kept. The desktop palette and the cache limit
// are read here, before this window changes either, so that they can be put back later.
TFormPreviewer::TFormPreviewer(const QString& path, QWidget* parent)
    : QWidget(parent), m_path(path), m_watcher(path), m_toolBar(new QToolBar(this)),
      m_errorBar(new TMessageBar(tr("Errors"), QColor(0xFD, 0xE2, 0xE1), QColor(0x8A, 0x11, 0x11), this)),
      m_noteBar(new TMessageBar(tr("Notes"), QColor(0xFF, 0xF4, 0xCE), QColor(0x4D, 0x3B, 0x00), this)),
      m_split(new QSplitter(Qt::Horizontal, this)), m_stage(new QWidget(m_split)), m_inspector(new TInspector(m_split)),
      m_outline(new TOutline(m_stage)), m_logView(new QPlainTextEdit(this)), m_dropNote(new QLabel(this)),
      m_desktopPalette(QApplication::palette()), m_pixmapCacheLimit(QPixmapCache::cacheLimit())
{
    // The style keeps the pieces it paints under keys that name each control's palette,
    // which every new form has anew: the old forms' pieces would fill the cache with
    // what no window shows any more, and emptying it keeps their keys (Qt's own leak).
    // The pieces are painted as they are, only not kept.
    QPixmapCache::setCacheLimit(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_errorBar->setObjectName(QStringLiteral("ErrorBar"));
    m_noteBar->setObjectName(QStringLiteral("NoteBar"));
    // The filter on the stage is what makes the form follow its size; see eventFilter.
    m_stage->installEventFilter(this);
    m_stage->setAccessibleName(tr("Previewed window"));
    m_split->addWidget(m_stage);
    m_split->addWidget(m_inspector);
    m_split->setStretchFactor(0, 1);
    m_split->setChildrenCollapsible(false);
    m_inspector->hide();
    m_logView->setReadOnly(true);
    // The same limit as LogEvent puts on m_events, so the view and the list drop their oldest
    // lines together.
    m_logView->setMaximumBlockCount(kLogLimit);
    m_logView->setAccessibleName(tr("Event log"));
    m_logView->setPlaceholderText(tr("The events the definition binds to handlers are listed here as they fire."));
    m_logView->setFixedHeight(m_logView->fontMetrics().lineSpacing() * 5 + 10);
    m_dropNote->setContentsMargins(4, 1, 4, 1);
    m_dropNote->hide();
    BuildToolBar();
    layout->addWidget(m_toolBar);
    layout->addWidget(m_errorBar);
    layout->addWidget(m_noteBar);
    layout->addWidget(m_split, 1);
    layout->addWidget(m_dropNote);
    layout->addWidget(m_logView);
    setWindowTitle(tr("formview: %1").arg(path));
    // A size for the time before a form has loaded; the first Replace sets one that suits the
    // form.
    resize(520, 200 + m_logView->height());
    // However long a message or wide a definition, the window is no larger than a window can be.
    setMaximumSize(LargestWindowSize());

    // A failed read comes this way too, and Load turns it into an error message.
    connect(&m_watcher, &TSaveWatcher::Saved, this, [this](const QByteArray& contents, const QString& readError) {
        Load(contents, readError);
    });
    connect(m_inspector, &TInspector::SelectionChanged, this, [this](TComponent* c) {
        // Followed while selected, so that the frame moves with it.
        if (m_outlined)
            m_outlined->removeEventFilter(this);
        // Null for a component that is not a widget; PlaceOutline then hides the frame.
        m_outlined = dynamic_cast<QWidget*>(c);
        if (m_outlined)
            m_outlined->installEventFilter(this);
        PlaceOutline();
    });
}

// The order matters. Picking ends first, because its application-wide filter asks about m_form.
// The form is deleted by hand, which also takes it off the stage's children, so the stage does not
// delete it a second time.
TFormPreviewer::~TFormPreviewer()
{
    SetPicking(false);
    QPixmapCache::setCacheLimit(m_pixmapCacheLimit);
    // A control going away tells its filters, and this one would ask of a form half gone.
    if (m_outlined)
        m_outlined->removeEventFilter(this);
    m_outlined = nullptr;
    // Before the stage: the form's handlers stand in through this window.
    delete m_form;
}

// Toggled actions and boxes call the same setters that code may call directly. The setters block
// the actions' signals when they update them, and the boxes are connected by `activated`, which
// fires on the user's choice and not on setCurrentIndex, so neither side sets off the other again.
void TFormPreviewer::BuildToolBar()
{
    m_toolBar->setObjectName(QStringLiteral("Switches"));
    m_toolBar->setAccessibleName(tr("Preview switches"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_inspect = m_toolBar->addAction(tr("&Inspector"));
    m_inspect->setCheckable(true);
    m_inspect->setShortcut(QKeySequence(Qt::Key_F12));
    m_inspect->setToolTip(tr("Show the components and their properties (F12)"));
    connect(m_inspect, &QAction::toggled, this, &TFormPreviewer::SetInspectorVisible);
    m_pick = m_toolBar->addAction(tr("&Pick"));
    m_pick->setCheckable(true);
    m_pick->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m_pick->setToolTip(tr("Click a control of the window to inspect it (Ctrl+Shift+C; Esc ends)"));
    connect(m_pick, &QAction::toggled, this, &TFormPreviewer::SetPicking);
    m_toolBar->addSeparator();

    // The label carries the shortcut letter and passes the focus to its box. The accessible name
    // is the same text without the marks: `P&alette:` is read as `Palette`.
    auto labelled = [this](const QString& text, QComboBox* box) {
        auto* label = new QLabel(text, m_toolBar);
        label->setBuddy(box);
        label->setContentsMargins(6, 0, 3, 0);
        m_toolBar->addWidget(label);
        m_toolBar->addWidget(box);
        box->setAccessibleName(QString(text).remove(u'&').remove(u':'));
    };
    m_paletteBox = new QComboBox(m_toolBar);
    m_paletteBox->addItems({tr("Desktop"), tr("Light"), tr("Dark")});
    labelled(tr("P&alette:"), m_paletteBox);
    // The index is cast straight to TPaletteChoice, and SetPaletteChoice casts back, so the items
    // above must stay in the order of that enumeration.
    connect(m_paletteBox, &QComboBox::activated, this, [this](int i) { SetPaletteChoice(TPaletteChoice(i)); });
    m_scaleBox = new QComboBox(m_toolBar);
    // The number travels as item data, where SetScale looks it up again; the text is for reading
    // only.
    for (double s : {1.0, 1.5, 2.0})
        m_scaleBox->addItem(tr("%1\u00D7").arg(s), s);
    labelled(tr("&Scale:"), m_scaleBox);
    connect(m_scaleBox, &QComboBox::activated, this, [this](int i) { SetScale(m_scaleBox->itemData(i).toDouble()); });
    m_styleBox = new QComboBox(m_toolBar);
    m_styleBox->addItems(QStyleFactory::keys());
    // MatchFixedString ignores case, so the style's name is found even where the factory's key is
    // spelt with other capitals.
    m_styleBox->setCurrentIndex(m_styleBox->findText(QApplication::style()->name(), Qt::MatchFixedString));
    labelled(tr("S&tyle:"), m_styleBox);
    connect(m_styleBox, &QComboBox::activated, this, [this](int i) { SetStyleName(m_styleBox->itemText(i)); });
    m_toolBar->addSeparator();
    m_lenientAction = m_toolBar->addAction(tr("&Any definition"));
    m_lenientAction->setCheckable(true);
    m_lenientAction->setToolTip(tr("Show classes this component set lacks as placeholders and skip properties it does not publish"));
    connect(m_lenientAction, &QAction::toggled, this, &TFormPreviewer::SetLenient);
    m_savePicture = m_toolBar->addAction(tr("Save &picture\u2026"));
    m_savePicture->setShortcut(QKeySequence::Save);
    m_savePicture->setToolTip(tr("Save the previewed window as a PNG picture"));
    connect(m_savePicture, &QAction::triggered, this, &TFormPreviewer::SavePictureAs);
    for (QAction* a : {m_inspect, m_pick, m_savePicture})
        a->setShortcutContext(Qt::WindowShortcut);
}

QWidget* TFormPreviewer::Outline() const
{
    return m_outline;
}

QString TFormPreviewer::Note() const
{
    // Built from what the last successful load left behind, so that the note has the wording
    // formcheck prints for the same findings.
    TDefinitionCheck check;
    check.Unchecked = m_unchecked;
    check.SkippedClasses = m_notShownClasses;
    check.SkippedProperties = m_notShownProperties;
    check.RootClass = m_rootClass;
    check.RootName = m_rootName;
    return check.Note();
}

void TFormPreviewer::SetLenient(bool on)
{
    if (m_lenient == on)
        return;
    m_lenient = on;
    // When the call comes from code, the action catches up silently; when it comes from the
    // action, the state is already set.
    const QSignalBlocker block(m_lenientAction);
    m_lenientAction->setChecked(on);
    // The file as it is now: a save refused strictly may show leniently, and the other way round.
    Reload();
}

// Reads the file afresh, unlike Rebuild. A failed read is not handled here: its error goes to
// Load, which shows it and returns false.
bool TFormPreviewer::Reload()
{
    QByteArray contents;
    QString error;
    ReadDefinitionFile(m_watcher.Path(), contents, error);
    m_watcher.SetKnown(contents, error);
    return Load(contents, error);
}

// Returns true once a new form is on screen. The members that describe the shown form change only
// after LoadForm has returned, so a definition that fails leaves the old form, its notes and its
// written state as they were. m_loads counts attempts, failed ones included.
bool TFormPreviewer::Load(const QByteArray& contents, const QString& readError)
{
    ++m_loads;
    if (!readError.isEmpty()) {
        ShowError(tr("%1: cannot read: %2").arg(m_path, readError));
        return false;
    }
    QString text;
    bool decoded = false;
    QStringList errors;
    try {
        text = DecodeForm(contents);
        decoded = true;
        TComponentNode node = ParseForm(text);
        const TFormClass& formClass = m_lenient ? FormClassFor(node) : FindFormClass(node);
        const bool rootShownAsForm = !SameName(formClass.Info.Name, node.ClassName);
        // Copied before Restore and ScaleOverride alter the records, so that the inspector is
        // given the definition as written.
        const TComponentNode definition = node;
        TViewState written;
        Restore(node, CaptureState(), m_written, written);
        ScaleOverride(node, m_scale);
        // Owned here until Replace takes it, so an exception while loading deletes the half-built
        // form.
        std::unique_ptr<TForm> form(formClass.Create());
        TComponent* root = form.get();
        QStringList unchecked, classes, properties;
        const TLenientLoad skip = LenientLoad(&classes, &properties);
        const THandlerStandIn handlers = PreviewHandlers(
            formClass, root, [this](const QString& line) { LogEvent(line); }, &unchecked);
        LoadForm(*form, node, {}, formClass.Fields, handlers, m_lenient ? &skip : nullptr);
        // From here on the load has succeeded and its results replace the old ones.
        m_written = std::move(written);
        m_unchecked = std::move(unchecked);
        m_notShownClasses = std::move(classes);
        m_notShownProperties = std::move(properties);
        m_rootClass = rootShownAsForm ? node.ClassName : QString();
        m_rootName = rootShownAsForm ? node.Name : QString();
        // Kept for Rebuild, which must show these contents even after the file on disk has become
        // one that does not load.
        m_shown = contents;
        Replace(form.release(), definition);
        return true;
    } catch (const EReadError& e) {
        // Every error the checker lists, in its words.
        if (decoded)
            errors = CheckDefinitionText(text, m_lenient).Errors;
        // Used when the text could not be decoded, or when the checker finds nothing to list
        // although loading failed.
        if (errors.isEmpty())
            errors << e.Describe();
    } catch (const Exception& e) {
        errors << e.Message();
    } catch (const std::exception& e) {
        errors << QString::fromLocal8Bit(e.what());
    }
    for (QString& e : errors)
        e.prepend(m_path + QStringLiteral(": "));
    ShowError(errors.join(u'\n'));
    return false;
}

// Gathers what a user can change by clicking: the active page of page controls and whether
// category panels are collapsed. Without a form it is empty, so the first load shows what the
// definition says. Keys are lower-cased as in Restore; an active page without a name is left out,
// as ActivePage could not refer to it.
TFormPreviewer::TViewState TFormPreviewer::CaptureState() const
{
    TViewState state;
    if (!m_form)
        return state;
    for (int i = 0; i < m_form->ComponentCount(); ++i) {
        TComponent* c = m_form->Components(i);
        if (c->Name().isEmpty())
            continue;
        if (auto* pages = As<TPageControl>(c); pages && pages->ActivePage() && !pages->ActivePage()->Name().isEmpty())
            state.Pages.insert(c->Name().toLower(), pages->ActivePage()->Name());
        else if (auto* panel = As<TCategoryPanel>(c))
            state.Collapsed.insert(c->Name().toLower(), panel->Collapsed());
    }
    return state;
}

// Takes ownership of `form` and deletes the one before, but not until the new one is shown and the
// inspector has moved over to it, so the inspector is not left with components that are gone.
void TFormPreviewer::Replace(TForm* form, const TComponentNode& definition)
{
    const bool first = !m_form;
    // Placed by this window, not centred on the screen as a window of its own.
    form->SetPosition(poDesigned);
    form->setParent(m_stage);
    m_errorBar->SetText({});
    m_noteBar->SetText(Note());
    if (first) {
        // As large as the window would be on its own, and bounded as it would be.
        const int width = std::min(form->Width(), LargestWindowSize().width());
        m_noteBar->FitTo(width);
        // Everything in the window that is not the stage: with a form 300 high, a tool bar of 30,
        // no note and a log of 85, the window becomes 415 high.
        const int chrome = m_toolBar->sizeHint().height() + (m_noteBar->isHidden() ? 0 : m_noteBar->height()) + m_logView->height();
        resize(QSize(form->Width(), form->Height() + chrome).boundedTo(LargestWindowSize()));
        // Applies the new size at once; otherwise the stage would still have its old size when the
        // form's bounds are taken from it below.
        layout()->activate();
        // The splitter places the stage itself, only once it is shown unless asked.
        m_split->refresh();
    }
    // On later loads the form takes the stage as it is, so a window the user has resized keeps its
    // size.
    form->SetBounds(0, 0, m_stage->width(), m_stage->height());
    std::unique_ptr<TForm> old(m_form);
    m_form = form;
    m_form->Show();
    m_inspector->ShowForm(m_form, definition);
    m_inspector->SetNotShown(NotShown());
    old.reset();
    setWindowTitle(m_form->Caption());
    m_error.clear();
    // An empty string reports success. It goes out before OnCreate fires, so listeners hear of the
    // form before its first event.
    emit Loaded(QString());
    FireEvent(m_form->OnCreate, m_form);
    m_inspector->RefreshValues();
    // The new form was added above the outline in the stage, and this raises the outline again.
    PlaceOutline();
}

// Leaves the form and its notes on screen. The text is also kept in m_error, so that Rebuild can
// show it again.
void TFormPreviewer::ShowError(const QString& error)
{
    m_error = error;
    m_errorBar->SetText(error);
    emit Loaded(error);
}

void TFormPreviewer::LogEvent(const QString& line)
{
    m_events << line;
    // One line goes for each that comes once the limit is reached; m_dropped keeps the count of
    // those gone for the note under the window.
    if (m_events.size() > kLogLimit) {
        m_events.removeFirst();
        ++m_dropped;
        m_dropNote->setText(tr("%n older event(s) no longer listed", nullptr, m_dropped));
        m_dropNote->show();
    }
    m_logView->appendPlainText(line);
    emit EventFired(line);
}

void TFormPreviewer::SetInspectorVisible(bool on)
{
    if (m_inspector->isVisible() == on)
        return;
    const QSignalBlocker block(m_inspect);
    m_inspect->setChecked(on);
    const int room = std::max(m_inspector->sizeHint().width(), 300);
    m_inspector->setVisible(on);
    if (on) {
        QList<int> sizes{m_split->width(), room};
        // The window widens for the inspector, as far as its screen lets it.
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        const int most = s ? s->availableGeometry().width() : width() + room;
        // Grows by the inspector's room up to the screen's width but does not shrink: 800 plus 300
        // on a screen of 1000 gives 1000, while a window already 1200 wide stays at 1200.
        resize(std::min(width() + room, std::max(most, width())), height());
        // Without this the splitter would still report its width from before the resize, and the
        // sizes below would be wrong.
        layout()->activate();
        sizes[0] = std::max(1, m_split->width() - room - m_split->handleWidth());
        m_split->setSizes(sizes);
        if (!m_inspector->Selected() && m_form)
            m_inspector->Select(m_form);
        m_inspector->Tree()->setFocus(Qt::ShortcutFocusReason);
    } else {
        // Gives back the inspector's present width, which may differ from the room it was given if
        // the user has moved the handle.
        resize(std::max(1, width() - m_inspector->width() - m_split->handleWidth()), height());
    }
    PlaceOutline();
}

void TFormPreviewer::SetPicking(bool on)
{
    if (m_picking == on)
        return;
    m_picking = on;
    if (m_pick) {
        const QSignalBlocker block(m_pick);
        m_pick->setChecked(on);
    }
    if (on) {
        // Installed on the application because a press goes to the control under the mouse and Esc
        // to whichever widget has the focus, not to this window.
        qApp->installEventFilter(this);
        m_stage->setCursor(Qt::CrossCursor);
    } else {
        qApp->removeEventFilter(this);
        m_stage->unsetCursor();
    }
}

void TFormPreviewer::SetPaletteChoice(TPaletteChoice choice)
{
    m_paletteChoice = choice;
    m_paletteBox->setCurrentIndex(int(choice));
    // Set for the whole application, so this window's own bars change along with the form.
    QApplication::setPalette(choice == TPaletteChoice::Light  ? LightPalette()
                             : choice == TPaletteChoice::Dark ? DarkPalette()
                                                              : m_desktopPalette);
    Rebuild();
}

void TFormPreviewer::SetScale(double scale)
{
    // Accepts just the scales the box offers: 1.25 is not found and changes nothing.
    const int index = m_scaleBox->findData(scale);
    if (index < 0 || scale == m_scale)
        return;
    m_scale = scale;
    m_scaleBox->setCurrentIndex(index);
    Rebuild();
}

bool TFormPreviewer::SetStyleName(const QString& name)
{
    // An unknown name yields null, and the call returns before anything has changed. Otherwise
    // setStyle takes ownership of the new style.
    QStyle* style = QStyleFactory::create(name);
    if (!style)
        return false;
    QApplication::setStyle(style);
    m_styleBox->setCurrentIndex(m_styleBox->findText(name, Qt::MatchFixedString));
    // A new style brings its own palette: the one chosen stays.
    if (m_paletteChoice != TPaletteChoice::Desktop)
        QApplication::setPalette(m_paletteChoice == TPaletteChoice::Light ? LightPalette() : DarkPalette());
    Rebuild();
    return true;
}

void TFormPreviewer::Rebuild()
{
    if (m_shown.isEmpty())
        return;
    // A save that did not load still waits to be mended: its errors stay.
    const QString error = m_error;
    // A successful load clears m_error and the error bar, which is why the text was copied first
    // and is shown again afterwards.
    Load(m_shown);
    if (!error.isEmpty())
        ShowError(error);
}

QImage TFormPreviewer::Picture() const
{
    if (!m_form)
        return {};
    // The outline is a child of the stage and not of the form, so it does not appear in the
    // picture.
    return m_form->grab().toImage();
}

bool TFormPreviewer::SavePicture(const QString& file, QString* error)
{
    const QImage picture = Picture();
    QString why;
    if (picture.isNull()) {
        why = tr("no window has been shown");
    } else {
        // The format is fixed, so the file is written as PNG whatever its suffix says.
        QImageWriter writer(file, "png");
        if (!writer.write(picture))
            why = writer.errorString();
    }
    // Set on success as well, to an empty string; a caller that needs no reason passes null.
    if (error)
        *error = why;
    return why.isEmpty();
}

void TFormPreviewer::SavePictureAs()
{
    const QString file = QFileDialog::getSaveFileName(this, tr("Save picture"), QString(), tr("PNG pictures (*.png)"));
    if (file.isEmpty())
        return;
    QString error;
    // The message stays in the note bar until the next load puts the definition's own note back.
    if (!SavePicture(file, &error))
        m_noteBar->SetText(tr("%1: cannot save the picture: %2").arg(file, error));
}

void TFormPreviewer::PlaceOutline()
{
    auto* w = dynamic_cast<QWidget*>(m_inspector->isVisible() ? m_inspector->Selected() : nullptr);
    // Hidden when the inspector is closed, when the selection is not a widget, and when the
    // control is invisible, as on a page not shown, or lies outside the stage.
    if (!w || !m_form || !w->isVisible() || !m_stage->isAncestorOf(w)) {
        m_outline->hide();
        return;
    }
    const QRect r(w->mapTo(m_stage, QPoint(0, 0)), w->size());
    // A control at 10, 10 of 100 by 20 gets an outline at 8, 8 of 104 by 24. Cut to the stage, the
    // frame of a control at its very edge is drawn over the control instead of out of sight.
    m_outline->setGeometry(r.adjusted(-TOutline::kWidth, -TOutline::kWidth, TOutline::kWidth, TOutline::kWidth).intersected(m_stage->rect()));
    m_outline->show();
    m_outline->raise();
}

// Serves three installations: on the stage for good, on the selected control while it is selected,
// and on the application while picking. Picking swallows events; the other two just watch and let
// them pass.
bool TFormPreviewer::eventFilter(QObject* watched, QEvent* e)
{
    if (m_picking) {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            SetPicking(false);
            return true;
        }
        auto* w = qobject_cast<QWidget*>(watched);
        // Tells the form's widgets from the rest, so the tool bar and the inspector keep working
        // while picking.
        const bool onForm = w && m_form && (w == m_form || m_form->isAncestorOf(w));
        if (onForm && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
            // The nearest control of the form's own, not the Qt widget inside it.
            for (QWidget* p = w; p; p = p->parentWidget()) {
                auto* c = dynamic_cast<TComponent*>(p);
                // Owned by the form means a component of the definition; widgets and parts that a
                // control makes for itself are climbed past until such a one or the form is
                // reached.
                if (c && (c == m_form || c->Owner() == m_form)) {
                    SetInspectorVisible(true);
                    m_inspector->Select(c);
                    break;
                }
            }
            SetPicking(false);
            // The press is used up here, so the control picked is not clicked as well.
            return true;
        }
        // Kept from the form too, so that moving over its controls while picking does not set off
        // their own reactions.
        if (onForm && (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseMove))
            return true;
    }
    if (watched == m_stage && e->type() == QEvent::Resize && m_form) {
        // Keeps the form filling the stage when the window is resized or the splitter is moved.
        m_form->SetBounds(0, 0, m_stage->width(), m_stage->height());
        PlaceOutline();
    } else if (watched != m_stage && watched == m_outlined.data()) {
        // Moving, resizing, showing or hiding the selected control shifts its frame; for a hidden
        // one PlaceOutline takes the frame away.
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            PlaceOutline();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, e);
}
