#pragma once

#include "Enums.h"
#include "TColor.h"

#include <QFont>

/// A font as a definition describes it. `Height` < 0 is the character height in
/// pixels (without internal leading), > 0 the cell height. Tells its owner of changes.
class TFont : public TPersistent {
    T_CLASS
public:
    TFont();
    ~TFont() override;

    const QString& Name() const { return m_name; }
    void SetName(const QString& v);
    int Height() const { return m_height; }
    void SetHeight(int v);
    /// Height of one line of text in pixels as the definitions' layouts count it (the
    /// window font's 13): the cell of the face they were made with, Tahoma, whichever
    /// installed face draws the text. Layout code uses this rather than the drawing
    /// face's own metrics so that stored positions and sizes keep fitting.
    int TextHeight() const;
    /// Size in points at 96 pixels per inch, derived from `Height`.
    int Size() const;
    void SetSize(int points);
    TColor Color() const { return m_color; }
    void SetColor(TColor v);
    TFontStyles Style() const { return m_style; }
    void SetStyle(TFontStyles v);
    TFontCharset Charset() const { return m_charset; }
    void SetCharset(TFontCharset v);

    /// Copies every value; tells the owner once if anything changed.
    void Assign(const TFont& other);
    bool operator==(const TFont& other) const;

    /// The Qt font for this description; missing faces resolve to an installed one
    /// with close metrics.
    QFont ToQFont() const;

    /// Called after any change.
    std::function<void()> OnChange;

private:
    void Changed();
    /// ToQFont's last answer, good while nothing changed and for the substitutes it
    /// was resolved with.
    mutable QFont m_qfont;
    mutable unsigned m_qfontFor = 0;
    QString m_name = QStringLiteral("Tahoma");
    int m_height = -11;
    TColor m_color = clWindowText;
    TFontStyles m_style;
    TFontCharset m_charset = DEFAULT_CHARSET;
};

/// Registers the replacement faces for fonts a definition names but the desktop
/// lacks (fonts are then asked for by the installed face), and makes the default
/// font the application's. Called once at start-up, before any control is made.
void InstallFontSubstitutes();
