// Which face a font asks Qt for: an installed family as named, a missing one by the
// first of its substitutes that is installed.

#include "core/TFont.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

TEST(FontFamily, AMissingFaceIsAskedForByItsFirstInstalledSubstitute)
{
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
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
        {"Tahoma", "Liberation Sans"}, // missing: its substitute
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
