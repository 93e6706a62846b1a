/*
 * Shows a control's hint in a window of its own, taking it through a wait, a fade in, a time on
 * screen and a fade out. One timer serves all these stages, so each stage stops or restarts it,
 * and the phase tells what a tick or a hide request means. A hint has one control at a time,
 * watched through an event filter on its widget and its window. Whatever ends the hint early comes
 * down to the same withdrawal, which returns everything to the idle state.
 */
#include "TCustomHint.h"
#include "THintWindow.h"
#include "controls/common/TImageList.h"
#include "core/Published.h"
#include "core/TControl.h"
#include "platform/WindowSystem.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

const TEnumInfo& TEnumTraits<TBalloonHintStyle>::Info()
{
    static const TEnumInfo info{"TBalloonHintStyle", {{bhsStandard, "bhsStandard"}, {bhsBalloon, "bhsBalloon"}}};
    return info;
}

// "Save|Writes the file|3" gives the title "Save", the description "Writes the file" and image 3.
// Without a bar the whole hint is the title.
THintParts SplitHint(const QString& hint)
{
    THintParts parts;
    const qsizetype bar = hint.indexOf(u'|');
    if (bar < 0) {
        parts.Title = hint;
        return parts;
    }
    parts.Title = hint.left(bar);
    parts.Description = hint.mid(bar + 1);
    const qsizetype second = parts.Description.indexOf(u'|');
    if (second >= 0) {
        bool ok = false;
        // Read before the description is cut at the bar. Everything after that bar must be the
        // number: "a|b|1|2" leaves "1|2", which is none, so the index is -1.
        const int index = parts.Description.mid(second + 1).trimmed().toInt(&ok);
        parts.ImageIndex = ok ? index : -1;
        parts.Description.truncate(second);
    }
    return parts;
}

// The hint goes below a pointer in the upper half of the screen and above it otherwise, centred on
// it. On a 1920 by 1080 screen, a 200 by 60 box without stem for a pointer at (10, 100) lands at
// (0, 120), moved right from -90.
THintPlace PlaceHint(QPoint pointer, QSize size, const QRect& screen, TBalloonHintStyle style, bool keepInside)
{
    THintPlace place;
    place.StemUp = pointer.y() < screen.center().y();
    // A box without a stem keeps clear of the pointer's shape.
    const int gap = style == bhsBalloon ? 0 : 20;
    const int top = place.StemUp ? pointer.y() + gap : pointer.y() - gap - size.height();
    int left = pointer.x() - size.width() / 2;
    if (keepInside)
        left = std::max(screen.left(), std::min(left, screen.right() + 1 - size.width()));
    place.Rect = QRect(QPoint(left, top), size);
    // Taken from the final left edge, so the stem still points at the pointer after the box was
    // moved sideways.
    place.StemX = pointer.x() - left;
    return place;
}

namespace {

/// The pointer's last place, from the events that carry it. A Wayland client's cursor
/// position is not kept up to date, and it lies in the window anyway.
class TPointerTracker : public QObject {
public:
    static QPoint Position() { return Instance().m_position; }
    static void Start() { (void)Instance(); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t == QEvent::Enter || t == QEvent::MouseMove || t == QEvent::HoverMove)
            m_position = static_cast<QSinglePointEvent*>(e)->globalPosition().toPoint();
        return QObject::eventFilter(watched, e);
    }

private:
    static TPointerTracker& Instance()
    {
        // Made once, on first use, and owned by the application, which must exist by then. It sees
        // only events from then on, so the position is (0, 0) until the first one.
        static TPointerTracker* tracker = [] {
            auto* t = new TPointerTracker;
            t->setParent(qApp);
            qApp->installEventFilter(t);
            return t;
        }();
        return *tracker;
    }
    QPoint m_position;
};

/// Withdraws its hint's window when what it watches is hidden, closed or destroyed.
class THintWatcher : public QObject {
public:
    explicit THintWatcher(TCustomHint* hint)
        : m_hint(hint) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t == QEvent::Hide || t == QEvent::Close || t == QEvent::WindowDeactivate)
            m_hint->Withdraw();
        return QObject::eventFilter(watched, e);
    }

private:
    TCustomHint* m_hint;
};

} // namespace

const TClassInfo& TCustomHint::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TCustomHint>("TCustomHint", &TComponent::StaticClass())
                                       .Prop("Images", &TCustomHint::Images, &TCustomHint::SetImages)
                                       .Prop("Style", &TCustomHint::Style, &TCustomHint::SetStyle)
                                       .Prop("Delay", &TCustomHint::Delay, &TCustomHint::SetDelay)
                                       .Prop("HideAfter", &TCustomHint::HideAfter, &TCustomHint::SetHideAfter)
                                       .Build();
    return info;
}

TCustomHint::TCustomHint(TComponent* owner)
    : TComponent(owner), m_watcher(std::make_unique<THintWatcher>(this))
{
    // Started with the hint rather than when it is shown, so that a position is known by then.
    if (!KnowsWindowPlace())
        TPointerTracker::Start();
}

void TCustomHint::InstallHook()
{
    // Both callbacks cast without a check, so they may only be given hints of the class registered
    // with them.
    InstallHintHook({&TCustomHint::StaticClass(),
                     [](TComponent* hint, TControl* control) { static_cast<TCustomHint*>(hint)->ShowHint(control); },
                     [](TComponent* hint, TControl* control) { static_cast<TCustomHint*>(hint)->HideHint(control); }});
}

TCustomHint::~TCustomHint()
{
    // Stops the timer and removes the filters while the members they use are still there.
    Withdraw();
}

void TCustomHint::SetImages(TImageList* v)
{
    SetReference(m_images, v);
}

QPainterPath TCustomHint::HintShape(const QRect& rect, const THintPlace&) const
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

void TCustomHint::Notification(TComponent* component)
{
    if (component == m_images)
        m_images = nullptr;
    if (component == m_control)
        Withdraw();
    TComponent::Notification(component);
}

void TCustomHint::Watch(TControl* control)
{
    if (control == m_control)
        return;
    // By the widget kept: a control that is going is no longer one, but its widget
    // is still whole.
    if (m_controlWidget) {
        m_controlWidget->removeEventFilter(m_watcher.get());
        // A control that is itself the window has just the one filter.
        if (QWidget* w = m_controlWidget->window(); w != m_controlWidget)
            w->removeEventFilter(m_watcher.get());
    }
    SetReference(m_control, control);
    m_controlWidget = m_control ? m_control->Widget() : nullptr;
    if (m_controlWidget) {
        m_controlWidget->installEventFilter(m_watcher.get());
        if (QWidget* w = m_controlWidget->window(); w != m_controlWidget)
            w->installEventFilter(m_watcher.get());
    }
}

void TCustomHint::ShowHint(TControl* control)
{
    if (!control || control->Hint().isEmpty())
        return;
    if (m_window) {
        // Still on screen: the new balloon replaces it at once, without wait or fade.
        Watch(control);
        Present(false);
        return;
    }
    // Repeated requests for the same control do not start the wait again; one for another control
    // does.
    if (m_phase == TPhase::Waiting && control == m_control)
        return;
    Watch(control);
    m_phase = TPhase::Waiting;
    if (m_delay == 0 || !m_timer.Start(m_delay, [this] { DelayEnded(); }))
        DelayEnded(); // with no timer to wait on, show rather than lose the hint
}

void TCustomHint::HideHint(TControl* control)
{
    // A late request from a control already left must not take down the hint of the next one.
    if (!control || control != m_control)
        return;
    switch (m_phase) {
    case TPhase::Waiting:
        m_timer.Stop();
        m_phase = TPhase::None;
        Watch(nullptr);
        break;
    case TPhase::FadingIn:
    case TPhase::Shown:
        StartFadeOut();
        break;
    case TPhase::None:
    case TPhase::FadingOut:
        break;
    }
}

// May be called in any phase, also when nothing is shown. The timer stops first, so no tick can
// reach the deleted window.
void TCustomHint::Withdraw()
{
    m_timer.Stop();
    m_phase = TPhase::None;
    delete m_window;
    m_window = nullptr;
    Watch(nullptr);
}

void TCustomHint::DelayEnded()
{
    m_timer.Stop();
    Present(true);
}

void TCustomHint::Present(bool fade)
{
    m_timer.Stop();
    delete m_window;
    m_window = nullptr;
    // The hint is read now, not when the wait began, so a text changed meanwhile is shown as it
    // is. One with only an image, such as "||3", counts as empty.
    m_parts = SplitHint(m_control ? m_control->Hint() : QString());
    if (m_parts.Title.isEmpty() && m_parts.Description.isEmpty()) {
        Withdraw();
        return;
    }
    const bool knowsPlace = KnowsWindowPlace();
    const QPoint pointer = knowsPlace ? QCursor::pos() : TPointerTracker::Position();
    QWidget* owner = m_control ? m_control->Widget()->window() : nullptr;
    THintPlace place;
    // A window that fills its screen is where the screen is, as far as that is known.
    if (knowsPlace || !owner || owner->isMaximized() || owner->isFullScreen()) {
        const QScreen* screen = QGuiApplication::screenAt(pointer);
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        place = PlaceHint(pointer, HintSize(), screen->geometry(), m_style);
    } else {
        // Where the window is on the screen is the compositor's secret: its own half
        // decides, and the compositor keeps the popup on the screen.
        place = PlaceHint(pointer, HintSize(), QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size()), m_style, false);
    }
    m_window = new THintWindow(this, place);
    m_window->SetAnchor(owner);
    // A window that replaces another starts at full opacity.
    m_fade = fade ? 0 : FadeSteps;
    // Without a compositor on X the opacity is ignored: the window shows and goes
    // without fading, on the same timeline.
    m_window->SetFade(qreal(m_fade) / FadeSteps);
    m_window->show();
    if (fade && m_timer.Start(FadeTime / FadeSteps, [this] { FadeStep(); })) {
        m_phase = TPhase::FadingIn;
        return;
    }
    EnterShown();
}

void TCustomHint::EnterShown()
{
    m_timer.Stop();
    m_fade = FadeSteps;
    m_window->SetFade(1.0);
    m_phase = TPhase::Shown;
    // A negative HideAfter starts no timer, so the hint stays until it is hidden or withdrawn; 0
    // is raised to the shortest interval, 1.
    if (m_hideAfter >= 0 && !m_timer.Start(std::max(1, m_hideAfter), [this] { StartFadeOut(); }))
        StartFadeOut();
}

// Leaves m_fade as it is: a fade in broken off at step 3 fades out from step 3, without a jump to
// full opacity. With no timer to fade by, the window goes at once.
void TCustomHint::StartFadeOut()
{
    m_timer.Stop();
    m_phase = TPhase::FadingOut;
    if (!m_timer.Start(FadeTime / FadeSteps, [this] { FadeStep(); }))
        Withdraw();
}

void TCustomHint::FadeStep()
{
    if (m_phase == TPhase::FadingIn) {
        // The last step up hands over to EnterShown(), which sets full opacity and starts the time
        // on screen.
        if (++m_fade >= FadeSteps)
            EnterShown();
        else
            m_window->SetFade(qreal(m_fade) / FadeSteps);
        return;
    }
    if (m_phase == TPhase::FadingOut) {
        --m_fade;
        if (m_fade <= 0) {
            // Deletes the window, so the opacity below must not be set any more.
            Withdraw();
            return;
        }
        m_window->SetFade(qreal(m_fade) / FadeSteps);
    }
}
