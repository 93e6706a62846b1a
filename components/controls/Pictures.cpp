/*
 * Turns XPM text from the program's resources into images. ReadPicture extracts the quoted
 * strings, checks the header against them and passes them to Qt; ReadDoubleSizePicture reuses it
 * for the partner file. Failures come back as null images.
 */
#include "Pictures.h"

#include <QFile>

#include <cstdio>
#include <vector>

namespace {

/// The quoted strings of an XPM text, in order; comments skipped.
std::vector<QByteArray> QuotedStrings(const QByteArray& text)
{
    std::vector<QByteArray> strings;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] == '/' && i + 1 < n && text[i + 1] == '*') {
            const qsizetype end = text.indexOf("*/", i + 2);
            if (end < 0)
                break;
            i = end + 1;
        } else if (text[i] == '"') {
            const qsizetype end = text.indexOf('"', i + 1);
            if (end < 0)
                break;
            strings.push_back(text.mid(i + 1, end - i - 1));
            i = end;
        }
    }
    return strings;
}

} // namespace

QImage ReadPicture(const QString& path)
{
    if (!path.startsWith(QLatin1StringView(":/")))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::vector<QByteArray> strings = QuotedStrings(file.readAll());
    // Qt's reader of XPM arrays trusts the header's counts: check them against the
    // strings there are, so that it never reads past the array.
    int width = 0, height = 0, colours = 0, charsPerPixel = 0;
    if (strings.empty() || std::sscanf(strings[0].constData(), "%d %d %d %d", &width, &height, &colours, &charsPerPixel) != 4)
        return {};
    // A header of "16 16 4 1" needs 1 + 4 + 16 = 21 strings; extra ones are tolerated.
    if (width <= 0 || height <= 0 || colours <= 0 || charsPerPixel <= 0 || width > 1024 || height > 1024
        || colours > 65536 || qsizetype(strings.size()) < 1 + qsizetype(colours) + height)
        return {};
    std::vector<const char*> lines;
    lines.reserve(strings.size());
    // These pointers borrow from strings, which must stay unchanged until the image is built.
    for (const QByteArray& s : strings)
        lines.push_back(s.constData());
    return QImage(lines.data());
}

QImage ReadDoubleSizePicture(const QString& path, const QImage& single)
{
    if (single.isNull() || !path.endsWith(QLatin1StringView(".xpm")))
        return {};
    QString partnerPath = path;
    partnerPath.insert(path.size() - 4, QLatin1StringView("@2x"));
    QImage partner = ReadPicture(partnerPath);
    // A 16 by 16 single needs a 32 by 32 partner. A missing partner has an empty size and fails
    // here too.
    if (partner.size() != single.size() * 2)
        return {};
    partner.setDevicePixelRatio(2);
    return partner;
}
