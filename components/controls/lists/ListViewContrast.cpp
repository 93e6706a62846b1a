#include "ListViewContrast.h"
#include "core/Contrast.h"

#include <algorithm>

namespace ListViewContrast {

double Luminance(const QColor& c)
{
    return RelativeLuminance(c);
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Readable(const QColor& wanted, const QColor& background, QColor text)
{
    if (Contrast(text, background) < ReadableContrast)
        text = Contrast(Qt::black, background) > Contrast(Qt::white, background) ? QColor(Qt::black) : QColor(Qt::white);
    if (Contrast(wanted, background) >= ReadableContrast)
        return wanted;
    for (int tenth = 1; tenth <= 10; ++tenth) {
        const double t = tenth / 10.0;
        const QColor c = QColor::fromRgbF(float(wanted.redF() + (text.redF() - wanted.redF()) * t),
                                          float(wanted.greenF() + (text.greenF() - wanted.greenF()) * t),
                                          float(wanted.blueF() + (text.blueF() - wanted.blueF()) * t));
        if (Contrast(c, background) >= ReadableContrast)
            return c;
    }
    return text;
}

} // namespace ListViewContrast
