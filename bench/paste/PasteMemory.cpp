// How much memory pasting a long text costs an edit, plain or masked: prints the
// growth of the resident set over the paste. One edit per run, so that nothing else
// is counted; bench/paste_memory.sh runs the kinds side by side.

#include "controls/edits/TEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <cstdio>

namespace {

/// The resident set in kilobytes.
long ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("plain");
    const int count = argc > 2 ? std::atoi(argv[2]) : 1300000;

    TEdit edit(nullptr);
    if (kind == QStringLiteral("masked"))
        edit.SetPasswordChar(QStringLiteral("X"));
    else if (kind == QStringLiteral("star"))
        edit.SetPasswordChar(QStringLiteral("*"));
    edit.show();
    QApplication::clipboard()->setText(QString(count, u'7'));
    edit.Editor()->setFocus();
    QCoreApplication::processEvents();

    const long before = ResidentKb();
    QTest::keyClick(edit.Editor(), Qt::Key_V, Qt::ControlModifier);
    edit.Editor()->repaint();
    QCoreApplication::processEvents();
    const long after = ResidentKb();
    std::printf("%s: %d characters, text %lld, resident set grew by %ld kB (%.0f bytes a character)\n",
                qPrintable(kind), count, static_cast<long long>(edit.Text().size()), after - before,
                (after - before) * 1024.0 / count);
    return 0;
}
