#pragma once

#include "TypInfo.h"

#include <QColor>
#include <QPalette>

/// A colour: RGB in the low three bytes (red lowest), or a system colour with top
/// byte 0xFF and the system's colour index in the low byte.
enum class TColor : std::int32_t {};

constexpr TColor MakeColor(std::uint32_t v)
{
    return static_cast<TColor>(static_cast<std::int32_t>(v));
}
constexpr std::uint32_t ColorValue(TColor c)
{
    return static_cast<std::uint32_t>(c);
}
constexpr TColor RGBColor(int r, int g, int b)
{
    return MakeColor(std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16);
}

inline constexpr TColor clBlack = MakeColor(0x000000);
inline constexpr TColor clMaroon = MakeColor(0x000080);
inline constexpr TColor clGreen = MakeColor(0x008000);
inline constexpr TColor clOlive = MakeColor(0x008080);
inline constexpr TColor clNavy = MakeColor(0x800000);
inline constexpr TColor clPurple = MakeColor(0x800080);
inline constexpr TColor clTeal = MakeColor(0x808000);
inline constexpr TColor clGray = MakeColor(0x808080);
inline constexpr TColor clSilver = MakeColor(0xC0C0C0);
inline constexpr TColor clRed = MakeColor(0x0000FF);
inline constexpr TColor clLime = MakeColor(0x00FF00);
inline constexpr TColor clYellow = MakeColor(0x00FFFF);
inline constexpr TColor clBlue = MakeColor(0xFF0000);
inline constexpr TColor clFuchsia = MakeColor(0xFF00FF);
inline constexpr TColor clAqua = MakeColor(0xFFFF00);
inline constexpr TColor clWhite = MakeColor(0xFFFFFF);
inline constexpr TColor clMoneyGreen = MakeColor(0xC0DCC0);
inline constexpr TColor clSkyBlue = MakeColor(0xF0CAA6);
inline constexpr TColor clCream = MakeColor(0xF0FBFF);
inline constexpr TColor clMedGray = MakeColor(0xA4A0A0);

inline constexpr TColor clScrollBar = MakeColor(0xFF000000);
inline constexpr TColor clBackground = MakeColor(0xFF000001);
inline constexpr TColor clActiveCaption = MakeColor(0xFF000002);
inline constexpr TColor clInactiveCaption = MakeColor(0xFF000003);
inline constexpr TColor clMenu = MakeColor(0xFF000004);
inline constexpr TColor clWindow = MakeColor(0xFF000005);
inline constexpr TColor clWindowFrame = MakeColor(0xFF000006);
inline constexpr TColor clMenuText = MakeColor(0xFF000007);
inline constexpr TColor clWindowText = MakeColor(0xFF000008);
inline constexpr TColor clCaptionText = MakeColor(0xFF000009);
inline constexpr TColor clHighlight = MakeColor(0xFF00000D);
inline constexpr TColor clHighlightText = MakeColor(0xFF00000E);
inline constexpr TColor clBtnFace = MakeColor(0xFF00000F);
inline constexpr TColor clBtnShadow = MakeColor(0xFF000010);
inline constexpr TColor clGrayText = MakeColor(0xFF000011);
inline constexpr TColor clBtnText = MakeColor(0xFF000012);
inline constexpr TColor clInactiveCaptionText = MakeColor(0xFF000013);
inline constexpr TColor clBtnHighlight = MakeColor(0xFF000014);
inline constexpr TColor cl3DDkShadow = MakeColor(0xFF000015);
inline constexpr TColor cl3DLight = MakeColor(0xFF000016);
inline constexpr TColor clInfoText = MakeColor(0xFF000017);
inline constexpr TColor clInfoBk = MakeColor(0xFF000018);
inline constexpr TColor clHotLight = MakeColor(0xFF00001A);

inline constexpr TColor clNone = MakeColor(0x1FFFFFFF);
/// The control's own default colour.
inline constexpr TColor clDefault = MakeColor(0x20000000);

template <>
struct TEnumTraits<TColor> {
    static const TEnumInfo& Info();
};

constexpr bool IsSystemColor(TColor c)
{
    return (ColorValue(c) & 0xFF000000u) == 0xFF000000u;
}

/// The RGB value of a colour (system colours from the desktop's palette), top byte 0.
/// clNone and clDefault resolve to black: callers that give them a meaning test first.
TColor ColorToRGB(TColor color);
/// As a Qt colour.
QColor ToQColor(TColor color);
/// The RGB colour of a Qt colour.
TColor FromQColor(const QColor& color);
/// Whether `palette` shows `colour` in `role` in every state (active, inactive, disabled).
bool PaletteShows(const QPalette& palette, QPalette::ColorRole role, const QColor& colour);
