/*
 * Builds the QApplication under a temporary message handler, so that a fatal Qt message ends the
 * process with one line about the display. HoldWhileStarting gathers lesser messages in a list
 * shared with OpenDisplay, which replays them through the former handler once the constructor has
 * returned.
 */
#include "DisplayConnection.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

/// What Qt says while it starts: kept back, since on failure it ends in an abort with
/// advice (reinstalling) that does not fit, and shown as usual once it has started.
std::vector<std::pair<QtMsgType, QString>>& Held()
{
    static std::vector<std::pair<QtMsgType, QString>> held;
    return held;
}

QtMessageHandler previousHandler = nullptr;

void HoldWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        Held().emplace_back(type, message);
        return;
    }
    Q_UNUSED(context);
    std::fprintf(stderr, "%s\n", qPrintable(NoDisplayMessage()));
    // _Exit runs no destructors or exit handlers and need not flush streams, so the line is pushed
    // out first.
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

QString NoDisplayMessage()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    QString tried;
    // A value such as "xcb" falls through to the DISPLAY cases, while "wayland" is named itself.
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")))
        tried = QStringLiteral("the platform \"%1\" named by QT_QPA_PLATFORM").arg(platform);
    else if (qEnvironmentVariableIsEmpty("DISPLAY"))
        tried = QStringLiteral("the X display, but DISPLAY is not set");
    else
        tried = QStringLiteral("the X display \"%1\"").arg(qEnvironmentVariable("DISPLAY"));
    return QStringLiteral("Could not open a display: tried %1.").arg(tried);
}

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv)
{
    Held().clear();
    previousHandler = qInstallMessageHandler(HoldWhileStarting);
    auto app = std::make_unique<QApplication>(argc, argv);
    // Put back before the replay: otherwise each message would come back to HoldWhileStarting,
    // which appends to the list being walked.
    qInstallMessageHandler(previousHandler);
    for (const auto& [type, message] : Held()) {
        const QMessageLogContext context;
        qt_message_output(type, context, message);
    }
    Held().clear();
    return app;
}
