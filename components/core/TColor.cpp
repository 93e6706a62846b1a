/*
 * Gives colours their names and converts between TColor and Qt's QColor. A TColor holds either
 * plain RGB or a reference to a system colour, and ColorToRGB is the step that settles which: it
 * looks system colours up in the application's palette and returns plain RGB. ToQColor goes
 * through it, so drawing code may pass a colour of either kind, while FromQColor yields plain RGB.
 * Nothing is cached here except the name table, so a system colour follows the palette in force at
 * each conversion.
 */
#include "TColor.h"

#include <QGuiApplication>
#include <QPalette>

// The table is built on the first call and shared from then on, so it is ready even for code that
// runs during static initialisation. It repeats the values of the constants in TColor.h, so a
// constant added or changed there needs the same change here to keep its name.
const TEnumInfo& TEnumTraits<TColor>::Info()
{
    // Names in the order a colour picker of the desktop would list them; values are
    // the TColor encodings (system colours keep their 0xFF top byte).
    static const TEnumInfo info{"TColor", {
                                              {0x000000, "clBlack"},
                                              {0x000080, "clMaroon"},
                                              {0x008000, "clGreen"},
                                              {0x008080, "clOlive"},
                                              {0x800000, "clNavy"},
                                              {0x800080, "clPurple"},
                                              {0x808000, "clTeal"},
                                              {0x808080, "clGray"},
                                              {0xC0C0C0, "clSilver"},
                                              {0x0000FF, "clRed"},
                                              {0x00FF00, "clLime"},
                                              {0x00FFFF, "clYellow"},
                                              {0xFF0000, "clBlue"},
                                              {0xFF00FF, "clFuchsia"},
                                              {0xFFFF00, "clAqua"},
                                              {0xFFFFFF, "clWhite"},
                                              {0xC0DCC0, "clMoneyGreen"},
                                              {0xF0CAA6, "clSkyBlue"},
                                              {0xF0FBFF, "clCream"},
                                              {0xA4A0A0, "clMedGray"},
                                              {0xFF000000, "clScrollBar"},
                                              {0xFF000001, "clBackground"},
                                              {0xFF000002, "clActiveCaption"},
                                              {0xFF000003, "clInactiveCaption"},
                                              {0xFF000004, "clMenu"},
                                              {0xFF000005, "clWindow"},
                                              {0xFF000006, "clWindowFrame"},
                                              {0xFF000007, "clMenuText"},
                                              {0xFF000008, "clWindowText"},
                                              {0xFF000009, "clCaptionText"},
                                              {0xFF00000D, "clHighlight"},
                                              {0xFF00000E, "clHighlightText"},
                                              {0xFF00000F, "clBtnFace"},
                                              {0xFF000010, "clBtnShadow"},
                                              {0xFF000011, "clGrayText"},
                                              {0xFF000012, "clBtnText"},
                                              {0xFF000013, "clInactiveCaptionText"},
                                              {0xFF000014, "clBtnHighlight"},
                                              {0xFF000015, "cl3DDkShadow"},
                                              {0xFF000016, "cl3DLight"},
                                              {0xFF000017, "clInfoText"},
                                              {0xFF000018, "clInfoBk"},
                                              {0xFF00001A, "clHotLight"},
                                              {0x1FFFFFFF, "clNone"},
                                              {0x20000000, "clDefault"},
                                          }};
    return info;
}

namespace {

// Picks the palette role that stands in for a system colour index. Several indexes share one role:
// 0x07 and 0x08 both give WindowText. Where no colour group is named, the palette's current group
// applies.
QColor SystemColor(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 0x00:
        return palette.color(QPalette::Mid); // scroll bar
    case 0x01:
        return palette.color(QPalette::Window); // desktop
    // Caption colours come in pairs taken from the same group: 0x02 goes with text 0x09 (Active),
    // 0x03 with text 0x13 (Inactive). Change both halves together, or the text may not stand out
    // from its background.
    case 0x02:
        return palette.color(QPalette::Active, QPalette::Highlight); // active caption
    case 0x03:
        return palette.color(QPalette::Inactive, QPalette::Window); // inactive caption
    case 0x04:
        return palette.color(QPalette::Window); // menu
    case 0x05:
        return palette.color(QPalette::Base); // window
    case 0x06:
        return palette.color(QPalette::Shadow); // window frame
    case 0x07:
        return palette.color(QPalette::WindowText); // menu text
    case 0x08:
        return palette.color(QPalette::WindowText); // window text
    case 0x09:
        return palette.color(QPalette::Active, QPalette::HighlightedText); // caption text
    case 0x0D:
        return palette.color(QPalette::Highlight);
    case 0x0E:
        return palette.color(QPalette::HighlightedText);
    case 0x0F:
        return palette.color(QPalette::Button); // button face
    case 0x10:
        return palette.color(QPalette::Dark); // button shadow
    // Qt has no role for grey text, so the disabled state's window text serves.
    case 0x11:
        return palette.color(QPalette::Disabled, QPalette::WindowText); // grey text
    case 0x12:
        return palette.color(QPalette::ButtonText);
    case 0x13:
        return palette.color(QPalette::Inactive, QPalette::WindowText);
    case 0x14:
        return palette.color(QPalette::Light); // button highlight
    case 0x15:
        return palette.color(QPalette::Shadow); // 3D dark shadow
    case 0x16:
        return palette.color(QPalette::Midlight); // 3D light
    case 0x17:
        return palette.color(QPalette::ToolTipText);
    case 0x18:
        return palette.color(QPalette::ToolTipBase);
    case 0x1A:
        return palette.color(QPalette::Link); // hot light
    // Indexes without a case, such as 0x0A or 0x19, still get a usable colour instead of an error.
    default:
        return palette.color(QPalette::Window);
    }
}

} // namespace

TColor ColorToRGB(TColor color)
{
    // Tested before the mask below, which would turn clNone (0x1FFFFFFF) into 0xFFFFFF, white.
    // Neither value has the top byte 0xFF, so the system colour test would not catch them.
    if (color == clNone || color == clDefault)
        return clBlack;
    // The low byte alone selects the colour: clBtnFace, 0xFF00000F, gives index 0x0F and so the
    // Button role.
    if (IsSystemColor(color))
        return FromQColor(SystemColor(int(ColorValue(color) & 0xFF)));
    // Clears the top byte, so that results can be compared as plain RGB.
    return MakeColor(ColorValue(color) & 0xFFFFFF);
}

QColor ToQColor(TColor color)
{
    // Red sits in the lowest byte, the reverse of the usual RRGGBB order: clSkyBlue, 0xF0CAA6,
    // becomes red 166, green 202, blue 240. The result is opaque.
    const std::uint32_t v = ColorValue(ColorToRGB(color));
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Alpha is dropped, and a system colour that went through ToQColor comes back as fixed RGB that no
// longer follows the palette.
TColor FromQColor(const QColor& color)
{
    return RGBColor(color.red(), color.green(), color.blue());
}

// QColor's comparison includes alpha, so an equal RGB with another alpha counts as different. All
// three groups must match because setting a role without naming a group sets all three; TControl
// uses this to skip such a call when it would change nothing.
bool PaletteShows(const QPalette& palette, QPalette::ColorRole role, const QColor& colour)
{
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        if (palette.color(g, role) != colour)
            return false;
    return true;
}
