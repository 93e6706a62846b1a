#pragma once

#include "SaveWatcher.h"
#include "application/TForm.h"

#include <QHash>
#include <QPalette>
#include <QPointer>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class QToolBar;
class TInspector;
class TMessageBar;
class TOutline;

/// A window that shows a definition with the component layer and follows its file.
///
/// The definition's form is built without its code: each handler it names stands in
/// as a line of the event log ("Button4.OnClick → Button4Click"). Each save is loaded
/// into a new form that replaces the shown one only when it loads; a save that does
/// not load leaves the last good form and shows the errors in a bar across the top,
/// exactly when the checker finds any and with its words. An inspector beside the
/// form lists its components and their properties; switches show it under another
/// palette, scale and style.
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
    /// What the last good load could not check (a plain form's handler names), or empty.
    QString Note() const;
    /// Some definition has loaded (the window has been more than an error).
    bool HasLoaded() const { return m_form != nullptr; }
    /// Loads tried since the start, the first included.
    int Loads() const { return m_loads; }
    /// The newest events, at most `kLogLimit`; `DroppedEvents` older ones are gone.
    QStringList EventLog() const { return m_events; }
    int DroppedEvents() const { return m_dropped; }
    static constexpr int kLogLimit = 1000;

    TMessageBar* ErrorBar() const { return m_errorBar; }
    TMessageBar* NoteBar() const { return m_noteBar; }
    QPlainTextEdit* LogView() const { return m_logView; }
    TSaveWatcher& Watcher() { return m_watcher; }
    TInspector* Inspector() const { return m_inspector; }
    /// The frame drawn around the selected component's control, over the form.
    QWidget* Outline() const;
    QToolBar* ToolBar() const { return m_toolBar; }

    /// Shows or hides the inspector; the window widens for it, up to the screen.
    void SetInspectorVisible(bool on);
    /// While on, the next click on the form selects the control under it instead of
    /// reaching it; Escape ends it.
    void SetPicking(bool on);
    bool Picking() const { return m_picking; }
    QAction* InspectAction() const { return m_inspect; }
    QAction* PickAction() const { return m_pick; }
    QAction* SavePictureAction() const { return m_savePicture; }

    enum class TPaletteChoice { Desktop,
                                Light,
                                Dark };
    /// The palette the form is shown in, the application's; the form is built again in it.
    void SetPaletteChoice(TPaletteChoice choice);
    TPaletteChoice PaletteChoice() const { return m_paletteChoice; }
    /// Shows the form as at `scale` times the resolution its definition was made for
    /// (1, 1.5, 2): the window scales itself as it does on such a screen.
    void SetScale(double scale);
    double Scale() const { return m_scale; }
    /// Shows any definition: records of classes this component set lacks as placeholders,
    /// a root of another class as a TForm, properties not published skipped; the note
    /// bar counts what was not shown and the inspector lists it. Off, it is as strict as
    /// the program and the checker; on, as `formcheck --lenient`.
    void SetLenient(bool on);
    bool Lenient() const { return m_lenient; }
    /// Leniently: what the last good load did not show, as the checker's warnings.
    QStringList NotShown() const { return m_notShownClasses + m_notShownProperties; }
    QAction* LenientAction() const { return m_lenientAction; }
    /// The Qt style of the application, by its name in QStyleFactory; false when unknown.
    bool SetStyleName(const QString& name);
    QComboBox* PaletteBox() const { return m_paletteBox; }
    QComboBox* ScaleBox() const { return m_scaleBox; }
    QComboBox* StyleBox() const { return m_styleBox; }

    /// The form as painted now, at its own size; a null image before any load.
    QImage Picture() const;
    /// Saves `Picture()` as PNG; false with the reason in `error`.
    bool SavePicture(const QString& file, QString* error = nullptr);

    /// The form classes a definition's root may name.
    static QStringList FormClasses();
    static QPalette LightPalette();
    static QPalette DarkPalette();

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
    void Replace(TForm* form, const TComponentNode& definition);
    void ShowError(const QString& error);
    void LogEvent(const QString& line);
    void BuildToolBar();
    /// Builds the last definition again, for a switch that changes how it is shown.
    void Rebuild();
    void PlaceOutline();
    void SavePictureAs();

    QString m_path; ///< as the user named it, for the error lines
    TSaveWatcher m_watcher;
    QToolBar* m_toolBar;
    TMessageBar* m_errorBar;
    TMessageBar* m_noteBar;
    QSplitter* m_split;
    QWidget* m_stage;
    TInspector* m_inspector;
    TOutline* m_outline;
    QPlainTextEdit* m_logView;
    QLabel* m_dropNote;
    QAction* m_inspect = nullptr;
    QAction* m_pick = nullptr;
    QAction* m_savePicture = nullptr;
    QAction* m_lenientAction = nullptr;
    QComboBox* m_paletteBox = nullptr;
    QComboBox* m_scaleBox = nullptr;
    QComboBox* m_styleBox = nullptr;
    TForm* m_form = nullptr;
    QPointer<QWidget> m_outlined; ///< the selected control, followed for the frame
    QString m_error;
    QStringList m_unchecked;
    bool m_lenient = false;
    QStringList m_notShownClasses, m_notShownProperties;
    QString m_rootClass, m_rootName; ///< leniently, a root class shown as a TForm
    QStringList m_events;
    int m_dropped = 0;
    int m_loads = 0;
    bool m_picking = false;
    TPaletteChoice m_paletteChoice = TPaletteChoice::Desktop;
    double m_scale = 1;
    QPalette m_desktopPalette;
    int m_pixmapCacheLimit;
    QByteArray m_shown; ///< the bytes of the form shown
    /// The definition's own values of the kept settings at the last good load: a
    /// value the save changes is the file's to decide, not the kept state's.
    TViewState m_written;
};
