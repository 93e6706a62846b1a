#pragma once

#include "SaveWatcher.h"
#include "application/TForm.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

/// A window that shows a definition with the component layer and follows its file.
///
/// The definition's form is built without its code: each handler it names stands in
/// as a line of the event log ("Button4.OnClick → Button4Click"). Each save is loaded
/// into a new form that replaces the shown one only when it loads; a save that does
/// not load leaves the last good form and shows the errors in a bar across the top.
class TFormPreviewer : public QWidget {
    Q_OBJECT
public:
    /// Follows `path` from now on; `Reload` makes the first load, once the signals
    /// are connected.
    explicit TFormPreviewer(const QString& path, QWidget* parent = nullptr);
    ~TFormPreviewer() override;

    /// Reads the file now and shows what it holds; true when it loaded.
    bool Reload();
    /// Shows the definition `contents` (or the read's error); true when it loaded.
    bool Load(const QByteArray& contents, const QString& readError = {});

    /// The form shown, or nullptr until a definition has loaded.
    TForm* Form() const { return m_form; }
    /// The errors of the last load, one per line as the checker lists them; empty after a good one.
    QString Error() const { return m_error; }
    /// Some definition has loaded (the window has been more than an error).
    bool HasLoaded() const { return m_form != nullptr; }
    /// Loads tried since the start, the first included.
    int Loads() const { return m_loads; }
    QStringList EventLog() const { return m_events; }
    QLabel* ErrorBar() const { return m_errorBar; }
    QPlainTextEdit* LogView() const { return m_logView; }
    TSaveWatcher& Watcher() { return m_watcher; }

    /// The form classes a definition's root may name.
    static QStringList FormClasses();

signals:
    /// A load has been tried: `error` is empty when it replaced the form.
    void Loaded(const QString& error);
    /// A handler the definition names would have run: "Button4.OnClick → Button4Click".
    void EventFired(const QString& line);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    /// What the user has changed in the form, kept across loads where names survive.
    struct TViewState {
        QHash<QString, QString> Pages;  ///< page control → its active page
        QHash<QString, bool> Collapsed; ///< category panel → collapsed
    };
    TViewState CaptureState() const;
    void Replace(TForm* form);
    void ShowError(const QString& error);
    void LogEvent(const QString& line);

    QString m_path; ///< as the user named it, for the error lines
    TSaveWatcher m_watcher;
    QLabel* m_errorBar;
    QWidget* m_stage;
    QPlainTextEdit* m_logView;
    TForm* m_form = nullptr;
    QString m_error;
    QStringList m_events;
    int m_loads = 0;
    /// The definition's own values of the kept settings at the last good load: a
    /// value the save changes is the file's to decide, not the kept state's.
    TViewState m_written;
};
