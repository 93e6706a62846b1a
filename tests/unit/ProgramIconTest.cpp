// The program icon's small pictures: drawn on the pixel grid, so that no edge falls
// between pixels and blurs into a colour of its own.

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

// A pixel must be either fully transparent or fully opaque in a colour the drawing of that size
// uses; anything else counts as stray. An ASSERT that fails ends the test for the remaining sizes
// too.
TEST(ProgramIcon, SmallSizesHaveOnlyTheirDrawingsColoursAndNoHalfCoveredPixel)
{
    for (const int size : {16, 24, 48}) {
        SCOPED_TRACE(size);
        const QString dir = QStringLiteral(ICONS_DIR "/");
        QFile drawing(dir + QStringLiteral("com.zentrix.showcase-%1.svg").arg(size));
        ASSERT_TRUE(drawing.open(QIODevice::ReadOnly)) << "a drawing of its own for " << size << " pixels";
        QSet<QRgb> colours;
        const QString svg = QString::fromUtf8(drawing.readAll());
        // Only six-digit fills in double quotes are collected. "#FF8000" becomes 0xFF8000 with no
        // alpha, which is why the pixel's alpha is masked off before the lookup.
        for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("fill=\"#([0-9A-Fa-f]{6})\"")).globalMatch(svg))
            colours.insert(m.captured(1).toUInt(nullptr, 16));
        ASSERT_FALSE(colours.isEmpty());

        const QImage png(dir + QStringLiteral("%1.png").arg(size));
        // A picture that fails to load has size 0 by 0 and stops here, before the loops read
        // pixels.
        ASSERT_EQ(png.size(), QSize(size, size));
        int stray = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb p = png.pixel(x, y);
                if ((qAlpha(p) != 0 && qAlpha(p) != 255) || (qAlpha(p) == 255 && !colours.contains(p & 0xffffff)))
                    ++stray;
            }
        }
        EXPECT_EQ(stray, 0) << "pixels blended at an edge";
    }
}
