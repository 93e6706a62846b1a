/*
 * Checks how a TColor becomes a colour on screen: fixed names give fixed RGB values, system names
 * follow the application's palette, and colours set on controls end up in their widgets' palettes.
 * The last test covers two routes to that palette, a loaded text definition and a control made by
 * code while the form is in its loading state.
 */
#include "ControlTestSupport.h"
#include "controls/common/TPanel.h"
#include "core/TColor.h"

#include <QGuiApplication>
#include <QPalette>

TEST(Color, NamedRgbColoursAreExact)
{
    struct Row {
        TColor Color;
        QRgb Rgb;
    };
    // These values are in 0xRRGGBB order, and the alpha byte QColor adds is masked off before they
    // are compared.
    for (const Row& r : {Row{clBlack, 0x000000}, Row{clMaroon, 0x800000}, Row{clGreen, 0x008000}, Row{clOlive, 0x808000},
                         Row{clNavy, 0x000080}, Row{clPurple, 0x800080}, Row{clTeal, 0x008080}, Row{clGray, 0x808080},
                         Row{clSilver, 0xC0C0C0}, Row{clRed, 0xFF0000}, Row{clLime, 0x00FF00}, Row{clYellow, 0xFFFF00},
                         Row{clBlue, 0x0000FF}, Row{clFuchsia, 0xFF00FF}, Row{clAqua, 0x00FFFF}, Row{clWhite, 0xFFFFFF},
                         Row{clMedGray, 0xA0A0A4}, Row{clMoneyGreen, 0xC0DCC0}, Row{clSkyBlue, 0xA6CAF0},
                         Row{clCream, 0xFFFBF0}})
        EXPECT_EQ(ToQColor(r.Color).rgb() & 0xFFFFFF, r.Rgb) << EnumName(r.Color).toStdString();
}

TEST(Color, SystemColoursComeFromTheDesktopsPalette)
{
    // The palette belongs to the whole application, so it is put back at the end. The checks
    // between are EXPECTs, which let the test run on to that line when they fail.
    const QPalette saved = QGuiApplication::palette();
    QPalette p = saved;
    p.setColor(QPalette::Button, QColor(0x11, 0x22, 0x33));
    p.setColor(QPalette::Dark, QColor(0x44, 0x55, 0x66));
    p.setColor(QPalette::Light, QColor(0x77, 0x88, 0x99));
    p.setColor(QPalette::Base, QColor(0xAA, 0xBB, 0xCC));
    p.setColor(QPalette::WindowText, QColor(0xDD, 0xEE, 0x01));
    QGuiApplication::setPalette(p);
    EXPECT_EQ(ToQColor(clBtnFace), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(ToQColor(clBtnShadow), QColor(0x44, 0x55, 0x66));
    EXPECT_EQ(ToQColor(clBtnHighlight), QColor(0x77, 0x88, 0x99));
    EXPECT_EQ(ToQColor(clWindow), QColor(0xAA, 0xBB, 0xCC));
    EXPECT_EQ(ToQColor(clWindowText), QColor(0xDD, 0xEE, 0x01));
    // The encoding keeps the system index; only the RGB value comes from the desktop.
    EXPECT_EQ(ColorValue(clBtnFace), 0xFF00000Fu);
    // A TColor keeps red in the lowest byte, so the palette's 0x11, 0x22, 0x33 reads as 0x332211.
    EXPECT_EQ(ColorValue(ColorToRGB(clBtnFace)), 0x332211u);
    QGuiApplication::setPalette(saved);
}

TEST(Color, ColoursOfADefinitionAreInThePaletteOnceItIsLoaded)
{
    TTestForm form;
    form.Load(uR"DEF(
object F: TTestForm
  object Outer: TPanel
    Color = clYellow
    Font.Color = clBlue
    object Inner: TPanel
      ParentColor = True
      Font.Color = clRed
      Font.Color = clGreen
    end
    object Follower: TLabel
      Caption = 'Text'
    end
  end
end
)DEF");
    struct Row {
        const char* Name;
        TColor Window, Text;
    };
    // Inner takes its yellow through ParentColor, and of its two Font.Color lines the later,
    // green, wins. Follower sets neither colour and must show both of Outer's.
    for (const Row& r : {Row{"Outer", clYellow, clBlue}, Row{"Inner", clYellow, clGreen}, Row{"Follower", clYellow, clBlue}}) {
        const QPalette p = form.Find<TControl>(QString::fromLatin1(r.Name))->Widget()->palette();
        EXPECT_EQ(p.color(QPalette::Window), ToQColor(r.Window)) << r.Name;
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            EXPECT_EQ(p.color(QPalette::Active, role), ToQColor(r.Text)) << r.Name << " role " << role;
    }

    // Made by code while a definition is read, but not by the reader: its colours are
    // set when it is first shown.
    form.SetLoading();
    auto* extra = new TPanel(&form);
    extra->SetParent(&form);
    extra->SetColor(clAqua);
    extra->Font()->SetColor(clMaroon);
    // Ends the loading state before the form is shown, so both colours were set on `extra` while
    // it still lasted.
    form.Loaded();
    form.show();
    Settle();
    EXPECT_EQ(extra->palette().color(QPalette::Window), ToQColor(clAqua));
    EXPECT_EQ(extra->palette().color(QPalette::WindowText), ToQColor(clMaroon));
}
