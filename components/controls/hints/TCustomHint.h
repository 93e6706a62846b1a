#pragma once

#include "core/TComponent.h"
#include "platform/SystemTimers.h"

#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <memory>

class QPainter;
class QWidget;
class TControl;
class THintWindow;
class TImageList;

enum TBalloonHintStyle { bhsStandard,
                         bhsBalloon };

template <>
struct TEnumTraits<TBalloonHintStyle> {
    static const TEnumInfo& Info();
};

/// A control's `Hint` split for showing: "Title|Description|ImageIndex".
struct THintParts {
    QString Title;
    QString Description;
    int ImageIndex = -1;
    bool operator==(const THintParts&) const = default;
};

/// The title is the part before the first "|" (the whole hint without one), the
/// description the part after it; a second "|" in the description ends it and is
/// followed by the image index. Out of courtesy a third part that is no whole number
/// gives -1 (no image) rather than an error.
THintParts SplitHint(const QString& hint);

/// Where a hint's window goes for the pointer at `pointer` on `screen`.
struct THintPlace {
    QRect Rect;
    bool StemUp = true; ///< below the pointer, stem at the top edge
    int StemX = 0;      ///< the stem's tip, from the window's left edge
};

/// Where a hint in `style` of `size` opens: below the pointer (stem up) in the upper
/// half of `screen`, above it (stem down) in the lower half, about centred on it and,
/// with `keepInside`, kept inside `screen` across.
THintPlace PlaceHint(QPoint pointer, QSize size, const QRect& screen, TBalloonHintStyle style, bool keepInside = true);

/// A component that shows controls' hints in a window of its own in place of the
/// standard tooltip. It splits the hint and runs the timeline: `Delay` after the
/// pointer entered the control the window fades in at the pointer, it stays while the
/// pointer is on the control (or `HideAfter` ms, when not -1) and fades out when it
/// leaves. A new entry while a window is still on screen replaces it at once. The
/// timeline's clock is `SystemTimers()`, so tests drive it without waiting. Subclasses
/// give the window's size and look.
class TCustomHint : public TComponent {
    T_CLASS
public:
    enum class TPhase { None,
                        Waiting,
                        FadingIn,
                        Shown,
                        FadingOut };
    static constexpr int FadeTime = 200; ///< ms, each way
    static constexpr int FadeSteps = 10;

    explicit TCustomHint(TComponent* owner);
    ~TCustomHint() override;
    /// Lets controls reach their hint components through the core's hook; called once
    /// at start, by RegisterComponents.
    static void InstallHook();

    TImageList* Images() const { return m_images; }
    void SetImages(TImageList* v);
    TBalloonHintStyle Style() const { return m_style; }
    void SetStyle(TBalloonHintStyle v) { m_style = v; }
    /// Milliseconds from the pointer entering to the window appearing; below 0 is 0.
    int Delay() const { return m_delay; }
    void SetDelay(int v) { m_delay = std::max(0, v); }
    /// -1: until the pointer leaves; else also withdrawn this long after fully shown.
    int HideAfter() const { return m_hideAfter; }
    void SetHideAfter(int v) { m_hideAfter = v; }

    /// The parts of the hint being shown (or last shown).
    const QString& Title() const { return m_parts.Title; }
    const QString& Description() const { return m_parts.Description; }
    int ImageIndex() const { return m_parts.ImageIndex; }

    /// The pointer entered `control`, whose hint is to be shown.
    void ShowHint(TControl* control);
    /// The pointer left `control`; a request of another control is left alone.
    void HideHint(TControl* control);
    /// Takes any window off the screen at once and forgets the request.
    void Withdraw();

    TPhase Phase() const { return m_phase; }
    /// The window on screen (fading in, shown or fading out), else nullptr.
    THintWindow* HintWindow() const { return m_window; }

    /// The window's size for the present parts, stem strip included.
    virtual QSize HintSize() const = 0;
    /// Paints the window's content in `rect`, the window's whole area, placed as `place` says.
    virtual void PaintHint(QPainter& painter, const QRect& rect, const THintPlace& place) const = 0;
    /// The window's outline; what lies outside it is not part of the window.
    virtual QPainterPath HintShape(const QRect& rect, const THintPlace& place) const;

    void Notification(TComponent* component) override;

private:
    void DelayEnded();
    /// Opens the window at the pointer, fading in or at full strength.
    void Present(bool fade);
    void FadeStep();
    /// Fully visible; `HideAfter` starts counting.
    void EnterShown();
    void StartFadeOut();
    void Watch(TControl* control);

    TImageList* m_images = nullptr;
    TBalloonHintStyle m_style = bhsBalloon;
    int m_delay = 500;
    int m_hideAfter = -1;
    THintParts m_parts;
    TPhase m_phase = TPhase::None;
    TControl* m_control = nullptr;
    QWidget* m_controlWidget = nullptr; ///< m_control's widget, watched for the pointer
    /// Withdraws the window when the control or its window is hidden or closed.
    std::unique_ptr<QObject> m_watcher;
    THintWindow* m_window = nullptr;
    TSystemTimer m_timer;
    int m_fade = 0; ///< steps of opacity, 0 to FadeSteps
};
