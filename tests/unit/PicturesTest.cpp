// The program's own XPM decoder: every picture it carries reads exactly as Qt's
// reader reads it, and texts that are no whole picture are refused, never half read.

#include "QtXpmReading.h"

#include "graphics/Pictures.h"

#include <QDirIterator>
#include <QFile>
#include <QResource>

#include <gtest/gtest.h>

namespace {

QByteArray ResourceText(const QString& path)
{
    // QFile hands back the unpacked bytes even of a compressed resource, so this text is the same
    // however the resource is stored. A path that cannot be opened gives an empty text and no
    // failure here.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A picture of `count` colours coded in two characters, one of them transparent,
/// every colour used.
QByteArray ManyColours(int count)
{
    const int width = 20;
    // Rounds up so that every colour finds a pixel: 300 colours at 20 a row need (300 + 19) / 20 =
    // 15 rows, and 301 would need 16.
    const int height = (count + width - 1) / width;
    QByteArray text = QByteArray::number(width) + ' ' + QByteArray::number(height) + ' ' + QByteArray::number(count) + " 2\n";
    // The second character runs through the 40 from '0' to 'W', then the first moves on: 0 is
    // "A0", 45 is "B5", 299 is "HC". Neither range reaches a quote or a backslash at these counts,
    // so a code cannot end its string early.
    auto code = [](int i) { return QByteArray(1, char('A' + i / 40)) + char('0' + i % 40); };
    // The counts end in a newline, which must go before the closing quote is put on. Code 0 is the
    // transparent one, and a case below replaces exactly this "c None" to get a picture without
    // transparency.
    text = '"' + text.trimmed() + "\"\n\"" + code(0) + " c None\"\n";
    // Hex drops leading zeros, so the number is padded to six digits: i = 1 gives 701fe and is
    // written #0701fe. Colours repeat after 256 steps, 257 looking like 1, but their codes stay
    // different.
    for (int i = 1; i < count; ++i)
        text += '"' + code(i) + " c #" + QByteArray::number(0x10000 * (i * 7 % 256) + 0x100 * (i % 256) + (255 - i % 256), 16).rightJustified(6, '0') + "\"\n";
    for (int y = 0; y < height; ++y) {
        text += '"';
        // The remainder fills up the last row when the count is no multiple of the width, starting
        // again from code 0. With 300 colours each code is used exactly once.
        for (int x = 0; x < width; ++x)
            text += code((y * width + x) % count);
        text += "\"\n";
    }
    return text;
}

/// A one-colour picture of `width` × `height`.
QByteArray Solid(int width, int height)
{
    // The strings are parted by spaces alone, without the commas or line breaks of a usual XPM
    // file. The sizes are not checked, so a picture beyond the limit can be made as well.
    QByteArray text = '"' + QByteArray::number(width) + ' ' + QByteArray::number(height) + " 1 1\" \"k c #102030\"";
    for (int y = 0; y < height; ++y)
        text += " \"" + QByteArray(width, 'k') + '"';
    return text;
}

} // namespace

TEST(Pictures, EveryPictureOfTheProgramReadsAsQtsReaderReadsIt)
{
    int count = 0;
    // The iterator lists this one directory without going into subdirectories.
    for (QDirIterator it(QStringLiteral(":/pictures")); it.hasNext(); ++count) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(QResource(path).compressionAlgorithm(), QResource::NoCompression) << "read in place, not decompressed";
        const QImage expected = QtXpmReading(ResourceText(path));
        // A picture that Qt cannot read ends the test here, so two null images cannot pass for a
        // match.
        ASSERT_FALSE(expected.isNull());
        EXPECT_TRUE(SamePicture(ReadPicture(path), expected));
    }
    // The exact count keeps the loop from passing on an empty or half-filled directory. It has to
    // change whenever a picture is added or removed.
    EXPECT_EQ(count, 26);
}

TEST(Pictures, ACompressedResourceReadsAsAnUncompressedOne)
{
    const QString path = QStringLiteral(":/testdata/squares.xpm");
    // If the resource were stored uncompressed, the test would only repeat the one above, so it
    // stops instead.
    ASSERT_NE(QResource(path).compressionAlgorithm(), QResource::NoCompression) << "the case needs a compressed resource";
    const QImage expected = QtXpmReading(ResourceText(path));
    ASSERT_FALSE(expected.isNull());
    EXPECT_TRUE(SamePicture(ReadPicture(path), expected));
}

TEST(Pictures, TheFormsOfXpmTextWeAcceptReadAsQtsReaderReadsThem)
{
    // No expected pixels are written down: Qt's reader makes them from the same text.
    // ManyColours(300) goes past the 256 entries of an eight-bit index, and Solid(1024, 1024) is
    // the counterpart of the two sizes refused in the next test.
    const struct {
        const char* Name;
        QByteArray Text;
    } cases[] = {
        {"three-digit colours", R"("2 1 2 1" "a c #F0A" "b c #1e3" "ab")"},
        {"twelve-digit colours, rounded to eight bits", R"("3 1 3 1" "a c #FFFF80807F7F" "b c #00800081017F" "c c #fefe0101ABCD" "abc")"},
        {"a hot spot after the counts", R"("2 1 2 1 0 0" "a c None" "b c #000000" "ab")"},
        {"comments, tabs and strings after the rows", "/* XPM */ \"2 2\t1 1\" /* \"x c #FFFFFF\" */ \"a\tc\tnone \" \"aa\" \"aa\" \"XPMEXT\""},
        {"no transparency", R"("1 2 2 1" "a c #102030" "b c #FFFFFF" "a" "b")"},
        {"a code given twice: the later one counts", R"("2 1 3 1" "a c #FF0000" "b c None" "a c #00FF00" "ab")"},
        {"the largest picture", Solid(1024, 1024)},
        {"two characters a pixel", R"("2 2 3 2" ".. c None" ".a c #102030" "a. c #405060" "..a." ".aa.")"},
        {"more colours than an index holds, one transparent", ManyColours(300)},
        {"more colours than an index holds, none transparent", ManyColours(300).replace("c None", "c #ABCDEF")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage expected = QtXpmReading(c.Text);
        ASSERT_FALSE(expected.isNull());
        EXPECT_TRUE(SamePicture(DecodePicture(c.Text), expected));
    }
}

TEST(Pictures, TextsThatAreNoWholePictureAreRefused)
{
    // Most cases are a tiny valid picture with a single thing wrong, so that no other rule can be
    // what refuses it. The two with \x escapes cannot be raw strings, and the space after the
    // escape keeps the c from being read as another hex digit.
    const struct {
        const char* Name;
        QByteArray Text;
    } cases[] = {
        {"nothing", ""},
        {"a truncated picture", R"("2 2 2 1" "  c None" "k c #000000" "k ")"},
        {"a row within a comment", R"("2 2 2 1" "  c None" "k c #000000" "k " /* " k" */)"},
        {"an unterminated row", R"("2 2 2 1" "  c None" "k c #000000" "k " " k)"},
        {"a short row", R"("2 2 2 1" "  c None" "k c #000000" "k " "k")"},
        {"a long row", R"("2 2 2 1" "  c None" "k c #000000" "k " " k ")"},
        {"a short colour table", R"("2 2 3 1" "  c None" "k c #000000" "k " " k")"},
        {"a code without its colour", R"("2 1 2 1" "  c None" "k" "k ")"},
        {"bad hex", R"("2 1 2 1" "  c None" "k c #00000G" "k ")"},
        {"hex of the wrong length", R"("2 1 2 1" "  c None" "k c #00000" "k ")"},
        {"a colour by name", R"("2 1 2 1" "  c None" "k c black" "k ")"},
        {"another key than c", R"("2 1 2 1" "  c None" "k m #000000" "k ")"},
        {"two keys", R"("2 1 2 1" "  c None" "k c #000000 m black" "k ")"},
        {"an unknown pixel code", R"("2 1 2 1" "  c None" "k c #000000" "x ")"},
        {"a code beyond ASCII", "\"1 1 2 1\" \"k c #000000\" \"\xF9 c #FF0000\" \"\xF9\""},
        {"a code of a control character", "\"1 1 2 1\" \"k c #000000\" \"\x01 c #FF0000\" \"\x01\""},
        {"a header of three numbers", R"("2 1 2" "  c None" "k c #000000" "k ")"},
        {"a header with a sign", R"("+2 1 2 1" "  c None" "k c #000000" "k ")"},
        {"a zero width", R"("0 1 2 1" "  c None" "k c #000000" "")"},
        {"too wide", Solid(1025, 1)},
        {"too high", Solid(1, 1025)},
        {"a number beyond any integer", R"("99999999999 1 1 1" "k c #000000" "k")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A null image is how the decoder says no; a picture filled up to the faulty place would
        // fail here.
        EXPECT_TRUE(DecodePicture(c.Text).isNull());
    }
}
