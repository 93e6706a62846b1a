#include "SaveWatcher.h"
#include "Definitions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Identity(const struct stat& st)
{
    return QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino));
}

/// The path, then each file its links lead to, the last one not a link (or missing).
QStringList LinkChain(const QString& path)
{
    QStringList chain{path};
    // As the system gives up on a loop of links.
    for (int hop = 0; hop < 40; ++hop) {
        const QByteArray name = QFile::encodeName(chain.last());
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        QByteArray target(qsizetype(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(name.constData(), target.data(), size_t(target.size()));
        if (n <= 0)
            break;
        target.truncate(n);
        chain << QDir::cleanPath(QFileInfo(chain.last()).absoluteDir().absoluteFilePath(QFile::decodeName(target)));
    }
    return chain;
}

} // namespace

TSaveWatcher::TSaveWatcher(const QString& path, int settleMs, QObject* parent)
    : QObject(parent), m_path(QFileInfo(path).absoluteFilePath()), m_settleMs(settleMs)
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &TSaveWatcher::Changed);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &TSaveWatcher::Changed);
    Watch();
    m_stamp = Stamp();
    m_poll.Start(kPollMs, [this] { Poll(); });
}

void TSaveWatcher::SetKnown(const QByteArray& contents, const QString& readError)
{
    m_known = contents;
    m_knownError = readError;
    m_stamp = Stamp();
}

QByteArray TSaveWatcher::Stamp() const
{
    QByteArray stamp;
    for (const QString& step : LinkChain(m_path)) {
        struct stat st {};
        if (::lstat(QFile::encodeName(step).constData(), &st) != 0) {
            stamp += "missing;";
            continue;
        }
        stamp += Identity(st) + ':' + QByteArray::number(qint64(st.st_size)) + ':' + QByteArray::number(qint64(st.st_mtim.tv_sec)) +
                 '.' + QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ':' + QByteArray::number(qint64(st.st_ctim.tv_nsec)) + ';';
    }
    return stamp;
}

void TSaveWatcher::Watch()
{
    const QStringList chain = LinkChain(m_path);
    QSet<QString> folders;
    for (const QString& step : chain)
        folders.insert(QFileInfo(step).absolutePath());
    const QStringList watched = m_watcher.directories();
    for (const QString& folder : watched)
        if (!folders.contains(folder))
            m_watcher.removePath(folder);
    for (const QString& folder : std::as_const(folders))
        if (!watched.contains(folder))
            m_watcher.addPath(folder);

    // The file itself through the path, which the system follows through the links. A
    // watch on a file replaced while it lives on under another name is not dropped by
    // the system, so its identity decides, not the watch list.
    struct stat st {};
    const bool exists = ::stat(QFile::encodeName(m_path).constData(), &st) == 0 && S_ISREG(st.st_mode);
    const QByteArray identity = exists ? Identity(st) : QByteArray();
    const bool listed = m_watcher.files().contains(m_path);
    if (listed && identity == m_watchedFile)
        return;
    if (listed)
        m_watcher.removePath(m_path);
    m_watchedFile.clear();
    if (exists && m_watcher.addPath(m_path))
        m_watchedFile = identity;
}

void TSaveWatcher::Changed()
{
    // A replaced file is watched again at once, so that a write straight after the
    // rename is not missed.
    Watch();
    m_settle.Start(m_settleMs, [this] {
        m_settle.Stop();
        Settled();
    });
}

void TSaveWatcher::Poll()
{
    if (!m_settle.Active() && Stamp() != m_stamp)
        Changed();
}

void TSaveWatcher::Settled()
{
    Watch();
    m_stamp = Stamp();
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
