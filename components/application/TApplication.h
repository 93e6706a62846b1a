#pragma once

#include "TForm.h"

#include <exception>

/// The program's application object: title, main window, message loop and the
/// report of errors that escape handlers.
class TApplication : public TComponent {
    T_CLASS
public:
    /// The title comes from the running executable's file name.
    explicit TApplication(TComponent* owner = nullptr);
    ~TApplication() override;

    const QString& Title() const { return m_title; }
    void Initialize() {}
    /// The main window shows in the taskbar itself; nothing else does.
    void SetMainFormOnTaskBar(bool v) { m_mainFormOnTaskBar = v; }
    bool MainFormOnTaskBar() const { return m_mainFormOnTaskBar; }

    /// Constructs `T` owned by the application; the first form made this way is the main window.
    template <class T>
    void CreateForm(T*& reference)
    {
        reference = nullptr;
        auto* form = new T(this);
        reference = form;
        if (!m_mainForm)
            m_mainForm = form;
    }
    TForm* MainForm() const { return m_mainForm; }

    /// Shows the main window and runs the message loop until it is closed.
    int Run();

    /// Reports an error that escaped a handler: a modal box captioned with the title,
    /// the innermost message with the full-stop rule, the error icon and "OK".
    /// Silent aborts show nothing.
    void HandleException(std::exception_ptr error);
    void ShowException(const Exception& error);

    void Notification(TComponent* component) override;

private:
    QString m_title;
    bool m_mainFormOnTaskBar = false;
    TForm* m_mainForm = nullptr;
};

extern TApplication* Application;

/// The title the executable at `path` gets: the name after the last separator,
/// cut at its first ".", every character after the first in lower case.
QString TitleFromExePath(const QString& path);
/// The text of an error box for `message`: a full stop is added unless the text is
/// empty or ends in a character with a code up to 46 (".").
QString ErrorBoxText(const QString& message);
/// The text of the box for an error that stops start-up: class and message.
QString StartupErrorText(const QString& module, const std::exception& error);
/// The same for whatever was thrown; what is no exception is an unknown error.
QString StartupErrorText(const QString& module, std::exception_ptr error);
