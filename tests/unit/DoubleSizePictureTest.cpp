// Pictures on high-density screens: every picture of the program has a double-size
// partner of its own design that image lists draw at device pixel ratio 2, and
// pictures without one keep drawing as before.

#include "TestSupport.h"

#include "controls/common/TImageList.h"
#include "controls/common/TProgressBar.h"
#include "controls/hints/TBalloonHint.h"
#include "graphics/Pictures.h"
#include "mainform/MainForm.h"

#include <QApplication>
#include <QDirIterator>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr QRgb Teal = 0x008080;

/// Picture `index` of `list` drawn at logical (2, 2) on a teal canvas of device pixel
/// ratio `ratio`, two logical pixels larger than the picture on every side.
QImage DrawnAt(const TImageList& list, int index, qreal ratio)
{
    const QSize logical(list.Width() + 4, list.Height() + 4);
    QImage canvas((QSizeF(logical) * ratio).toSize(), QImage::Format_RGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Teal);
    QPainter p(&canvas);
    list.Draw(p, 2, 2, index);
    p.end();
    return canvas;
}

bool Opaque(const QImage& picture, int x, int y)
{
    return qAlpha(picture.pixel(x, y)) >= 128;
}

/// Whether every 2 × 2 block of device pixels in `area` is of one colour: a picture
/// merely blown up from its single size.
bool PixelDoubled(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y < area.bottom(); y += 2)
        for (int x = area.left(); x < area.right(); x += 2) {
            const QRgb c = PixelAt(image, x, y);
            if (PixelAt(image, x + 1, y) != c || PixelAt(image, x, y + 1) != c || PixelAt(image, x + 1, y + 1) != c)
                return false;
        }
    return true;
}

QStringList SingleSizePictures()
{
    QStringList paths;
    for (QDirIterator it(QStringLiteral(":/pictures")); it.hasNext();) {
        const QString path = it.next();
        if (!path.contains(QLatin1StringView("@2x")))
            paths << path;
    }
    paths.sort();
    return paths;
}

} // namespace

TEST(DoubleSizePictures, EveryPictureDrawsItsOwnPartnerAtRatioTwoAndItselfAtRatioOne)
{
    const QStringList paths = SingleSizePictures();
    ASSERT_EQ(paths.size(), 13) << "the twelve pictures of the lists and the program icon";
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const QImage single = ReadPicture(path);
        ASSERT_FALSE(single.isNull());
        TImageList list(nullptr);
        list.SetHeight(single.height());
        list.SetWidth(single.width());
        list.SetPictures({path});
        const int w = single.width(), h = single.height();

        // Ratio 1: exactly the picture, its masked pixels left as they were.
        const QImage one = DrawnAt(list, 0, 1);
        std::set<QRgb> palette;
        for (int y = 0; y < h + 4; ++y)
            for (int x = 0; x < w + 4; ++x) {
                const bool inside = x >= 2 && y >= 2 && x < w + 2 && y < h + 2;
                const bool shown = inside && Opaque(single, x - 2, y - 2);
                const QRgb expected = shown ? single.pixel(x - 2, y - 2) & 0xFFFFFF : Teal;
                ASSERT_EQ(PixelAt(one, x, y), expected) << "at " << x << ", " << y;
                if (shown)
                    palette.insert(expected);
            }

        // Ratio 2: the same logical place, finer than the single picture blown up, in
        // its palette, and of its outline.
        const QImage two = DrawnAt(list, 0, 2);
        ASSERT_EQ(two.size(), QSize(w + 4, h + 4) * 2);
        const QRect picture(4, 4, 2 * w, 2 * h);
        EXPECT_FALSE(PixelDoubled(two, picture));
        int agreeing = 0;
        for (int y = 0; y < two.height(); ++y)
            for (int x = 0; x < two.width(); ++x) {
                const QRgb c = PixelAt(two, x, y);
                if (!picture.contains(x, y)) {
                    ASSERT_EQ(c, Teal) << "outside the picture at " << x << ", " << y;
                    continue;
                }
                ASSERT_TRUE(c == Teal || palette.count(c)) << "a colour of another palette at " << x << ", " << y;
                agreeing += (c != Teal) == Opaque(single, (x - 4) / 2, (y - 4) / 2) ? 1 : 0;
            }
        EXPECT_GT(agreeing, 4 * w * h * 85 / 100) << "the partner's outline should follow the picture's";
    }
}

// At one and a half, the partner is averaged down to the surface's pixels: each device
// pixel is the mean of the partner's pixels it covers, against a reference worked out
// here by area. Taking the nearest partner pixel instead leaves stair-stepped outlines
// with every third line doubled, far from that mean.
TEST(DoubleSizePictures, AtOneAndAHalfThePartnerIsAveragedDownToTheDevicePixels)
{
    for (const QString& path : SingleSizePictures()) {
        SCOPED_TRACE(path.toStdString());
        const QImage single = ReadPicture(path);
        const QImage partner = ReadDoubleSizePicture(path, single).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        TImageList list(nullptr);
        list.SetHeight(single.height());
        list.SetWidth(single.width());
        list.SetPictures({path});
        const int w = single.width(), h = single.height();
        EXPECT_EQ(list.Image(0, 1.5).size(), QSize(w, h) * 3 / 2);

        const QImage drawn = DrawnAt(list, 0, 1.5);
        int far = 0;
        for (int y = 0; y < h * 3 / 2; ++y)
            for (int x = 0; x < w * 3 / 2; ++x) {
                // Device pixel (x, y) covers partner pixels x * 4/3 to (x + 1) * 4/3.
                double sum[4] = {};
                for (int sy = 0; sy < 2 * h; ++sy)
                    for (int sx = 0; sx < 2 * w; ++sx) {
                        const double cover = std::max(0.0, std::min(sx + 1.0, (x + 1) * 4.0 / 3) - std::max(double(sx), x * 4.0 / 3)) * std::max(0.0, std::min(sy + 1.0, (y + 1) * 4.0 / 3) - std::max(double(sy), y * 4.0 / 3));
                        if (cover == 0)
                            continue;
                        const QRgb c = partner.pixel(sx, sy);
                        sum[0] += cover * qRed(c), sum[1] += cover * qGreen(c), sum[2] += cover * qBlue(c), sum[3] += cover * qAlpha(c);
                    }
                const double area = 16.0 / 9, alpha = sum[3] / area / 255;
                const QRgb expected = qRgb(int(sum[0] / area + qRed(Teal) * (1 - alpha)), int(sum[1] / area + qGreen(Teal) * (1 - alpha)),
                                           int(sum[2] / area + qBlue(Teal) * (1 - alpha)));
                const QRgb got = PixelAt(drawn, 3 + x, 3 + y);
                far += std::abs(qRed(got) - qRed(expected)) > 40 || std::abs(qGreen(got) - qGreen(expected)) > 40 || std::abs(qBlue(got) - qBlue(expected)) > 40;
            }
        EXPECT_LE(far, w * h * 9 / 4 / 50) << "pixels far from the partner's mean";
    }
}

// A picture added in code, one with no partner and one whose partner is not twice its
// size: at ratio 2 each draws as its single picture, every pixel a 2 × 2 block.
TEST(DoubleSizePictures, PicturesWithoutAFittingPartnerDrawAsTheSingleOne)
{
    QImage added(2, 2, QImage::Format_ARGB32);
    added.fill(Qt::transparent);
    added.setPixel(0, 0, qRgb(0, 0, 0));
    added.setPixel(1, 1, qRgb(0, 0, 0));
    struct Case {
        const char* What;
        QString Path;
    };
    for (const Case& c : {Case{"added", {}}, Case{"no partner", QStringLiteral(":/testdata/alone.xpm")},
                          Case{"partner of another size", QStringLiteral(":/testdata/odd.xpm")}}) {
        SCOPED_TRACE(c.What);
        TImageList list(nullptr);
        list.SetHeight(2);
        list.SetWidth(2);
        if (c.Path.isEmpty())
            list.Add(added);
        else
            list.SetPictures({c.Path});
        EXPECT_EQ(list.Image(0, 2).devicePixelRatio(), 1.0);
        const QImage two = DrawnAt(list, 0, 2);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(PixelAt(two, 4 + x, 4 + y), x / 2 == y / 2 ? 0u : Teal) << "at " << x << ", " << y;
    }
    EXPECT_TRUE(ReadDoubleSizePicture(QStringLiteral(":/testdata/odd.xpm"), ReadPicture(QStringLiteral(":/testdata/odd.xpm"))).isNull());
}

// Run by its own test entry under QT_SCALE_FACTOR=2 (skipped elsewhere): the real
// window keeps the definition's layout in logical pixels and shows the button's
// picture at full device resolution.
TEST(ScaleTwoWindow, KeepsItsLayoutAndShowsSharpPictures)
{
    if (qApp->devicePixelRatio() != 2)
        GTEST_SKIP() << "needs QT_SCALE_FACTOR=2";
    TFakeDesktop desktop;
    TForm81 form(nullptr);
    form.PageControl1->SetActivePageIndex(1);
    form.Show();
    TButton* button = form.Button1;
    ASSERT_EQ(button->geometry().size(), QSize(121, 57)) << "the definition's size in logical pixels";
    EXPECT_EQ(button->Left(), 16);
    EXPECT_EQ(button->Top(), 24);

    const QImage face = button->grab().toImage();
    ASSERT_EQ(face.size(), QSize(242, 114));
    const QImage partner = form.ImageList1->Image(9, 2);
    ASSERT_EQ(partner.size(), QSize(32, 32));
    const QRect shown(button->ImageRect().topLeft() * 2, partner.size());
    EXPECT_FALSE(PixelDoubled(face, shown));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (Opaque(partner, x, y)) {
                ASSERT_EQ(PixelAt(face, shown.x() + x, shown.y() + y), partner.pixel(x, y) & 0xFFFFFF) << "at " << x << ", " << y;
            }
}

// Frames one logical pixel wide cover exactly the two outermost rows and columns of
// device pixels at ratio 2, on every side, as they cover one at ratio 1.
TEST(ScaleTwoPainting, TheProgressBarsFrameIsOneLogicalPixelOnEverySide)
{
    TProgressBar bar(nullptr);
    bar.SetBounds(0, 0, 60, 20);
    for (int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        QImage image(QSize(60, 20) * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Teal);
        bar.render(&image);
        const QRgb frame = 0xBCBCBC;
        for (int d = 0; d < ratio; ++d) {
            for (int x = 0; x < 60 * ratio; ++x) {
                ASSERT_EQ(PixelAt(image, x, d), frame) << "top, at " << x;
                ASSERT_EQ(PixelAt(image, x, 20 * ratio - 1 - d), frame) << "bottom, at " << x;
            }
            for (int y = 0; y < 20 * ratio; ++y) {
                ASSERT_EQ(PixelAt(image, d, y), frame) << "left, at " << y;
                ASSERT_EQ(PixelAt(image, 60 * ratio - 1 - d, y), frame) << "right, at " << y;
            }
        }
        EXPECT_NE(PixelAt(image, ratio, ratio + 2 * ratio), frame) << "the track begins inside the frame";
    }
}

// The balloon's outline lies wholly inside its window, one logical pixel wide and
// opaque at its straight edges, at ratio 1 and 2 alike.
TEST(ScaleTwoPainting, TheBalloonsOutlineCoversWholeDevicePixelsInsideTheWindow)
{
    TBalloonHint hint(nullptr);
    const QRect rect(0, 0, 80, 50);
    const THintPlace place{rect, true, 20};
    const QRgb ink = QToolTip::palette().color(QPalette::ToolTipText).rgb() & 0xFFFFFF;
    for (int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        QImage image(rect.size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Teal);
        QPainter p(&image);
        hint.PaintHint(p, rect, place);
        p.end();
        const int middleY = 30 * ratio;
        for (int d = 0; d < ratio; ++d) {
            EXPECT_EQ(PixelAt(image, d, middleY), ink) << "left edge";
            EXPECT_EQ(PixelAt(image, 80 * ratio - 1 - d, middleY), ink) << "right edge";
            EXPECT_EQ(PixelAt(image, 40 * ratio, 50 * ratio - 1 - d), ink) << "bottom edge";
        }
        EXPECT_NE(PixelAt(image, ratio, middleY), ink) << "one logical pixel wide";
    }
}
