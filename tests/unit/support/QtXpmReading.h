#pragma once

// Qt's own reader of XPM arrays, as the reference our picture decoder must agree with.

#include <QByteArray>
#include <QImage>

#include <vector>

/// The picture Qt makes of the quoted strings of `text` (comments skipped). Qt trusts
/// the header's counts: hand it only texts that hold as many strings as they claim.
inline QImage QtXpmReading(const QByteArray& text)
{
    std::vector<QByteArray> strings;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (QByteArrayView(text).sliced(i).startsWith("/*")) {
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
    std::vector<const char*> lines;
    for (const QByteArray& s : strings)
        lines.push_back(s.constData());
    lines.push_back(nullptr);
    return QImage(lines.data());
}

/// Whether two pictures are the same in size, format, colour table and every pixel.
inline bool SamePicture(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format() || a.colorTable() != b.colorTable())
        return false;
    const qsizetype rowBytes = (qsizetype(a.width()) * a.depth() + 7) / 8;
    for (int y = 0; y < a.height(); ++y)
        if (QByteArrayView(a.constScanLine(y), rowBytes) != QByteArrayView(b.constScanLine(y), rowBytes))
            return false;
    return true;
}
