#pragma once

// Helpers for driving the plain controls with real input.

#include "TestSupport.h"
#include "controls/edits/TSpinEdit.h"
#include "core/TColor.h"

#include <QApplication>
#include <QColor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>

/// A colour as 0xRRGGBB, to compare with grabbed pixels.
inline QRgb Rgb(TColor c)
{
    return ToQColor(c).rgb() & 0xFFFFFF;
}

/// Commits `text` from an input method (a dead key, compose or an input method
/// editor) to the focused widget, as the window system does.
inline void CommitText(const QString& text)
{
    QObject* target = QGuiApplication::focusObject();
    ASSERT_NE(target, nullptr) << "nothing has the focus";
    QInputMethodEvent composing(text.left(1), {});
    QApplication::sendEvent(target, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(target, &commit);
}

/// Drags `text` from another application over the end of the text of `target` and
/// drops it there; true if the drag was welcome.
inline bool DropText(QLineEdit* target, const QString& text)
{
    QMimeData mime;
    mime.setText(text);
    const int x = std::min(target->fontMetrics().horizontalAdvance(target->text()) + 20, target->width() - 4);
    const QPoint at(x, target->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    // Dropped even when refused, as a careless platform might.
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    return enter.isAccepted();
}

/// Counts the paint events of the widgets it watches and collects what they painted.
class TPaintCounter : public QObject {
public:
    TPaintCounter() = default;
    explicit TPaintCounter(QWidget* w) { Watch(w); }
    void Watch(QWidget* w)
    {
        w->installEventFilter(this);
        Counts[w] = 0;
        Painted[w] = QRegion();
    }
    void Reset()
    {
        for (auto& [w, n] : Counts)
            n = 0;
        for (auto& [w, r] : Painted)
            r = QRegion();
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++Counts[o];
            Painted[o] += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
    std::map<QObject*, int> Counts;
    std::map<QObject*, QRegion> Painted;
};

/// Records which handlers ran, in order, with the sender's name.
struct TEventLog {
    std::vector<QString> Entries;

    /// A handler the definition can bind by `name`; each call appends "name(Sender)",
    /// followed by "=" and what `probe` reads at that moment when one is given.
    THandlerEntry Handler(const char* name, const std::function<QString(TComponent& root)>& probe = {})
    {
        const QString label = QString::fromLatin1(name);
        return {label, [this, label, probe](TComponent& root) -> std::any {
                    return TNotifyEvent([this, label, probe, &root](TObject* sender) {
                        const auto* c = dynamic_cast<TComponent*>(sender);
                        QString entry = QStringLiteral("%1(%2)").arg(label, c ? c->Name() : QString());
                        if (probe)
                            entry += u'=' + probe(root);
                        Entries.push_back(entry);
                    });
                }};
    }
    void Clear() { Entries.clear(); }
};

/// Shows `form` and makes it the active window, so that focus and keys work as on a desktop.
inline void ShowActive(TForm& form)
{
    form.Show();
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    (void)QTest::qWaitForWindowActive(&form);
}

/// Sends a key press and release to the widget that has the keyboard focus, as the
/// window system would.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no widget has the focus";
    QTest::keyClick(target, key, modifiers);
}

/// The centre of a spin edit's up or down button, where a click steps it.
inline QPoint SpinButtonCentre(const TSpinEdit* spin, TSpinEdit::TSpinButton button)
{
    const QSize size = spin->size();
    return (button == TSpinEdit::TSpinButton::Up ? TSpinEdit::UpButtonRect(size) : TSpinEdit::DownButtonRect(size)).center();
}

/// Clicks a spin edit's up or down button.
inline void ClickSpinButton(TSpinEdit* spin, TSpinEdit::TSpinButton button)
{
    QTest::mouseClick(spin, Qt::LeftButton, {}, SpinButtonCentre(spin, button));
}

/// Types `text` into the focused widget, one key at a time.
inline void TypeText(const QString& text)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no widget has the focus";
    QTest::keyClicks(target, text);
}

/// Runs the posted events (repaints, deferred layout, and what they post in turn)
/// without waiting for time.
inline void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
