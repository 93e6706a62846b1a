#include "TFont.h"
#include "Published.h"

#include <QApplication>
#include <QFontDatabase>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {
// Taller than any screen; negating it, and a text height times the lines of the
// longest string a definition holds, cannot overflow.
constexpr int MaxHeight = 16384;

/// The description whose font was made last; it tells when it goes.
const TFont*& LastMade()
{
    static const TFont* last = nullptr;
    return last;
}
} // namespace

const TClassInfo& TFont::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TFont>("TFont", nullptr)
                                       .Prop("Charset", &TFont::Charset, &TFont::SetCharset)
                                       .Prop("Color", &TFont::Color, &TFont::SetColor)
                                       .Prop("Height", &TFont::Height, &TFont::SetHeight)
                                       .Prop("Name", &TFont::Name, &TFont::SetName)
                                       .Prop("Size", &TFont::Size, &TFont::SetSize)
                                       .Prop("Style", &TFont::Style, &TFont::SetStyle)
                                       .Build();
    return info;
}

TFont::TFont() = default;

TFont::~TFont()
{
    if (LastMade() == this)
        LastMade() = nullptr;
}

void TFont::Changed()
{
    m_qfontFor = 0;
    if (OnChange)
        OnChange();
}

void TFont::SetName(const QString& v)
{
    if (v == m_name)
        return;
    m_name = v;
    Changed();
}

void TFont::SetHeight(int v)
{
    v = std::clamp(v, -MaxHeight, MaxHeight); // saturated, as it enters
    if (v == m_height)
        return;
    m_height = v;
    Changed();
}

int TFont::TextHeight() const
{
    if (m_height > 0)
        return m_height; // already the cell height
    // Tahoma's ascent and descent are 2049 and 423 of its 2048 units per em.
    const double em = -m_height;
    return int(std::lround(em * 2049 / 2048)) + int(std::lround(em * 423 / 2048));
}

int TFont::Size() const
{
    return -int(std::lround(m_height * 72.0 / 96.0));
}

void TFont::SetSize(int points)
{
    SetHeight(-int(std::lround(std::clamp(points * 96.0 / 72.0, -double(MaxHeight), double(MaxHeight)))));
}

void TFont::SetColor(TColor v)
{
    if (v == m_color)
        return;
    m_color = v;
    Changed();
}

void TFont::SetStyle(TFontStyles v)
{
    if (v == m_style)
        return;
    m_style = v;
    Changed();
}

void TFont::SetCharset(TFontCharset v)
{
    if (v == m_charset)
        return;
    m_charset = v;
    Changed();
}

void TFont::Assign(const TFont& other)
{
    if (*this == other)
        return;
    m_name = other.m_name;
    m_height = other.m_height;
    m_color = other.m_color;
    m_style = other.m_style;
    m_charset = other.m_charset;
    // The same description makes the same font: the other's, if made, is ours.
    m_qfont = other.m_qfont;
    m_qfontFor = other.m_qfontFor;
    if (OnChange)
        OnChange();
}

bool TFont::operator==(const TFont& o) const
{
    return m_name == o.m_name && m_height == o.m_height && m_color == o.m_color && m_style == o.m_style && m_charset == o.m_charset;
}

namespace {

/// How an installed face stands in for a family a definition asks for.
struct TStandIn {
    QString Family;
    /// Added to the blank and to every letter, in ems: the layouts were made with the
    /// asked face's widths.
    qreal WordSpacing = 0;
    qreal LetterSpacing = 0;
    /// Advances kept unrounded: rounded to whole pixels, the spacing above would be lost.
    bool FractionalAdvances = false;
};

/// Faces measured against Tahoma on the definitions' captions: Andika, its letters a
/// little tighter and its blank as wide as Tahoma's, comes within a pixel of Tahoma's
/// widths and wraps the long texts at the same words.
TStandIn Fitted(const QString& asked, const QString& installed)
{
    TStandIn face{installed};
    if (asked.compare(QLatin1StringView("Tahoma"), Qt::CaseInsensitive) == 0 && installed.compare(QLatin1StringView("Andika"), Qt::CaseInsensitive) == 0) {
        face.WordSpacing = 1.0 / 11;
        face.LetterSpacing = -0.5 / 11;
        face.FractionalAdvances = true;
    }
    return face;
}

/// Families asked for, each resolved once to an installed one: asking Qt for a missing
/// family makes it compute fallbacks on every request.
std::vector<std::pair<QString, TStandIn>>& ResolvedFamilies()
{
    static std::vector<std::pair<QString, TStandIn>> resolved;
    return resolved;
}

/// Counts the sets of substitutes installed, from 1: a font made for another is made again.
unsigned& SubstitutesInstalled()
{
    static unsigned count = 1;
    return count;
}

/// Whether `family` is among `installed` (names as the font database lists them,
/// "Family [Foundry]" where several foundries make one family). Checked by name only:
/// asking the database would also resolve the name as a configured alias, at the cost
/// of a font match each time, where only an installed face will do.
bool IsInstalled(const QStringList& installed, const QString& family)
{
    return std::any_of(installed.begin(), installed.end(), [&family](const QString& name) {
        return name.startsWith(family, Qt::CaseInsensitive) && (name.size() == family.size() || QStringView(name).sliced(family.size()).startsWith(QLatin1StringView(" [")));
    });
}

TStandIn InstalledFamily(const QString& family)
{
    auto& resolved = ResolvedFamilies();
    for (const auto& [asked, installed] : resolved)
        if (asked == family)
            return installed;
    const QStringList families = QFontDatabase::families();
    QString installed = family;
    if (!IsInstalled(families, family)) {
        const QStringList substitutes = QFont::substitutes(family);
        auto found = std::find_if(substitutes.begin(), substitutes.end(),
                                  [&families](const QString& s) { return IsInstalled(families, s); });
        if (found != substitutes.end())
            installed = *found;
    }
    resolved.emplace_back(family, Fitted(family, installed));
    return resolved.back().second;
}

} // namespace

QFont TFont::ToQFont() const
{
    if (m_qfontFor == SubstitutesInstalled())
        return m_qfont;
    // Most controls keep the same few fonts: the last one made is likely theirs.
    if (const TFont* last = LastMade(); last && last->m_qfontFor == SubstitutesInstalled() && last->m_name == m_name && last->m_height == m_height && last->m_style == m_style) {
        m_qfont = last->m_qfont;
        m_qfontFor = last->m_qfontFor;
        return m_qfont;
    }
    const TStandIn face = InstalledFamily(m_name);
    QFont f(face.Family);
    // A negative height is the em height; a positive one includes the internal
    // leading, which is about a fifth of it for the faces we use.
    const int pixels = std::max(1, m_height < 0 ? -m_height : int(std::lround(m_height * 0.82)));
    f.setPixelSize(pixels);
    if (face.WordSpacing != 0)
        f.setWordSpacing(face.WordSpacing * pixels);
    if (face.LetterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, face.LetterSpacing * pixels);
    f.setBold(m_style.Contains(fsBold));
    f.setItalic(m_style.Contains(fsItalic));
    f.setUnderline(m_style.Contains(fsUnderline));
    f.setStrikeOut(m_style.Contains(fsStrikeOut));
    f.setHintingPreference(face.FractionalAdvances ? QFont::PreferVerticalHinting : QFont::PreferFullHinting);
    m_qfont = f;
    m_qfontFor = SubstitutesInstalled();
    LastMade() = this;
    return f;
}

void InstallFontSubstitutes()
{
    // Andika measures as Tahoma does (see Fitted); Liberation Sans, with Arial's
    // metrics, is a little wider on most captions but keeps labels in their places.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("Andika"), QStringLiteral("Liberation Sans"),
                                                          QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Segoe UI"), {QStringLiteral("Liberation Sans")});
    ResolvedFamilies().clear();
    ++SubstitutesInstalled();
    // Every control starts with the default font: as the application's font, no
    // widget made before its own font arrives loads a second face.
    QApplication::setFont(TFont().ToQFont());
}
