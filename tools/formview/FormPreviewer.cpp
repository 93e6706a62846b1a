/*
 * Turns the text of a form definition into a live form inside a preview window, and swaps in a new
 * form for each save that loads. A load parses the text, picks the form class, writes the user's
 * page and panel choices into the parsed tree, builds a form from it and only then replaces the
 * shown one. A failure on the way ends in the error bar and leaves the shown form alone. The
 * choices are carried over by comparing three states: what the form shows now, what the last good
 * definition said, and what the new one says.
 */
#include "FormPreviewer.h"

#include "controls/pages/TPageControl.h"
#include "controls/sidebar/TCategoryPanel.h"
#include "mainform/MainForm.h"
#include "platform/WindowSystem.h"
#include "streaming/ClassRegistry.h"
#include "streaming/FormParser.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

struct TFormClass {
    const TClassInfo& Info;
    TForm* (*Create)();
    const TFieldTable& Fields;
};

// Static, because TFormClass holds only a reference to its table.
const TFieldTable& NoFields()
{
    static const TFieldTable none;
    return none;
}

/// The plain form, for windows of one's own, and the program's window with its members.
const std::vector<TFormClass>& Classes()
{
    static const std::vector<TFormClass> classes{
        {TForm::StaticClass(), []() -> TForm* { return new TForm(nullptr); }, NoFields()},
        {TForm81::StaticClass(), []() -> TForm* { return new TForm81(nullptr, TNoDefinition{}); },
         TForm81::FieldTable()},
    };
    return classes;
}

// Matches the root record's class against the table. The result refers into a static vector, so
// Load can keep its address after the call. An unknown class throws with its position and the
// closest known name.
const TFormClass& FindClass(const TComponentNode& node)
{
    for (const TFormClass& c : Classes())
        if (SameName(c.Info.Name, node.ClassName))
            return c;
    throw EReadError(QStringLiteral("Class %1 not found").arg(node.ClassName), node.ClassPos.Line, node.ClassPos.Column,
                     ClosestName(node.ClassName, TFormPreviewer::FormClasses()));
}

// A class missing from the registry counts as not inheriting, so Restore passes over such a record
// instead of failing.
bool Inherits(const TComponentNode& node, const TClassInfo& base)
{
    const TClassInfo* info = TClassRegistry::Instance().Find(node.ClassName);
    return info && info->InheritsFrom(base);
}

// Returns the first match. The pointer is into node.Props and goes stale once an assignment is
// added there.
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
    for (const TAssignment& a : node.Props)
        if (SameName(a.Path, path))
            return a.Value.Kind == TValueKind::Boolean ? (a.Value.Boolean ? QStringLiteral("True") : QStringLiteral("False"))
                                                       : a.Value.Text.toLower();
    return {};
}

/// Sets `path` of the record to `value`, as if the definition said so: applied while
/// loading, so no control raises an event or scrolls for it.
void Override(TComponentNode& node, const QString& path, TValue value)
{
    // The value takes the position of the assignment it replaces, or of the record when it is new,
    // so it still refers to a place in the file.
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
    // Keys are lower-cased here and in CaptureState, so a name whose case changes between saves
    // still finds its state.
    const QString key = node.Name.toLower();
    if (!key.isEmpty() && Inherits(node, TPageControl::StaticClass())) {
        const QString own = Written(node, u"ActivePage");
        // Noted even when nothing is restored, since the next load compares against it.
        written.Pages.insert(key, own);
        const auto page = kept.Pages.constFind(key);
        // The kept page must still be a tab sheet directly under this control; otherwise
        // ActivePage would name a page that is gone.
        const bool pageSurvives = page != kept.Pages.cend() && std::any_of(node.Children.begin(), node.Children.end(), [&](const TComponentNode& c) {
                                      return SameName(c.Name, *page) && Inherits(c, TTabSheet::StaticClass());
                                  });
        // Say the file names Sheet1 and the user has moved to Sheet2. A save that still names
        // Sheet1 shows Sheet2; one that now names Sheet3 shows Sheet3.
        if (pageSurvives && before.Pages.value(key) == own) {
            TValue v;
            v.Kind = TValueKind::Ident;
            v.Text = *page;
            Override(node, QStringLiteral("ActivePage"), std::move(v));
        }
    } else if (!key.isEmpty() && Inherits(node, TCategoryPanel::StaticClass())) {
        const QString own = Written(node, u"Collapsed");
        written.Collapsed.insert(key, own == QLatin1String("True"));
        const auto collapsed = kept.Collapsed.constFind(key);
        const auto was = before.Collapsed.constFind(key);
        // A missing Collapsed compares as False, so adding "Collapsed = False" to a record that
        // had none is no change, and a panel the user collapsed stays collapsed.
        if (collapsed != kept.Collapsed.cend() && was != before.Collapsed.cend() && *was == (own == QLatin1String("True"))) {
            TValue v;
            v.Kind = TValueKind::Boolean;
            v.Boolean = *collapsed;
            Override(node, QStringLiteral("Collapsed"), std::move(v));
        }
    }
    for (TComponentNode& child : node.Children)
        Restore(child, kept, before, written);
}

} // namespace

QStringList TFormPreviewer::FormClasses()
{
    QStringList names;
    for (const TFormClass& c : Classes())
        names << c.Info.Name;
    return names;
}

TFormPreviewer::TFormPreviewer(const QString& path, QWidget* parent)
    : QWidget(parent), m_path(path), m_watcher(path), m_errorBar(new QLabel(this)), m_stage(new QWidget(this)),
      m_logView(new QPlainTextEdit(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_errorBar->setObjectName(QStringLiteral("ErrorBar"));
    m_errorBar->setWordWrap(true);
    // The text includes the path and names from the definition, which must not be read as markup.
    m_errorBar->setTextFormat(Qt::PlainText);
    m_errorBar->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_errorBar->setContentsMargins(8, 6, 8, 6);
    m_errorBar->setAutoFillBackground(true);
    QPalette bar = m_errorBar->palette();
    bar.setColor(QPalette::Window, QColor(0xFD, 0xE2, 0xE1));
    bar.setColor(QPalette::WindowText, QColor(0x8A, 0x11, 0x11));
    m_errorBar->setPalette(bar);
    m_errorBar->hide();
    // The form is not in a layout; the filter passes the stage's size on to it.
    m_stage->installEventFilter(this);
    m_logView->setReadOnly(true);
    // Bounds the view only; m_events keeps every line.
    m_logView->setMaximumBlockCount(1000);
    m_logView->setPlaceholderText(tr("The events the definition binds to handlers are listed here as they fire."));
    m_logView->setFixedHeight(m_logView->fontMetrics().lineSpacing() * 5 + 10);
    layout->addWidget(m_errorBar);
    layout->addWidget(m_stage, 1);
    layout->addWidget(m_logView);
    setWindowTitle(QStringLiteral("formview: %1").arg(path));
    resize(520, 200 + m_logView->height());

    connect(&m_watcher, &TSaveWatcher::Saved, this, [this](const QByteArray& contents, const QString& readError) {
        Load(contents, readError);
    });
}

TFormPreviewer::~TFormPreviewer()
{
    // Before the stage: the form's handlers stand in through this window.
    delete m_form;
}

bool TFormPreviewer::Reload()
{
    QByteArray contents;
    QString error;
    ReadDefinitionFile(m_watcher.Path(), contents, error);
    // Told before loading, so the watcher does not report these same bytes as a new save.
    m_watcher.SetKnown(contents, error);
    return Load(contents, error);
}

bool TFormPreviewer::Load(const QByteArray& contents, const QString& readError)
{
    ++m_loads;
    if (!readError.isEmpty()) {
        ShowError(QStringLiteral("%1: cannot read: %2").arg(m_path, readError));
        return false;
    }
    const THandlerStandIn standIn = [this](const TPropInfo& event, const QString& component, const QString& path,
                                           const QString& handler) {
        const QString line = QStringLiteral("%1.%2 \u2192 %3").arg(component, path, handler);
        return event.StandIn([this, line](TObject*) { LogEvent(line); });
    };
    const QString text = QString::fromUtf8(contents);
    QStringList errors;
    // Stays null until the class is found; the handler below needs it to build forms for the full
    // check.
    const TFormClass* formClass = nullptr;
    try {
        TComponentNode node = ParseForm(text);
        formClass = &FindClass(node);
        TViewState written;
        Restore(node, CaptureState(), m_written, written);
        std::unique_ptr<TForm> form(formClass->Create());
        LoadForm(*form, node, {}, formClass->Fields, standIn);
        // Updated only after LoadForm succeeds, so a broken save in between does not disturb the
        // comparison with the last good definition.
        m_written = std::move(written);
        Replace(form.release());
        return true;
    } catch (const EReadError& e) {
        // Every error the checker would list, in its words; the first alone where the
        // record of the window itself is wrong.
        if (formClass)
            errors = CheckForm(
                text, [formClass] { return formClass->Create(); }, {}, formClass->Fields, standIn);
        // Reached when parsing or the class lookup failed, or when the check listed nothing: the
        // caught error is then shown by itself.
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

// Reads the user's choices from the shown form; empty before the first good load. Unnamed
// components are skipped, because the name is the only link to the next form.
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

// Takes ownership of the form. The old one is deleted only after the new one is shown, when m_form
// no longer points to it.
void TFormPreviewer::Replace(TForm* form)
{
    // Only the first form sizes the window; later ones fit the size the user has given it.
    const bool first = !m_form;
    // Placed by this window, not centred on the screen as a window of its own.
    form->SetPosition(poDesigned);
    form->setParent(m_stage);
    m_errorBar->hide();
    if (first) {
        // As large as the window would be on its own, and bounded as it would be.
        resize(QSize(form->Width(), form->Height() + m_logView->height()).boundedTo(LargestWindowSize()));
        // Lays the window out now, so that the stage has its new size when the form is fitted to
        // it below.
        layout()->activate();
    }
    form->SetBounds(0, 0, m_stage->width(), m_stage->height());
    std::unique_ptr<TForm> old(m_form);
    m_form = form;
    // Needed because setParent leaves a widget hidden.
    m_form->Show();
    old.reset();
    setWindowTitle(m_form->Caption());
    m_error.clear();
    emit Loaded(QString());
    // Last, so the event is logged after the load has been announced and with the form in place.
    FireEvent(m_form->OnCreate, m_form);
}

// Leaves m_form untouched. The error is stored before the signal, so a listener can already read
// it through Error().
void TFormPreviewer::ShowError(const QString& error)
{
    m_error = error;
    m_errorBar->setText(error);
    m_errorBar->show();
    emit Loaded(error);
}

void TFormPreviewer::LogEvent(const QString& line)
{
    m_events << line;
    m_logView->appendPlainText(line);
    emit EventFired(line);
}

bool TFormPreviewer::eventFilter(QObject* watched, QEvent* e)
{
    // The stage can be resized before any form exists, as in the first Replace, hence the null
    // check.
    if (watched == m_stage && e->type() == QEvent::Resize && m_form)
        m_form->SetBounds(0, 0, m_stage->width(), m_stage->height());
    return QWidget::eventFilter(watched, e);
}
