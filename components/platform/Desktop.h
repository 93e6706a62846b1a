#pragma once

#include <QString>
#include <QUrl>

class QWidget;

enum class TMsgDlgType { mtWarning,
                         mtError,
                         mtInformation,
                         mtConfirmation,
                         mtCustom };

/// What the program asks of the desktop. The program uses the real desktop; tests
/// install a double with `SetDesktop` and look at what was asked.
class IDesktop {
public:
    virtual ~IDesktop() = default;
    /// A modal box owned by `owner` (or the active window) with one "OK" button.
    virtual void MessageBox(QWidget* owner, const QString& caption, const QString& text, TMsgDlgType icon) = 0;
    /// Hands `url` to the desktop's handler as one argument; no reply is awaited.
    virtual bool OpenUrl(const QUrl& url) = 0;
};

IDesktop& Desktop();
/// Installs `desktop` (not owned); nullptr brings back the real desktop.
void SetDesktop(IDesktop* desktop);
