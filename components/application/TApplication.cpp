/*
 * Ties the program together: it derives the title, keeps track of the main window, runs the event
 * loop and puts errors in front of the user. While an application object lives, errors that escape
 * handlers come through the sink set in its constructor to HandleException, which sorts them by
 * type and shows a box. Errors that stop start-up are turned into text by separate functions that
 * need no application object.
 */
#include "TApplication.h"
#include "core/Published.h"
#include "platform/Desktop.h"
#include <QCoreApplication>

#include <QApplication>
#include <QFileInfo>

TApplication* Application = nullptr;

const TClassInfo& TApplication::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TApplication>("TApplication", &TComponent::StaticClass()).Build();
    return info;
}

// "/opt/ShowCase.v2.exe" becomes "ShowCase.v2.exe", then "ShowCase" at the first dot, then
// "Showcase". Without a separator lastIndexOf gives -1, so the whole path is taken as the name.
QString TitleFromExePath(const QString& path)
{
    // Both separators count: paths given in the Windows style work here too.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    QString name = path.mid(slash + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

// "Failed" becomes "Failed.", while "Failed!" stays as it is, since "!" has code 33, below the
// full stop's 46.
QString ErrorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

QString StartupErrorText(const QString& module, const std::exception& error)
{
    const auto* e = dynamic_cast<const Exception*>(&error);
    const QString className = e ? QString::fromLatin1(e->ClassName()) : QStringLiteral("std::exception");
    // All three values go into one arg call, so a "%1" inside the message is not mistaken for a
    // place marker.
    QString text = QCoreApplication::translate("TApplication", "Exception %1 in module %2:\n%3")
                       .arg(className, module, ErrorBoxText(e ? e->Message() : QString::fromLocal8Bit(error.what())));
    // The position is added only for a read error that carries a line number above 0.
    if (const auto* read = dynamic_cast<const EReadError*>(&error); read && read->Line > 0) {
        text += QCoreApplication::translate("TApplication", "\nForm definition line %1, column %2.").arg(read->Line).arg(read->Column);
        if (!read->Suggestion.isEmpty())
            text += QCoreApplication::translate("TApplication", " Did you mean \"%1\"?").arg(read->Suggestion);
    }
    return text;
}

QString StartupErrorText(const QString& module, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return StartupErrorText(module, e);
    } catch (...) {
        return StartupErrorText(module, Exception(QCoreApplication::translate("TApplication", "Unknown error")));
    }
}

// The QApplication must exist already, because the title is taken from its executable path. The
// sink captures this object, so the destructor has to take it out again.
TApplication::TApplication(TComponent* owner)
    : TComponent(owner)
{
    m_title = TitleFromExePath(QCoreApplication::applicationFilePath());
    Application = this;
    SetHandlerErrorSink([this](std::exception_ptr e) { HandleException(e); });
}

TApplication::~TApplication()
{
    // Owned components go while the error sink is still set and virtual calls still reach this
    // class.
    DestroyComponents();
    SetHandlerErrorSink(nullptr);
    if (Application == this)
        Application = nullptr;
}

void TApplication::Notification(TComponent* component)
{
    // Once the pointer is cleared, Run returns 0 at once and the next form made by CreateForm
    // becomes the main window.
    if (component == m_mainForm)
        m_mainForm = nullptr;
}

int TApplication::Run()
{
    if (!m_mainForm)
        return 0; // nothing to show, and so nothing would ever end the loop
    m_mainForm->Show();
    // Qt maps no window without an area; an unmapped window could never be closed.
    if (m_mainForm->testAttribute(Qt::WA_OutsideWSRange))
        throw EInvalidOperation(QStringLiteral("The main window cannot be shown: its client area is %1 x %2 pixels")
                                    .arg(m_mainForm->width())
                                    .arg(m_mainForm->height()));
    return QApplication::exec();
}

void TApplication::HandleException(std::exception_ptr error)
{
    try {
        // Rethrowing is the way to learn the type behind the pointer. The clauses are tried from
        // the top, so the narrow types must stay above std::exception.
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        // Quiet by design: the operation was cancelled.
    } catch (const Exception& e) {
        ShowException(e);
    } catch (const std::exception& e) {
        ShowException(Exception(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        // Anything thrown must reach the user, not end the program.
        ShowException(Exception(QCoreApplication::translate("TApplication", "Unknown error")));
    }
}

void TApplication::ShowException(const Exception& error)
{
    Desktop().MessageBox(QApplication::activeWindow(), m_title, ErrorBoxText(error.InnermostMessage()),
                         TMsgDlgType::mtError);
}
