#pragma once

#include <QTextEdit>

/// A bar of read-only text across the window that wraps wherever it must, a run
/// without break points included, so that no message widens the window; as high as
/// its text, up to a few lines, then it scrolls.
class TMessageBar : public QTextEdit {
    Q_OBJECT
public:
    TMessageBar(const QString& accessibleName, QColor background, QColor text, QWidget* parent = nullptr);

    /// Shows `text` (plain); an empty text hides the bar.
    void SetText(const QString& text);
    QString Text() const { return toPlainText(); }
    /// Takes the height its text needs at `width`, before any layout has given it one.
    void FitTo(int width);
    /// The most lines shown before the bar scrolls.
    static constexpr int kMaxLines = 6;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void FitHeight();
    void FitHeight(int viewportWidth);
};
