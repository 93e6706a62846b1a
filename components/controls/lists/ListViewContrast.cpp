/*
 * Picks a text colour that reads on a given background, staying as near to the wanted one as steps
 * of a tenth allow.
 */
#include "ListViewContrast.h"
#include "core/Contrast.h"

namespace ListViewContrast {

QColor Readable(const QColor& wanted, const QColor& background, QColor text)
{
    // The target is settled first, because the blend below must end in a colour that reads.
    if (ContrastRatio(text, background) < ReadableContrast)
        text = ContrastRatio(Qt::black, background) > ContrastRatio(Qt::white, background) ? QColor(Qt::black) : QColor(Qt::white);
    if (ContrastRatio(wanted, background) >= ReadableContrast)
        return wanted;
    // The first passing step wins; at tenth 10 the blend has reached `text` itself.
    for (int tenth = 1; tenth <= 10; ++tenth) {
        const double t = tenth / 10.0;
        const QColor c = QColor::fromRgbF(float(wanted.redF() + (text.redF() - wanted.redF()) * t),
                                          float(wanted.greenF() + (text.greenF() - wanted.greenF()) * t),
                                          float(wanted.blueF() + (text.blueF() - wanted.blueF()) * t));
        if (ContrastRatio(c, background) >= ReadableContrast)
            return c;
    }
    return text;
}

} // namespace ListViewContrast
