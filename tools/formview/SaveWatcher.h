#pragma once

#include "platform/SystemTimers.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>

/// Tells when the file a path names has been saved with new contents, however the
/// editor saves it and whatever the path points to after the save: written in place,
/// truncated and rewritten, a new file renamed over the old, a symbolic link swapped
/// for another, a save through a hard link, the file deleted and made anew.
///
/// The file, every folder on the way through its links, and (once a second) what the
/// path resolves to are watched: a watch on the file alone dies with its first
/// replacement, and one left on a file that still lives under another name sees none
/// of the path's saves. The bursts of changes one save makes are gathered into one
/// report, and a report is made only when the bytes differ from those last read: the
/// folder's other files never cause one. Its clock is the system timers' seam.
class TSaveWatcher : public QObject {
    Q_OBJECT
public:
    /// Gathers the changes of one save for `settleMs` before reading the file.
    explicit TSaveWatcher(const QString& path, int settleMs = 40, QObject* parent = nullptr);

    QString Path() const { return m_path; }
    /// Takes `contents` (or the read's error) as the file's present state: a save is
    /// reported only when it changes.
    void SetKnown(const QByteArray& contents, const QString& readError = {});
    /// A change has been seen and is being gathered: a report may follow in `settleMs`.
    bool Settling() const { return m_settle.Active(); }
    /// How often what the path names is looked at without a change being told.
    static constexpr int kPollMs = 1000;

signals:
    /// The file holds new bytes; the read that found them, or its error.
    void Saved(const QByteArray& contents, const QString& readError);

private:
    void Changed();
    void Settled();
    void Poll();
    /// Watches the file the path names now and the folders on the way to it.
    void Watch();
    /// Identity and state of what the path names now, through its links.
    QByteArray Stamp() const;

    QString m_path;
    int m_settleMs;
    QFileSystemWatcher m_watcher;
    TSystemTimer m_settle;
    TSystemTimer m_poll;
    QByteArray m_known;
    QString m_knownError;
    QByteArray m_watchedFile; ///< identity of the file under the watch
    QByteArray m_stamp;       ///< at the last read
};
