// How much memory pasting a long text costs an edit, plain or masked: prints the
// growth of the resident set over the paste. One edit per run, so that nothing else
// is counted; bench/paste_memory.sh runs the kinds side by side.

#include "controls/edits/TEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTest>

#include <cstdio>
#include <limits>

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

    // "qtplain", "qt", "qtvalid": Qt's bare line edit, plain, masked, and masked with a
    // validator that takes everything, as the edit's filter is a validator.
    if (kind.startsWith(QStringLiteral("qt"))) {
        QLineEdit line;
        line.setMaxLength(std::numeric_limits<int>::max()); // the edit's "no limit"
        if (kind != QStringLiteral("qtplain"))
            line.setEchoMode(QLineEdit::Password);
        TEdit model(nullptr);
        if (kind == QStringLiteral("qtfont"))
            line.setFont(model.font());
        if (kind == QStringLiteral("qtvalid"))
            line.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".*")), &line));
        line.show();
        QApplication::clipboard()->setText(QString(count, u'7'));
        line.setFocus();
        QCoreApplication::processEvents();
        const long before = ResidentKb();
        QTest::keyClick(&line, Qt::Key_V, Qt::ControlModifier);
        line.repaint();
        QCoreApplication::processEvents();
        std::printf("%s: %d characters, text %lld, resident set grew by %ld kB\n", qPrintable(kind), count,
                    static_cast<long long>(line.text().size()), ResidentKb() - before);
        return 0;
    }
    TEdit edit(nullptr);
    if (kind == QStringLiteral("masked"))
        edit.SetPasswordChar(QStringLiteral("X"));
    else if (kind == QStringLiteral("star"))
        edit.SetPasswordChar(QStringLiteral("*"));
    edit.show();
    QApplication::clipboard()->setText(QString(count, u'7'));
    edit.setFocus();
    QCoreApplication::processEvents();

    const long before = ResidentKb();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    edit.repaint();
    QCoreApplication::processEvents();
    const long after = ResidentKb();
    std::printf("%s: %d characters, text %lld, resident set grew by %ld kB (%.0f bytes a character)\n",
                qPrintable(kind), count, static_cast<long long>(edit.Text().size()), after - before,
                double(after - before) * 1024.0 / count);
    return 0;
}
