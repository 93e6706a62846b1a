/*
 * Exercises an image list from several sides: the two lists of the real main window, lists built
 * by hand, and lists read from a form definition. Most drawing checks paint a picture onto a
 * canvas of one known colour and read the pixels back, so a pixel still showing that colour counts
 * as masked. Refusal checks write a bad size or picture and then confirm that the earlier contents
 * survived. The last tests use a small component that holds a pointer to a list, and destroy list
 * and holder in different orders to show that neither is left pointing at freed memory.
 */
#include "TestSupport.h"

#include "controls/common/TImageList.h"
#include "core/Published.h"
#include "graphics/Pictures.h"
#include "mainform/MainForm.h"
#include "streaming/ClassRegistry.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Both colours are written without an alpha part, the form in which results of PixelAt are
// compared with them.
constexpr QRgb Teal = 0x008080;
constexpr QRgb Magenta = 0xC000C0;

QImage Canvas(QSize size, QRgb background)
{
    // RGB32 has no transparency, so whatever is drawn is blended into the background at once and
    // can be judged by colour alone.
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

/// Picture `index` of `list` drawn at `at` on a canvas of `size` filled with `background`.
QImage DrawnOver(const TImageList& list, int index, QRgb background, QSize size = {40, 40}, QPoint at = {4, 6})
{
    QImage image = Canvas(size, background);
    QPainter p(&image);
    list.Draw(p, at.x(), at.y(), index);
    // Painting has to be finished before the image is handed back, so the painter is ended here
    // rather than left to its destructor.
    p.end();
    return image;
}

/// The smallest rectangle holding every pixel that differs from `background`.
QRect ChangedArea(const QImage& image, QRgb background)
{
    // Starts as a null rectangle, which a union ignores, so the first differing pixel sets the
    // area. Pixels at (4,6) and (6,7) give x 4, y 6, width 3, height 2. An untouched image gives
    // the null rectangle, whose width and height are 0.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelAt(image, x, y) != background)
                area |= QRect(x, y, 1, 1);
    return area;
}

bool IsRed(QRgb c)
{
    // The bounds leave room for shading: 0xC83C3C (200, 60, 60) passes, while orange 0xFF8000
    // fails because its green, 128, is not below 90.
    return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90;
}

/// Rough colour names, enough to tell whether a picture shows what it should.
const std::map<QString, std::function<bool(QRgb)>>& ColourTests()
{
    // Built once, on the first call. The ranges are kept apart where two names could be confused:
    // 0xFF8000 has green 128, which is orange (101 to 169) and too low for yellow (above 170).
    static const std::map<QString, std::function<bool(QRgb)>> tests{
        {"red", IsRed},
        {"orange", [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 100 && qGreen(c) < 170 && qBlue(c) < 80; }},
        {"yellow", [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 170 && qBlue(c) < 110; }},
        {"green", [](QRgb c) { return qGreen(c) > qRed(c) + 50 && qGreen(c) > qBlue(c) + 50; }},
        {"light blue", [](QRgb c) { return qBlue(c) > 200 && qGreen(c) > 170 && qRed(c) > 100 && qRed(c) < 210; }},
        {"blue", [](QRgb c) { return qBlue(c) > 150 && qRed(c) < 80 && qGreen(c) < 120; }},
        {"white", [](QRgb c) { return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240; }},
        {"brown", [](QRgb c) { return qRed(c) > 80 && qRed(c) < 170 && qRed(c) > qGreen(c) + 25 && qGreen(c) > qBlue(c) + 10; }},
    };
    return tests;
}

int CountColour(const QImage& image, const QString& colour)
{
    // at() throws for a name that is not in the table, so a misspelt colour fails the test instead
    // of counting as 0 pixels.
    const auto& test = ColourTests().at(colour);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += test(PixelAt(image, x, y)) ? 1 : 0;
    return n;
}

/// The main window, built from the real definition.
struct MainWindow {
    // Members are built in order of declaration and destroyed in reverse, so the desktop is there
    // before the form is created and outlives it.
    TFakeDesktop desktop;
    std::unique_ptr<TForm81> form{new TForm81(nullptr)};
};

} // namespace

TEST(ImageList, TheWindowsListsHaveTheirSizesAndCounts)
{
    MainWindow w;
    // These two stop the test on a null pointer, since the lines below dereference both lists.
    ASSERT_TRUE(w.form->ImageList1);
    ASSERT_TRUE(w.form->ImageList2);
    EXPECT_EQ(w.form->ImageList1->Width(), 16);
    EXPECT_EQ(w.form->ImageList1->Height(), 16);
    EXPECT_EQ(w.form->ImageList1->Count(), 11);
    EXPECT_EQ(w.form->ImageList2->Width(), 32);
    EXPECT_EQ(w.form->ImageList2->Height(), 32);
    EXPECT_EQ(w.form->ImageList2->Count(), 1);
    EXPECT_TRUE(w.form->ImageList1->Masked());
    EXPECT_EQ(w.form->ImageList1->BkColor(), clNone);
    EXPECT_EQ(w.form->ImageList1->DrawingStyle(), dsNormal);
}

// Over two different backgrounds, each pixel of a picture is either the background
// itself (masked) or the same colour on both (opaque): nothing half-transparent, and
// nothing outside the picture's own rectangle at the place it was drawn.
TEST(ImageList, EveryPictureDrawsThroughItsMaskAtItsOwnSize)
{
    MainWindow w;
    for (TImageList* list : {w.form->ImageList1, w.form->ImageList2}) {
        for (int i = 0; i < list->Count(); ++i) {
            SCOPED_TRACE(QStringLiteral("%1[%2]").arg(list->Name()).arg(i).toStdString());
            // Off the origin and with room on all four sides: a 32 by 32 picture covers columns 5
            // to 36 and rows 3 to 34 of the 48 by 48 canvas, so paint that strays in whichever
            // direction is noticed.
            const QPoint at(5, 3);
            const QImage overTeal = DrawnOver(*list, i, Teal, {48, 48}, at);
            // One background is not enough to tell a blend from a solid colour. Half-transparent
            // red would give about (128, 64, 64) over teal but (224, 0, 96) over magenta, so the
            // two results would differ.
            const QImage overMagenta = DrawnOver(*list, i, Magenta, {48, 48}, at);
            const QRect picture(at, QSize(list->Width(), list->Height()));
            int masked = 0, opaque = 0;
            for (int y = 0; y < 48; ++y) {
                for (int x = 0; x < 48; ++x) {
                    const QRgb a = PixelAt(overTeal, x, y), b = PixelAt(overMagenta, x, y);
                    if (!picture.contains(x, y)) {
                        // The assertions in this loop end the test at the first bad pixel, which
                        // avoids up to 2304 messages for a single wrong picture.
                        ASSERT_EQ(a, Teal) << x << "," << y;
                        ASSERT_EQ(b, Magenta) << x << "," << y;
                    } else if (a == Teal && b == Magenta) {
                        // Counted only when both canvases show their own background. A picture
                        // pixel that happens to be teal leaves the teal canvas unchanged but shows
                        // as teal on the magenta one, so it goes on to the opaque branch.
                        ++masked;
                    } else {
                        ASSERT_EQ(a, b) << "half-transparent pixel at " << x << "," << y;
                        ++opaque;
                    }
                }
            }
            // At least one masked pixel is needed: a picture painted as a full solid rectangle
            // would mean that its mask was ignored.
            EXPECT_GT(masked, 0);
            // More than a fifth of the area: at least 52 of the 256 pixels of a small picture and
            // 205 of the 1024 of a large one.
            EXPECT_GT(opaque, picture.width() * picture.height() / 5);
            // Most of the rectangle is covered, so the picture was not drawn shrunk.
            const QRect drawn = ChangedArea(overTeal, Teal);
            // Three quarters means 12 of 16 or 24 of 32 pixels. A large picture drawn at half size
            // would span at most 16 and fail.
            EXPECT_GE(drawn.width(), picture.width() * 3 / 4);
            EXPECT_GE(drawn.height(), picture.height() * 3 / 4);
        }
    }
}

TEST(ImageList, TheClearCrossIsRedWithTheBackgroundBetweenItsStrokes)
{
    MainWindow w;
    // The canvas is exactly as large as the picture and the picture sits at the origin, so the
    // points below are the picture's own coordinates. The strokes are the two diagonals, x = y and
    // x + y = 15.
    const QImage image = DrawnOver(*w.form->ImageList1, 6, Teal, {16, 16}, {0, 0});
    // The strokes cross in the middle and run into the corners.
    for (QPoint p : {QPoint(7, 7), QPoint(8, 8), QPoint(4, 4), QPoint(11, 4), QPoint(4, 11), QPoint(11, 11)})
        EXPECT_TRUE(IsRed(PixelAt(image, p.x(), p.y()))) << p.x() << "," << p.y() << " " << std::hex << PixelAt(image, p.x(), p.y());
    // Between the arms the background shows.
    for (QPoint p : {QPoint(7, 2), QPoint(2, 7), QPoint(13, 8), QPoint(8, 13), QPoint(0, 0), QPoint(15, 15)})
        EXPECT_EQ(PixelAt(image, p.x(), p.y()), Teal) << p.x() << "," << p.y();
}

TEST(ImageList, PicturesShowTheirDescribedColours)
{
    struct Case {
        bool large;
        int index;
        std::vector<QString> colours;
    };
    // Each row picks a list, an index in it, and the colours that have to be found there.
    const std::vector<Case> cases{
        {false, 6, {"red"}},
        {false, 7, {"light blue", "orange"}},
        {false, 8, {"green", "white"}},
        {false, 9, {"white", "blue", "red"}},
        {false, 10, {"green", "orange"}},
        {true, 0, {"yellow", "white", "brown"}},
    };
    MainWindow w;
    for (const Case& c : cases) {
        TImageList* list = c.large ? w.form->ImageList2 : w.form->ImageList1;
        // Black passes none of the colour tests, so masked pixels, which show the canvas, can't
        // add to a count.
        const QImage image = DrawnOver(*list, c.index, 0x000000, {list->Width(), list->Height()}, {0, 0});
        for (const QString& colour : c.colours)
            EXPECT_GE(CountColour(image, colour), 3) << list->Name().toStdString() << "[" << c.index << "] lacks "
                                                     << colour.toStdString();
    }
}

TEST(ImageList, TheElevenPicturesOfTheFirstListAreDistinct)
{
    MainWindow w;
    const TImageList& list = *w.form->ImageList1;
    // Compares each pair once: 11 pictures make 55 pairs. Two equal pictures would suggest that
    // one index shows another's image.
    for (int i = 0; i < list.Count(); ++i)
        for (int j = i + 1; j < list.Count(); ++j)
            EXPECT_NE(DrawnOver(list, i, Teal), DrawnOver(list, j, Teal)) << i << " and " << j;
}

TEST(ImageList, AnIndexOutsideTheListDrawsNothing)
{
    struct Case {
        bool large;
        int index;
    };
    MainWindow w;
    // Covers both sides of the valid range. 11 and 1 are the counts of the two lists, hence the
    // first index past the end of each.
    for (Case c : {Case{false, -1}, Case{false, 11}, Case{false, -2}, Case{false, 1000}, Case{true, 1}, Case{true, -1}}) {
        const TImageList& list = c.large ? *w.form->ImageList2 : *w.form->ImageList1;
        // Compares the whole canvas with an untouched one, so a single stray pixel fails.
        EXPECT_EQ(DrawnOver(list, c.index, Teal), Canvas({40, 40}, Teal)) << list.Name().toStdString() << "[" << c.index << "]";
        EXPECT_TRUE(list.Image(c.index).isNull());
    }
    // The last index of each list does draw.
    EXPECT_NE(DrawnOver(*w.form->ImageList1, 10, Teal), Canvas({40, 40}, Teal));
    // Without these positive checks the loop above would also pass if Draw never painted anything.
    EXPECT_NE(DrawnOver(*w.form->ImageList2, 0, Teal), Canvas({40, 40}, Teal));
}

TEST(ImageList, AnInvalidSizeIsRefusedAndChangesNothing)
{
    struct Case {
        const char* name;
        int width, height;
        bool refused;
    };
    // The limits are probed on both sides: height 32768 is the last one accepted and 32769 the
    // first refused, while a width of 32769 is still accepted. Zero and negative values are
    // refused for both.
    const Case cases[] = {
        {"width 0", 0, 16, true},
        {"width -1", -1, 16, true},
        {"height 0", 16, 0, true},
        {"height -5", 16, -5, true},
        {"height 32769", 16, 32769, true},
        {"height 32768", 16, 32768, false},
        {"width 1, height 1", 1, 1, false},
        {"width 32769", 32769, 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TImageList list(nullptr);
        // The list has to hold a picture first, so that the check after a refusal can tell whether
        // it was kept.
        list.SetPictures({":/pictures/clear.xpm"});
        try {
            // In the refused height cases the width written here is 16, the size the list already
            // has, so it doesn't empty the list and the count must still be 1 afterwards. A
            // refused width throws at once and the height is not written.
            list.SetWidth(c.width);
            list.SetHeight(c.height);
            // Reached only when both setters returned, so a case marked as refused fails here if
            // nothing was thrown.
            EXPECT_FALSE(c.refused) << "accepted";
            EXPECT_EQ(list.Width(), c.width);
            EXPECT_EQ(list.Height(), c.height);
        } catch (const EInvalidOperation& e) {
            EXPECT_TRUE(c.refused) << "refused";
            EXPECT_EQ(e.Message(), "Invalid image size");
            // Nothing of the refused write took effect.
            EXPECT_EQ(list.Height(), 16);
            EXPECT_EQ(list.Count(), 1);
        }
    }
}

TEST(ImageList, AnInvalidSizeInADefinitionStopsTheLoading)
{
    TTestForm form;
    try {
        form.Load(u"object F: TTestForm\n  object IL: TImageList\n    Height = 0\n  end\nend\n");
        FAIL() << "loaded";
    } catch (const EReadError& e) {
        // The size error comes back as a reading error that names the component and property.
        EXPECT_EQ(e.Message(), "Error reading IL.Height: Invalid image size");
        EXPECT_EQ(e.Line, 3);
    }
}

TEST(ImageList, ANewSizeEmptiesTheListAndThePresentSizeKeepsIt)
{
    TImageList list(nullptr);
    list.SetPictures({":/pictures/clear.xpm", ":/pictures/search.xpm"});
    // Writing 16 by 16 again is no change, so both pictures stay. The height of 32 further down is
    // a real change, and the pictures go because they no longer fit.
    list.SetWidth(16);
    list.SetHeight(16);
    EXPECT_EQ(list.Count(), 2);
    list.SetHeight(32);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.Pictures().isEmpty());
}

TEST(ImageList, PicturesOfAnotherSizeOrUnknownNamesAreRefused)
{
    TImageList list(nullptr);
    list.SetPictures({":/pictures/clear.xpm"});
    // In both refused writes the first name is good and the second bad. A list that took names one
    // by one would be left holding search.xpm, which the checks at the end would show.
    EXPECT_THROW(list.SetPictures({":/pictures/search.xpm", ":/pictures/house-large.xpm"}), EInvalidOperation);
    EXPECT_THROW(list.SetPictures({":/pictures/search.xpm", ":/pictures/no-such-picture.xpm"}), EResNotFound);
    EXPECT_THROW(list.Add(QImage(32, 32, QImage::Format_ARGB32)), EInvalidOperation);
    // A refused write leaves the list as it was.
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Pictures(), QStringList{":/pictures/clear.xpm"});
}

TEST(ImageList, PicturesAreReadFromTheProgramsResourcesOnly)
{
    // The same picture as a file on disk: the program reads no files.
    QTemporaryDir dir;
    const QString onDisk = dir.filePath(QStringLiteral("clear.xpm"));
    // The copy has the same contents as the resource, so its place on disk is the one thing that
    // can cause the refusal.
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/pictures/clear.xpm"), onDisk));
    // Shows that the picture itself can be read, which gives the refusals below their meaning.
    EXPECT_FALSE(ReadPicture(QStringLiteral(":/pictures/clear.xpm")).isNull());

    const struct {
        const char* Name;
        QString Path;
    } refused[] = {
        {"a file on disk", onDisk},
        {"a resource that is no picture", QStringLiteral(":/forms/TForm81.form")},
        {"a picture with fewer rows than it claims", QStringLiteral(":/testdata/truncated.xpm")},
        {"a missing resource", QStringLiteral(":/pictures/none.xpm")},
        {"a directory of resources", QStringLiteral(":/pictures")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Name);
        // ReadPicture reports failure as a null image, and SetPictures answers the same path with
        // an exception.
        EXPECT_TRUE(ReadPicture(c.Path).isNull());
        TImageList list(nullptr);
        EXPECT_THROW(list.SetPictures({c.Path}), EResNotFound);
    }
}

TEST(ImageList, AddedPicturesAreMaskedWhereTheyAreMostlyTransparent)
{
    // Alpha runs from 0 to 255, so 100 lies below the middle and 200 above it.
    const QRgb below = qRgba(255, 0, 0, 100); // below half: masked
    const QRgb above = qRgba(0, 0, 255, 200); // above half: opaque, in full
    QImage trueColour(2, 1, QImage::Format_ARGB32);
    trueColour.setPixel(0, 0, below);
    trueColour.setPixel(1, 0, above);
    // Pictures with a colour table are masked by their colours.
    QImage indexed(2, 1, QImage::Format_Indexed8);
    // Entry 0 is the opaque colour and entry 1 the masked one. Pixel 0 uses entry 1 and pixel 1
    // uses entry 0, which makes the same picture as the true-colour one, and both must give the
    // same result.
    indexed.setColorTable({above, below});
    indexed.setPixel(0, 0, 1);
    indexed.setPixel(1, 0, 0);
    for (const QImage& picture : {trueColour, indexed}) {
        SCOPED_TRACE(picture.format());
        TImageList list(nullptr);
        // The size has to be set before Add, which refuses a picture of another size.
        list.SetWidth(2);
        list.SetHeight(1);
        EXPECT_EQ(list.Add(picture), 0);
        const QImage image = DrawnOver(list, 0, Teal, {2, 1}, {0, 0});
        EXPECT_EQ(PixelAt(image, 0, 0), Teal);
        // Pure blue, although the source alpha was 200. Blending it over teal would have given
        // about (0, 28, 228).
        EXPECT_EQ(PixelAt(image, 1, 0), 0x0000FFu);
        EXPECT_EQ(qAlpha(list.Image(0).pixel(1, 0)), 255);
    }
}

namespace {

/// Stands for any control that names a list: keeps the pointer only while the list lives.
class TImageHolder : public TComponent {
    T_CLASS
public:
    explicit TImageHolder(TComponent* owner)
        : TComponent(owner) {}
    // Letting go of the list here takes the holder off the list's notifications; otherwise the
    // list would later call into a destroyed object.
    ~TImageHolder() override { SetImages(nullptr); }

    TImageList* Images() const { return m_images; }
    // Goes through SetReference rather than a plain assignment, so that the old list stops
    // notifying this holder and the new one starts.
    void SetImages(TImageList* v) { SetReference(m_images, v); }
    void Notification(TComponent* component) override
    {
        TComponent::Notification(component);
        // Notices about other components are ignored. For the held list the pointer is cleared at
        // once, so the destructor's SetImages(nullptr) finds nothing left to release.
        if (component == m_images) {
            m_images = nullptr;
            ++Released;
        }
    }
    /// How many times a holder heard that its list went away.
    static inline int Released = 0;

private:
    TImageList* m_images = nullptr;
};

const TClassInfo& TImageHolder::StaticClass()
{
    // Built on the first call and kept. The published Images property is what lets a definition
    // say "Images = IL", and its writes pass through SetImages like those from code.
    static const TClassInfo info = TClassBuilder<TImageHolder>("TImageHolder", &TComponent::StaticClass())
                                       .Prop("Images", &TImageHolder::Images, &TImageHolder::SetImages)
                                       .Creatable()
                                       .Build();
    return info;
}

} // namespace

TEST(ImageList, HoldersStopUsingAListWhenItIsDestroyed)
{
    TImageHolder a(nullptr), b(nullptr);
    auto* first = new TImageList(nullptr);
    auto* second = new TImageList(nullptr);
    a.SetImages(first);
    b.SetImages(first);
    b.SetImages(second); // b no longer cares about the first list
    // a still refers to the first list and must be cleared, while b has moved on and must keep the
    // second.
    delete first;
    EXPECT_EQ(a.Images(), nullptr);
    EXPECT_EQ(b.Images(), second);
    delete second;
    EXPECT_EQ(b.Images(), nullptr);
}

TEST(ImageList, AHolderDestroyedFirstIsNotToldLater)
{
    auto list = std::make_unique<TImageList>(nullptr);
    auto* holder = new TImageHolder(nullptr);
    holder->SetImages(list.get());
    // A second holder shows that removing one leaves the others registered: it must still hear of
    // the list's end.
    auto* other = new TImageHolder(nullptr);
    other->SetImages(list.get());
    delete holder;
    list.reset(); // would reach the freed holder if it were still registered
    EXPECT_EQ(other->Images(), nullptr);
    delete other;
}

TEST(ImageList, AReferenceFromADefinitionEndsWithTheList)
{
    // Has to come before Load, which finds the class by the name used in the definition.
    RegisterClass(TImageHolder::StaticClass());
    // The holder comes first and names a list further down, as controls in the window do;
    // the window destroys its newest components first, so the list goes first.
    TTestForm form;
    form.Load(u"object F: TTestForm\n"
              u"  object H: TImageHolder\n    Images = IL\n  end\n"
              u"  object IL: TImageList\n    Pictures = (\n      ':/pictures/clear.xpm')\n  end\n"
              u"end\n");
    auto* holder = form.Find<TImageHolder>("H");
    auto* list = form.Find<TImageList>("IL");
    ASSERT_TRUE(holder && list);
    // When H was read IL did not exist yet, so the reference must have been filled in once the
    // list was there.
    EXPECT_EQ(holder->Images(), list);
    delete list;
    EXPECT_EQ(holder->Images(), nullptr);
}

TEST(ImageList, AWindowDestroysItsListsBeforeTheHoldersThatNameThem)
{
    RegisterClass(TImageHolder::StaticClass());
    auto form = std::make_unique<TTestForm>();
    form->Load(u"object F: TTestForm\n"
               u"  object H: TImageHolder\n    Images = IL\n  end\n"
               u"  object IL: TImageList\n  end\n"
               u"end\n");
    // Had the holder not heard of the list's end, its destructor would reach a destroyed list.
    TImageHolder::Released = 0;
    form.reset();
    // The holder is gone along with the form, so this counter is what remains to show that it
    // heard. A holder destroyed first would have left it at 0.
    EXPECT_EQ(TImageHolder::Released, 1);
}
