#pragma once

// Helpers for driving the plain controls with real input.

#include "TestSupport.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

/// A control of class `T` that counts its paints.
template <class T>
class TPaintCounting : public T {
public:
    using T::T;
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        ++Paints;
        T::paintEvent(e);
    }
};

/// Records which handlers ran, in order, with the sender's name.
struct TEventLog {
    std::vector<QString> Entries;

    /// A handler the definition can bind by `name`; each call appends "name(Sender)",
    /// followed by "=" and what `probe` reads at that moment when one is given.
    THandlerEntry Handler(const char* name, std::function<QString(TComponent& root)> probe = {})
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

/// Types `text` into the focused widget, one key at a time.
inline void TypeText(const QString& text)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no widget has the focus";
    QTest::keyClicks(target, text);
}

/// Runs the posted events (repaints, deferred layout) without waiting for time.
inline void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
