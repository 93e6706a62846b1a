#include "FormScaling.h"
#include "core/TWinControl.h"

#include <QFontMetrics>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

double TFormScaling::ScaleFactor(int storedPpi, int storedTextHeight, int ppi, int textHeight)
{
    if (storedPpi == ppi || storedTextHeight <= 0 || textHeight <= 0)
        return 1.0;
    return double(textHeight) / storedTextHeight;
}

void TFormScaling::ScaleToScreen(TWinControl& window, int storedPpi, int storedTextHeight, int ppi)
{
    if (ppi == storedPpi || storedPpi <= 0 || storedTextHeight <= 0)
        return;
    // The font keeps its point size; its height is counted in pixels, so it grows
    // with the resolution, and the text measured in it then gives the factor.
    TFont* font = window.Font();
    // The stored text height is the definition's face's; a stand-in face measures
    // otherwise, so its own height at the stored size is the base of the factor.
    const int storedHeight = QFontMetrics(font->ToQFont()).height();
    font->SetHeight(int(std::lround(font->Height() * double(ppi) / storedPpi)));
    const double factor = ScaleFactor(storedPpi, storedHeight > 0 ? storedHeight : storedTextHeight, ppi,
                                      QFontMetrics(font->ToQFont()).height());
    if (factor != 1.0)
        ScaleControls(window, factor);
}

void TFormScaling::ScaleControls(TWinControl& window, double factor)
{
    auto scale = [factor](int v) { return int(std::lround(std::clamp(v * factor, double(INT_MIN), double(INT_MAX)))); };
    std::function<void(TWinControl*)> walk = [&](TWinControl* parent) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl* c = parent->Controls(i);
            c->SetBounds(scale(c->Left()), scale(c->Top()), scale(c->Width()), scale(c->Height()));
            c->ScaleDefinedSizes(factor);
            if (!c->ParentFont())
                c->Font()->SetHeight(scale(c->Font()->Height()));
            if (auto* w = dynamic_cast<TWinControl*>(c))
                walk(w);
        }
    };
    walk(&window);
    // However small the factor, the window keeps an area.
    window.SetBounds(window.Left(), window.Top(), std::max(1, scale(window.Width())), std::max(1, scale(window.Height())));
}
