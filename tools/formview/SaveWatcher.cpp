#include "SaveWatcher.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TSaveWatcher::TSaveWatcher(const QString& path, int settleMs, QObject* parent)
    : QObject(parent), m_path(QFileInfo(path).absoluteFilePath())
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, &TSaveWatcher::Settled);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &TSaveWatcher::Changed);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &TSaveWatcher::Changed);
    // The folder as the path names it: a link to the file is followed by the file's
    // watch, and a rename over the link's own name shows in its folder.
    m_watcher.addPath(QFileInfo(m_path).absolutePath());
    Watch();
}

void TSaveWatcher::Watch()
{
    if (!m_watcher.files().contains(m_path) && QFileInfo::exists(m_path))
        m_watcher.addPath(m_path);
}

void TSaveWatcher::Changed()
{
    // A replaced file has dropped out of the watch; watched again at once, so that a
    // write straight after the rename is not missed.
    Watch();
    m_settle.start();
}

void TSaveWatcher::Settled()
{
    Watch();
    QByteArray contents;
    QString error;
    if (!ReadDefinitionFile(m_path, contents, error)) {
        // Gone for a moment (an editor that deletes before writing): the folder's
        // next change brings it back.
        if (!QFileInfo::exists(m_path) || error == m_knownError)
            return;
    } else if (contents == m_known && m_knownError.isEmpty()) {
        return;
    }
    m_known = contents;
    m_knownError = error;
    emit Saved(contents, error);
}

bool ReadDefinitionFile(const QString& path, QByteArray& contents, QString& error, qint64 limit)
{
    contents.clear();
    error.clear();
    // Opened without waiting, and checked on the descriptor: a pipe put in the file's
    // place between a check and the open would otherwise block the reading.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat st {};
    bool ok = false;
    if (::fstat(fd, &st) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
    } else if (!S_ISREG(st.st_mode)) {
        error = QStringLiteral("not a regular file");
    } else if (st.st_size > limit) {
        error = QStringLiteral("larger than %1 MiB; not a definition").arg(limit >> 20);
    } else {
        contents.resize(qsizetype(st.st_size));
        qsizetype got = 0;
        ok = true;
        // Read to the end or the limit: the file may grow while it is read.
        for (;;) {
            if (got == contents.size()) {
                if (contents.size() > limit) {
                    error = QStringLiteral("larger than %1 MiB; not a definition").arg(limit >> 20);
                    ok = false;
                    break;
                }
                contents.resize(std::min<qsizetype>(contents.size() + 65536, limit + 1));
            }
            const ssize_t n = ::read(fd, contents.data() + got, size_t(contents.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error = QString::fromLocal8Bit(std::strerror(errno));
                ok = false;
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        contents.truncate(got);
    }
    ::close(fd);
    if (!ok)
        contents.clear();
    return ok;
}
