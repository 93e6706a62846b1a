#pragma once

#include "TCustomHint.h"

#include <QFont>

/// A hint shown as a balloon: the image in a column at the left, the title in bold
/// over the description in the tooltip font, and (style `bhsBalloon`) a stem in a
/// 10-pixel strip pointing at the pointer.
class TBalloonHint : public TCustomHint {
    T_CLASS
public:
    explicit TBalloonHint(TComponent* owner);

    static constexpr int StemStrip = 10;
    static constexpr int Margin = 6;

    /// The parts of a balloon of the present content, without the stem strip: image
    /// column, title and description rectangles (empty when absent), from (0, 0).
    struct TLayout {
        QSize Body;
        QRect Image;
        QRect Title;
        QRect Description;
    };
    TLayout Layout() const;

    QSize HintSize() const override;
    void PaintHint(QPainter& painter, const QRect& rect, const THintPlace& place) const override;
    QPainterPath HintShape(const QRect& rect, const THintPlace& place) const override;

    static QFont TitleFont();
    static QFont DescriptionFont();

private:
    /// The balloon's body within the window: below the stem strip when the stem points up.
    QRect BodyRect(const QRect& rect, const THintPlace& place) const;
    /// The image of the present hint, or -1 when `Images` has none at that index.
    int ShownImage() const;
};
