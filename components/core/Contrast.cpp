#include "Contrast.h"

#include <QFont>
#include <algorithm>
#include <cmath>

namespace {

/// x^2.4 for x in [0, 1]: x^2 times the fifth root of x^2, found by Newton's method from
/// above. Computed here rather than by std::pow, whose library pages are otherwise
/// never touched at start-up and would stay resident for these few colours.
double PowTwoPointFour(double x)
{
    const double square = x * x;
    if (square <= 0)
        return 0;
    // x^0.4 lies below this line on [0, 1], so each step decreases towards the root.
    double root = 0.6 + 0.4 * x;
    for (int i = 0; i < 64; ++i) {
        const double r2 = root * root;
        const double next = 0.8 * root + square / (5 * r2 * r2);
        if (next >= root)
            break;
        root = next;
    }
    return square * root;
}

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : PowTwoPointFour((channel + 0.055) / 1.055);
}

} // namespace

double RelativeLuminance(const QColor& c)
{
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

namespace {

double WorstRatio(const QColor& text, std::initializer_list<QColor> backgrounds)
{
    double worst = 21;
    for (const QColor& b : backgrounds)
        worst = std::min(worst, ContrastRatio(text, b));
    return worst;
}

QColor Mix(const QColor& from, const QColor& to, double t)
{
    auto channel = [t](double a, double b) { return a + (b - a) * t; };
    return QColor::fromRgbF(float(channel(from.redF(), to.redF())), float(channel(from.greenF(), to.greenF())),
                            float(channel(from.blueF(), to.blueF())));
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double NeededContrast(const QFont& font)
{
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    const bool large = points >= (font.bold() ? 14 : 18);
    return large ? 3.0 : 4.5;
}

QColor ReadableText(const QColor& text, std::initializer_list<QColor> backgrounds, double needed, TTextColour kind)
{
    if (backgrounds.size() == 0 || WorstRatio(text, backgrounds) >= needed)
        return text;
    // Light or dark: by what black does against the darkest of them and white against
    // the lightest.
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor pole = WorstRatio(black, backgrounds) >= WorstRatio(white, backgrounds) ? black : white;
    if (kind == TTextColour::System)
        return pole;
    if (pole == black)
        return text; // a light background: the colour stands where it was chosen to
    // The least step towards white that reads.
    double lo = 0;
    double hi = 1;
    for (int i = 0; i < 16; ++i) {
        const double mid = (lo + hi) / 2;
        (WorstRatio(Mix(text, white, mid), backgrounds) >= needed ? hi : lo) = mid;
    }
    return Mix(text, white, hi);
}

QColor ReadableText(TColor text, std::initializer_list<QColor> backgrounds, const QFont& font)
{
    return ReadableText(ToQColor(text), backgrounds, NeededContrast(font), IsSystemColor(text) ? TTextColour::System : TTextColour::Fixed);
}
