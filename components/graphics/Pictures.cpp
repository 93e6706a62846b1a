#include "Pictures.h"

#include <QFile>
#include <QResource>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr int MaxSide = 1024;
constexpr int MaxColours = 65536;
// Codes are packed into 32 bits for lookup.
constexpr int MaxCharsPerPixel = 4;

/// The quoted strings of an XPM text, one after the other, comments skipped; read in
/// place, so nothing is copied.
class TQuotedStrings {
public:
    explicit TQuotedStrings(QByteArrayView text)
        : m_text(text)
    {
    }

    /// The next string, or nothing when the text has no further whole one.
    std::optional<QByteArrayView> Next()
    {
        const qsizetype n = m_text.size();
        for (qsizetype i = m_pos; i < n; ++i) {
            if (m_text[i] == '/' && i + 1 < n && m_text[i + 1] == '*') {
                const qsizetype end = m_text.indexOf(QByteArrayView("*/"), i + 2);
                if (end < 0)
                    break;
                i = end + 1;
            } else if (m_text[i] == '"') {
                const qsizetype end = m_text.indexOf('"', i + 1);
                if (end < 0)
                    break;
                m_pos = end + 1;
                return m_text.sliced(i + 1, end - i - 1);
            }
        }
        m_pos = n;
        return std::nullopt;
    }

private:
    QByteArrayView m_text;
    qsizetype m_pos = 0;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView SkipBlanks(QByteArrayView s)
{
    while (!s.isEmpty() && IsBlank(s.front()))
        s = s.sliced(1);
    return s;
}

/// The next whitespace-separated word of `s`, taken off its front.
QByteArrayView TakeWord(QByteArrayView& s)
{
    s = SkipBlanks(s);
    qsizetype n = 0;
    while (n < s.size() && !IsBlank(s[n]))
        ++n;
    const QByteArrayView word = s.first(n);
    s = s.sliced(n);
    return word;
}

/// A decimal number of at most seven digits, so that it cannot overflow.
std::optional<int> Number(QByteArrayView word)
{
    if (word.isEmpty() || word.size() > 7)
        return std::nullopt;
    int value = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<unsigned> Hex(QByteArrayView digits)
{
    unsigned value = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = value << 4 | unsigned(d);
    }
    return value;
}

/// "#RGB", "#RRGGBB" or "#RRRRGGGGBBBB" as an opaque colour (four digits rounded to
/// the nearest eight-bit value); "None" as transparent.
std::optional<QRgb> Colour(QByteArrayView value)
{
    if (value.compare(QByteArrayView("None"), Qt::CaseInsensitive) == 0)
        return qRgba(0, 0, 0, 0);
    if (value.isEmpty() || value.front() != '#')
        return std::nullopt;
    const QByteArrayView digits = value.sliced(1);
    const qsizetype perChannel = digits.size() / 3;
    if (digits.size() % 3 != 0 || (perChannel != 1 && perChannel != 2 && perChannel != 4))
        return std::nullopt;
    std::array<unsigned, 3> channels{};
    for (int i = 0; i < 3; ++i) {
        const std::optional<unsigned> c = Hex(digits.sliced(i * perChannel, perChannel));
        if (!c)
            return std::nullopt;
        channels[size_t(i)] = perChannel == 1 ? *c * 0x11 : perChannel == 2 ? *c
                                                                            : (*c * 255 + 32767) / 65535;
    }
    return qRgb(int(channels[0]), int(channels[1]), int(channels[2]));
}

/// Codes are printable ASCII: Qt's reader gives any other byte the first colour.
bool IsCode(QByteArrayView chars)
{
    return std::all_of(chars.begin(), chars.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

std::uint32_t Code(QByteArrayView chars)
{
    std::uint32_t code = 0;
    for (char c : chars)
        code = code << 8 | std::uint8_t(c);
    return code;
}

/// Colour codes to their index in the colour table. One character per pixel, the
/// common case, is a direct table; longer codes are looked up in a sorted list.
class TCodeTable {
public:
    explicit TCodeTable(int charsPerPixel)
        : m_charsPerPixel(charsPerPixel)
    {
        m_single.fill(-1);
    }

    /// A later entry of the same code wins, as with Qt's reader.
    void Add(std::uint32_t code, int index)
    {
        if (m_charsPerPixel == 1)
            m_single[code] = index;
        else
            m_codes.emplace_back(code, index);
    }

    void Seal()
    {
        std::stable_sort(m_codes.begin(), m_codes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Of equal codes keep the last added, which stable sorting leaves last.
        auto last = std::unique(m_codes.rbegin(), m_codes.rend(), [](const auto& a, const auto& b) { return a.first == b.first; });
        m_codes.erase(m_codes.begin(), last.base());
    }

    /// The index of the code at the front of `chars`, or -1.
    int IndexOf(const char* chars) const
    {
        if (m_charsPerPixel == 1)
            return m_single[std::uint8_t(*chars)];
        const std::uint32_t code = Code(QByteArrayView(chars, m_charsPerPixel));
        const auto it = std::lower_bound(m_codes.begin(), m_codes.end(), code, [](const auto& e, std::uint32_t c) { return e.first < c; });
        return it != m_codes.end() && it->first == code ? it->second : -1;
    }

    /// The indices of the `count` codes at `chars`, written to `out`; false when one
    /// of them has no colour.
    bool Indices(const char* chars, int count, uchar* out) const
    {
        if (m_charsPerPixel == 1) {
            // The hot loop of every start: no branch a pixel, one check a row.
            int missing = 0;
            for (int x = 0; x < count; ++x) {
                const int index = m_single[std::uint8_t(chars[x])];
                missing |= index;
                out[x] = uchar(index);
            }
            return missing >= 0;
        }
        for (int x = 0; x < count; ++x, chars += m_charsPerPixel) {
            const int index = IndexOf(chars);
            if (index < 0)
                return false;
            out[x] = uchar(index);
        }
        return true;
    }

    /// The colours of the `count` codes at `chars`, taken from `table`; as Indices().
    bool Colours(const char* chars, int count, const std::vector<QRgb>& table, QRgb* out) const
    {
        for (int x = 0; x < count; ++x, chars += m_charsPerPixel) {
            const int index = IndexOf(chars);
            if (index < 0)
                return false;
            out[x] = table[size_t(index)];
        }
        return true;
    }

private:
    int m_charsPerPixel;
    std::array<int, 256> m_single;
    std::vector<std::pair<std::uint32_t, int>> m_codes;
};

/// The bytes of the resource at `path`: in place when stored uncompressed, else read
/// (and decompressed) into `buffer`.
std::optional<QByteArrayView> ResourceBytes(const QString& path, QByteArray& buffer)
{
    const QResource resource(path);
    if (!resource.isValid())
        return std::nullopt;
    // A directory has no data; QFile refuses to open it.
    if (resource.compressionAlgorithm() == QResource::NoCompression && resource.data())
        return QByteArrayView(reinterpret_cast<const char*>(resource.data()), resource.size());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    buffer = file.readAll();
    return QByteArrayView(buffer);
}

} // namespace

QImage DecodePicture(QByteArrayView text)
{
    TQuotedStrings strings(text);
    std::optional<QByteArrayView> line = strings.Next();
    if (!line)
        return {};
    // "width height colours chars-per-pixel", perhaps followed by a hot spot.
    int header[4] = {};
    for (int& value : header) {
        const std::optional<int> n = Number(TakeWord(*line));
        if (!n)
            return {};
        value = *n;
    }
    const auto [width, height, colours, charsPerPixel] = header;
    if (width <= 0 || height <= 0 || colours <= 0 || charsPerPixel <= 0 || width > MaxSide || height > MaxSide || colours > MaxColours || charsPerPixel > MaxCharsPerPixel)
        return {};

    // Each entry: the code, then "c" and its colour.
    std::vector<QRgb> table;
    table.reserve(size_t(colours));
    TCodeTable codes(charsPerPixel);
    bool transparent = false;
    for (int i = 0; i < colours; ++i) {
        line = strings.Next();
        if (!line || line->size() <= charsPerPixel || !IsBlank((*line)[charsPerPixel]) || !IsCode(line->first(charsPerPixel)))
            return {};
        QByteArrayView rest = line->sliced(charsPerPixel);
        const QByteArrayView key = TakeWord(rest);
        const QByteArrayView value = TakeWord(rest);
        const std::optional<QRgb> colour = key == "c" ? Colour(value) : std::nullopt;
        if (!colour || !SkipBlanks(rest).isEmpty())
            return {};
        transparent = transparent || qAlpha(*colour) == 0;
        codes.Add(Code(line->first(charsPerPixel)), i);
        table.push_back(*colour);
    }
    codes.Seal();

    // Up to 256 colours make an indexed picture, more a true-colour one, as Qt's
    // reader makes them, so that both draw alike.
    const bool indexed = colours <= 256;
    QImage image(width, height, indexed ? QImage::Format_Indexed8 : transparent ? QImage::Format_ARGB32
                                                                                : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    if (indexed)
        image.setColorTable(QList<QRgb>(table.begin(), table.end()));
    const qsizetype rowLength = qsizetype(width) * charsPerPixel;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        line = strings.Next();
        if (!line || line->size() != rowLength)
            return {};
        uchar* const row = bits + y * stride;
        if (!(indexed ? codes.Indices(line->data(), width, row) : codes.Colours(line->data(), width, table, reinterpret_cast<QRgb*>(row))))
            return {};
    }
    return image;
}

QImage ReadPicture(const QString& path)
{
    if (!path.startsWith(QLatin1StringView(":/")))
        return {};
    QByteArray buffer;
    const std::optional<QByteArrayView> bytes = ResourceBytes(path, buffer);
    return bytes ? DecodePicture(*bytes) : QImage();
}

QImage ReadDoubleSizePicture(const QString& path, const QImage& single)
{
    if (single.isNull() || !path.endsWith(QLatin1StringView(".xpm")))
        return {};
    QString partnerPath = path;
    partnerPath.insert(path.size() - 4, QLatin1StringView("@2x"));
    QImage partner = ReadPicture(partnerPath);
    if (partner.size() != single.size() * 2)
        return {};
    partner.setDevicePixelRatio(2);
    return partner;
}

QImage PictureForRatio(const QImage& single, const QImage& doubleSize, qreal ratio)
{
    if (ratio <= 1 || doubleSize.isNull())
        return single;
    if (qFuzzyCompare(ratio, 2))
        return doubleSize;
    const QSize pixels(std::max(1, int(std::lround(single.width() * ratio))), std::max(1, int(std::lround(single.height() * ratio))));
    // Averaged with premultiplied alpha, so that masked pixels lend no colour to the edge.
    QImage scaled = doubleSize.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                        .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}
