// Which face a font asks Qt for: an installed family as named, a missing one by the
// first of its substitutes that is installed; and that the face standing in for the
// window's Tahoma measures the captions as the layouts expect.

#include "core/TFont.h"
#include "mainform/MainForm.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

#include <cstdlib>

TEST(FontFamily, AMissingFaceIsAskedForByItsFirstInstalledSubstitute)
{
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Andika")))
        << "the set-up installs the substitute face";
    ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("Tahoma")));
    // Substitutes for installed families and for a mere prefix of one: only a face that
    // is missing may be replaced.
    QFont::insertSubstitution(QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"));
    QFont::insertSubstitution(QStringLiteral("DejaVu"), QStringLiteral("Liberation Sans"));
    struct Case {
        const char* Name;
        const char* Asked; ///< without regard to case, as Qt keeps its substitutes
    };
    const Case cases[] = {
        {"Tahoma", "Andika"}, // missing: its substitute
        {"Segoe UI", "Liberation Sans"},
        {"Liberation Serif", "Liberation Serif"}, // installed: as named
        {"liberation serif", "liberation serif"}, // whatever the case
        {"DejaVu", "Liberation Sans"},            // the first word of a family is not it
        {"No Such Face", "No Such Face"},         // nothing to put in its place
    };
    for (const Case& c : cases) {
        TFont font;
        font.SetName(QString::fromLatin1(c.Name));
        EXPECT_EQ(font.ToQFont().family().toLower(), QString::fromLatin1(c.Asked).toLower()) << c.Name;
    }
    QFont::removeSubstitutions(QStringLiteral("Liberation Serif"));
    QFont::removeSubstitutions(QStringLiteral("DejaVu"));
}

TEST(FontFamily, TheWindowsLabelsMeasureAsTheirLayoutsWereMade)
{
    TForm81 form(nullptr);
    struct Case {
        const TLabel* Label;
        QSize Size; ///< as the window's face gives it
        int Lines;
    };
    const Case cases[] = {
        {form.Label8, {67, 13}, 1},  // "Numbers Only"
        {form.Label9, {46, 13}, 1},  // "Text Tip: "
        {form.Label11, {71, 13}, 1}, // "Image Padding"
        {form.Label10, {72, 26}, 2}, // "User-defined Password Char", wrapped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label->Caption().toStdString());
        EXPECT_LE(std::abs(c.Label->Width() - c.Size.width()), 1) << c.Label->Width();
        EXPECT_EQ(c.Label->Height(), c.Size.height());
        EXPECT_EQ(int(c.Label->LineRects().size()), c.Lines);
        for (const QRect& line : c.Label->LineRects())
            EXPECT_LE(line.right(), 71) << "within the 72 of the wrapped label";
    }
}
