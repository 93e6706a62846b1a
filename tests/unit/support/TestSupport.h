#pragma once

#include "application/TForm.h"
#include "platform/Desktop.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

/// Readable QStrings in test failure messages.
/// The main window's title, as its definition gives it.
inline const QString kWindowTitle = QStringLiteral("What New in the ZCL for Zentrix and Morvane 2009");

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
inline void PrintTo(const QSize& s, std::ostream* os)
{
    *os << "QSize(" << s.width() << ", " << s.height() << ")";
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '(' << l.join(QStringLiteral(", ")).toStdString() << ')';
}

/// A form with no compiled-in definition, for loading small test definitions.
class TTestForm : public TForm {
    T_CLASS
public:
    explicit TTestForm(TComponent* owner = nullptr)
        : TForm(owner) {}
    /// Loads `text` (whose root record is `object Name: TTestForm`) with `handlers`.
    void Load(QStringView text, const THandlerTable& handlers = {});
    const THandlerTable& Handlers() const override { return m_handlers; }

    /// Finds a component of the loaded definition by name and class; fails the test if absent.
    template <class T>
    T* Find(const QString& name) const
    {
        T* found = dynamic_cast<T*>(FindComponent(name));
        if (!found)
            ADD_FAILURE() << "no " << T::StaticClass().Name.toStdString() << " named " << name.toStdString();
        return found;
    }

private:
    THandlerTable m_handlers;
};

/// Records what the program asks of the desktop instead of showing or opening anything.
class TFakeDesktop : public IDesktop {
public:
    TFakeDesktop() { SetDesktop(this); }
    ~TFakeDesktop() override { SetDesktop(nullptr); }

    struct Box {
        QString Caption, Text;
        TMsgDlgType Icon;
    };
    std::vector<Box> Boxes;
    std::vector<QUrl> Urls;

    void MessageBox(QWidget*, const QString& caption, const QString& text, TMsgDlgType icon) override
    {
        Boxes.push_back({caption, text, icon});
    }
    bool OpenUrl(const QUrl& url) override
    {
        Urls.push_back(url);
        return true;
    }
};

/// "VmRSS" (resident now) or "VmHWM" (its peak) of this process, in kB; -1 unknown.
qint64 MemoryKb(const char* field);
/// Resident memory now, in kB, once pending events are handled and freed memory is
/// given back to the system.
qint64 SettledResidentKb();

/// The colour of pixel (x, y) of a grabbed image, as 0xRRGGBB.
QRgb PixelAt(const QImage& image, int x, int y);
/// Renders `w` as the screen would show it.
QImage Grab(QWidget* w);
