/*
 * Keeps a list of equally sized pictures and draws them through an on-or-off mask. SetPictures
 * stores the pictures as read and leaves the masking until one is wanted, while Add masks its
 * picture at once. Draw asks Image for the picture that suits the surface's pixel ratio, and Image
 * works from the masked picture, its double-size partner or a scaled copy of that partner, making
 * each on first use and keeping it. The vectors behind this share one index, so whatever adds or
 * replaces pictures must keep them equally long. Setting a different size empties the list, so the
 * size has to be set before the pictures.
 */
#include "TImageList.h"
#include "core/Published.h"
#include "graphics/Pictures.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <utility>

const TEnumInfo& TEnumTraits<TDrawingStyle>::Info()
{
    static const TEnumInfo info{"TDrawingStyle", {{dsFocus, "dsFocus"}, {dsSelected, "dsSelected"}, {dsNormal, "dsNormal"}, {dsTransparent, "dsTransparent"}}};
    return info;
}

const TEnumInfo& TEnumTraits<TImageType>::Info()
{
    static const TEnumInfo info{"TImageType", {{itImage, "itImage"}, {itMask, "itMask"}}};
    return info;
}

const TClassInfo& TImageList::StaticClass()
{
    // Height before Width, as definitions spell them; both before Pictures, since a
    // new size empties the list.
    static const TClassInfo info = TClassBuilder<TImageList>("TImageList", &TComponent::StaticClass())
                                       .Prop("Height", &TImageList::Height, &TImageList::SetHeight)
                                       .Prop("Width", &TImageList::Width, &TImageList::SetWidth)
                                       .Prop("Masked", &TImageList::Masked, &TImageList::SetMasked)
                                       .Prop("BkColor", &TImageList::BkColor, &TImageList::SetBkColor)
                                       .Prop("BlendColor", &TImageList::BlendColor, &TImageList::SetBlendColor)
                                       .Prop("DrawingStyle", &TImageList::DrawingStyle, &TImageList::SetDrawingStyle)
                                       .Prop("ImageType", &TImageList::ImageType, &TImageList::SetImageType)
                                       .Prop("ShareImages", &TImageList::ShareImages, &TImageList::SetShareImages)
                                       .Prop("AllocBy", &TImageList::AllocBy, &TImageList::SetAllocBy)
                                       .Prop("Pictures", &TImageList::Pictures, &TImageList::SetPictures)
                                       .Creatable()
                                       .Build();
    return info;
}

TImageList::TImageList(TComponent* owner)
    : TComponent(owner)
{
}

void TImageList::SetWidth(int v)
{
    SetSize(v, m_height);
}

void TImageList::SetHeight(int v)
{
    SetSize(m_width, v);
}

// SetWidth and SetHeight both come here with the other dimension unchanged, so going from 16 x 16
// to 24 x 24 takes two steps, through 16 x 24 or 24 x 16, and each step empties the list.
void TImageList::SetSize(int width, int height)
{
    // Checked before anything changes: a refused size leaves both the old size and the pictures in
    // place.
    if (width < 1 || height < 1 || height > 32768)
        throw EInvalidOperation(QStringLiteral("Invalid image size"));
    // Writing the current size again must not reach Clear, or it would throw the pictures away.
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    Clear();
}

void TImageList::Draw(QPainter& painter, int x, int y, int index) const
{
    if (index < 0 || index >= Count())
        return;
    painter.save();
    // The alpha is 0 or 255, so plain source-over is exactly a masked copy.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // A painter that is not active has no device; the ratio then counts as 1, which selects the
    // ordinary picture.
    const QPaintDevice* device = painter.device();
    painter.drawImage(QPoint(x, y), Image(index, device ? device->devicePixelRatioF() : 1.0));
    painter.restore();
}

namespace {

/// `picture` with every pixel either opaque or fully transparent.
QRgb OpaqueOrClear(QRgb p)
{
    // The threshold is 128: a pixel of alpha 127 becomes transparent black, one of alpha 128 keeps
    // its colour at alpha 255. Clearing the colour too is what makes the result valid as
    // premultiplied data.
    return qAlpha(p) < 128 ? qRgba(0, 0, 0, 0) : qRgba(qRed(p), qGreen(p), qBlue(p), 255);
}

// Works on a copy, so the caller's picture is unchanged. Indexed pictures go through a table of
// masked colours, any other format pixel by pixel.
QImage OpaqueOrClear(const QImage& picture)
{
    // An alpha of 0 or 255 reads the same premultiplied or not, so once every pixel
    // has one of them the pixels are already premultiplied.
    const int width = picture.width();
    const int height = picture.height();
    QImage image;
    if (picture.format() == QImage::Format_Indexed8) {
        // As the pictures read are: their few colours are masked, not each pixel.
        std::array<QRgb, 256> table{}; // an index past the picture's colours is masked
        const QList<QRgb> colours = picture.colorTable();
        for (qsizetype i = 0; i < std::min<qsizetype>(colours.size(), 256); ++i)
            table[size_t(i)] = OpaqueOrClear(colours[i]);
        image = QImage(picture.size(), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return image;
        uchar* const bits = image.bits();
        const qsizetype stride = image.bytesPerLine();
        for (int y = 0; y < height; ++y) {
            const uchar* from = picture.constScanLine(y);
            auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
            for (int x = 0; x < width; ++x)
                line[x] = table[from[x]];
        }
    } else {
        // Converted to the plain format, not the premultiplied one, so that a half-transparent
        // pixel has its full colour back before its alpha is raised to 255; premultiplied values
        // would come out too dark.
        image = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < height && !image.isNull(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = OpaqueOrClear(line[x]);
        }
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    }
    // An image made from a size alone starts at ratio 1. Without this a double-size partner would
    // be drawn at twice its logical size.
    image.setDevicePixelRatio(picture.devicePixelRatio());
    return image;
}

} // namespace

const QImage& TImageList::MaskedImage(int index) const
{
    // A null entry means not masked yet. The picture as read is moved out of m_unmasked while
    // masking, so the two are not both kept afterwards.
    QImage& image = m_images[size_t(index)];
    if (image.isNull())
        image = OpaqueOrClear(std::exchange(m_unmasked[size_t(index)], QImage()));
    return image;
}

QImage TImageList::Image(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return MaskedImage(index);
}

QImage TImageList::Image(int index, qreal devicePixelRatio) const
{
    if (index < 0 || index >= Count())
        return {};
    if (devicePixelRatio > 1) {
        // Read when first wanted: most screens never ask for it.
        std::optional<QImage>& partner = m_doubleImages[size_t(index)];
        if (!partner) {
            // Names cover only the pictures set by SetPictures; those appended by Add come after
            // them. With three names and one added picture, index 3 has no name and so no partner.
            // A null result is stored as well, so a missing partner is looked up just once.
            const QImage read = index < m_pictureNames.size() ? ReadDoubleSizePicture(m_pictureNames[index], MaskedImage(index)) : QImage();
            partner = read.isNull() ? read : OpaqueOrClear(read);
        }
        if (!partner->isNull() && !qFuzzyCompare(devicePixelRatio, 2)) {
            // Between the sizes the partner is scaled down smoothly, once per ratio.
            if (devicePixelRatio != m_scaledRatio) {
                // Copies are kept for one ratio at a time: a change from 1.5 to 1.25 drops all
                // those made for 1.5. The assignment also brings the vector to the list's present
                // length, which the indexing below relies on.
                m_scaledImages.assign(m_images.size(), QImage());
                m_scaledRatio = devicePixelRatio;
            }
            QImage& scaled = m_scaledImages[size_t(index)];
            if (scaled.isNull())
                scaled = PictureForRatio(MaskedImage(index), *partner, devicePixelRatio);
            return scaled;
        }
        if (!partner->isNull())
            return *partner;
    }
    // Reached at ratios up to 1, and at higher ones when the picture has no partner.
    return MaskedImage(index);
}

int TImageList::Add(const QImage& picture)
{
    if (picture.width() != m_width || picture.height() != m_height)
        throw EInvalidOperation(QStringLiteral("A %1 x %2 picture does not fit a list of %3 x %4")
                                    .arg(picture.width())
                                    .arg(picture.height())
                                    .arg(m_width)
                                    .arg(m_height));
    // Already masked, so its place in m_unmasked stays null and only keeps the indexes in step.
    m_images.push_back(OpaqueOrClear(picture));
    m_unmasked.emplace_back();
    m_doubleImages.emplace_back();
    // No ratio above 1 equals 0, so the next scaled request rebuilds m_scaledImages with room for
    // the new picture.
    m_scaledRatio = 0;
    return Count() - 1;
}

void TImageList::Clear()
{
    m_images.clear();
    m_unmasked.clear();
    m_doubleImages.clear();
    m_scaledRatio = 0;
    // The names must go with the pictures: a picture added next at index 0 would otherwise be
    // given the partner of the old first name.
    m_pictureNames.clear();
}

void TImageList::SetPictures(const QStringList& names)
{
    // Read them all first, so that a bad name leaves the list as it was.
    std::vector<QImage> images;
    for (const QString& name : names) {
        const QImage picture = ReadPicture(name);
        if (picture.isNull())
            throw EResNotFound(QStringLiteral("Picture %1 not found").arg(name));
        if (picture.width() != m_width || picture.height() != m_height)
            throw EInvalidOperation(QStringLiteral("Picture %1 is %2 x %3, not %4 x %5")
                                        .arg(name)
                                        .arg(picture.width())
                                        .arg(picture.height())
                                        .arg(m_width)
                                        .arg(m_height));
        images.push_back(picture);
    }
    // Masked when first drawn: most of a window's pictures are on pages not shown.
    m_unmasked = std::move(images);
    // Count() reads the length of this vector, so it gets a null entry for each picture before any
    // is masked.
    m_images.assign(m_unmasked.size(), QImage());
    m_doubleImages.assign(m_images.size(), std::nullopt);
    m_scaledRatio = 0;
    m_pictureNames = names;
}
