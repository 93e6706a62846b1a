#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

/// Tells when a file has been saved with new contents, however the editor saves it:
/// in place, truncated and rewritten, or as a new file renamed over the old one.
///
/// A watch on the file alone dies with the file's first replacement, so the folder is
/// watched too and the file is watched again once it is back. The bursts of changes
/// one save makes are gathered into one report, and a report is made only when the
/// bytes differ from those last read: the folder's other files never cause one.
class TSaveWatcher : public QObject {
    Q_OBJECT
public:
    /// Gathers the changes of one save for `settleMs` before reading the file.
    explicit TSaveWatcher(const QString& path, int settleMs = 40, QObject* parent = nullptr);

    QString Path() const { return m_path; }
    /// Takes `contents` (or the read's error) as the file's present state: a save is
    /// reported only when it changes.
    void SetKnown(const QByteArray& contents, const QString& readError = {})
    {
        m_known = contents;
        m_knownError = readError;
    }

signals:
    /// The file holds new bytes; the read that found them, or its error.
    void Saved(const QByteArray& contents, const QString& readError);

private:
    void Changed();
    void Settled();
    void Watch();

    QString m_path;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QByteArray m_known;
    QString m_knownError;
};

/// Reads a definition the user named: refuses what is no regular file (a pipe or a
/// device would block or never end) and anything larger than `limit` bytes. Returns
/// false with the reason in `error`.
bool ReadDefinitionFile(const QString& path, QByteArray& contents, QString& error, qint64 limit = 16 << 20);
