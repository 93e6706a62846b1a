#pragma once

#include "core/TColor.h"
#include "core/TComponent.h"

#include <QImage>

#include <optional>
#include <vector>

class QPainter;

enum TDrawingStyle { dsFocus,
                     dsSelected,
                     dsNormal,
                     dsTransparent };
enum TImageType { itImage,
                  itMask };

template <>
struct TEnumTraits<TDrawingStyle> {
    static const TEnumInfo& Info();
};
template <>
struct TEnumTraits<TImageType> {
    static const TEnumInfo& Info();
};

/// Small pictures of one size, addressed by a zero-based index, each drawn
/// transparently through a one-bit mask.
///
/// Controls name a list and an index. A control that keeps a pointer to a list calls
/// `FreeNotification(list)` and clears the pointer in `Notification` when the list
/// goes; compare the pointer there, since the list is no longer a TImageList then.
class TImageList : public TComponent {
    T_CLASS
public:
    explicit TImageList(TComponent* owner);

    /// Size of every picture. Writing a different size empties the list. A size below 1,
    /// or a height above 32768, throws EInvalidOperation "Invalid image size".
    int Width() const { return m_width; }
    void SetWidth(int v);
    int Height() const { return m_height; }
    void SetHeight(int v);

    int Count() const { return int(m_images.size()); }

    /// Draws picture `index` with its top-left corner at (x, y), at its own size; the
    /// masked pixels leave the surface unchanged. An index outside the list (-1 in
    /// particular) draws nothing. On a surface of device pixel ratio above 1 the
    /// picture's double-size partner is drawn, where it has one.
    void Draw(QPainter& painter, int x, int y, int index) const;
    /// Picture `index` with its mask as alpha (0 or 255), or a null image outside the list.
    QImage Image(int index) const;
    /// The picture to draw `index` with on a surface of `devicePixelRatio`: above 1 its
    /// double-size partner (device pixel ratio 2, the same logical size) where it has
    /// one, smoothly scaled to the surface's pixels at other ratios; else Image(index).
    QImage Image(int index, qreal devicePixelRatio) const;

    /// Appends `picture`, which must be Width × Height; its pixels with alpha below 128
    /// become masked. Returns the new index. Throws EInvalidOperation for another size.
    int Add(const QImage& picture);
    void Clear();

    /// The pictures by their paths in the program's resources (":/pictures/house.xpm");
    /// writing replaces the list's contents, or throws and leaves them when a picture
    /// is missing or of another size. Pictures added with `Add` have no path here.
    /// A picture's double-size partner is read with it where there is one.
    const QStringList& Pictures() const { return m_pictureNames; }
    void SetPictures(const QStringList& names);

    // Stored as the definition gives them. Drawing always goes through the mask;
    // the window's lists keep these at their defaults.
    bool Masked() const { return m_masked; }
    void SetMasked(bool v) { m_masked = v; }
    TColor BkColor() const { return m_bkColor; }
    void SetBkColor(TColor v) { m_bkColor = v; }
    TColor BlendColor() const { return m_blendColor; }
    void SetBlendColor(TColor v) { m_blendColor = v; }
    TDrawingStyle DrawingStyle() const { return m_drawingStyle; }
    void SetDrawingStyle(TDrawingStyle v) { m_drawingStyle = v; }
    TImageType ImageType() const { return m_imageType; }
    void SetImageType(TImageType v) { m_imageType = v; }
    bool ShareImages() const { return m_shareImages; }
    void SetShareImages(bool v) { m_shareImages = v; }
    int AllocBy() const { return m_allocBy; }
    void SetAllocBy(int v) { m_allocBy = v; }

private:
    void SetSize(int width, int height);

    int m_width = 16;
    int m_height = 16;
    /// Picture `index` masked, made from its picture as read when first wanted.
    const QImage& MaskedImage(int index) const;

    /// The pictures masked, each null until first wanted, while the picture as read
    /// waits in m_unmasked.
    mutable std::vector<QImage> m_images;
    mutable std::vector<QImage> m_unmasked;
    /// Parallel to m_images: the double-size partner once read (null where there is
    /// none), nothing before it is first wanted.
    mutable std::vector<std::optional<QImage>> m_doubleImages;
    /// The partners scaled for the ratio last asked for other than 1 and 2; made as wanted.
    mutable std::vector<QImage> m_scaledImages;
    mutable qreal m_scaledRatio = 0;
    QStringList m_pictureNames;
    bool m_masked = true;
    TColor m_bkColor = clNone;
    TColor m_blendColor = clNone;
    TDrawingStyle m_drawingStyle = dsNormal;
    TImageType m_imageType = itImage;
    bool m_shareImages = false;
    int m_allocBy = 4;
};
