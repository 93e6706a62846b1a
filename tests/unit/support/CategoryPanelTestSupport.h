#pragma once

// The small category panel group that the panel tests load, and checks of what its
// headers draw.

#include "ControlTestSupport.h"
#include "TestSupport.h"
#include "controls/common/TImageList.h"
#include "controls/sidebar/TCategoryPanel.h"
#include "controls/sidebar/TCategoryPanelGroup.h"

#include <QApplication>
#include <QCursor>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

// Three panels in a 249 x 300 group: two collapsed, the last expanded with a
// tab-stop panel inside its body.
inline const char* const ThreePanels = R"(
object F: TTestForm
  ClientWidth = 400
  ClientHeight = 300
  object G: TCategoryPanelGroup
    Left = 0
    Top = 0
    Width = 249
    Height = 300
    object P1: TCategoryPanel
      Top = 0
      Height = 30
      Caption = 'First panel'
      Collapsed = True
    end
    object P2: TCategoryPanel
      Top = 30
      Height = 30
      Caption = 'Second panel'
      Collapsed = True
      ExpandedHeight = 120
    end
    object P3: TCategoryPanel
      Top = 60
      Caption = 'Third panel'
      object Box: TPanel
        Left = 3
        Top = 4
        Width = 50
        Height = 20
        TabStop = True
      end
    end
  end
end
)";

/// `ThreePanels` (or another definition with a group G and panels P1 to P3) loaded.
struct TCategoryPanelFixture {
    TTestForm form;
    TCategoryPanelGroup* group = nullptr;
    TCategoryPanel* p1 = nullptr;
    TCategoryPanel* p2 = nullptr;
    TCategoryPanel* p3 = nullptr;

    explicit TCategoryPanelFixture(const char* text = ThreePanels)
    {
        form.Load(QString::fromUtf8(text));
        group = form.Find<TCategoryPanelGroup>("G");
        p1 = form.Find<TCategoryPanel>("P1");
        p2 = form.Find<TCategoryPanel>("P2");
        p3 = form.Find<TCategoryPanel>("P3");
    }
    void Show()
    {
        form.Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The pointer starts beside the group, whatever an earlier test left behind:
        // for input, and for QCursor::pos(), which simulated input does not move here.
        // Two steps: a move to where the pointer already is counts for nothing.
        QCursor::setPos(form.mapToGlobal(QPoint(form.width() - 5, form.height() - 5)));
        QTest::mouseMove(&form, QPoint(form.width() - 6, form.height() - 6));
        QTest::mouseMove(&form, QPoint(form.width() - 5, form.height() - 5));
        QApplication::processEvents();
        for (TCategoryPanel* p : {p1, p2, p3})
            EXPECT_EQ(p->HeaderState(), THeaderState::Normal);
    }
};

/// A colour as six hex digits, for failure messages one can read.
inline QString Hex(QRgb c)
{
    return QStringLiteral("%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

/// Every chevron pixel has `color`; every other pixel of the glyph box is gradient.
inline void ExpectChevron(const TCategoryPanel* p, const QImage& img, QRgb color)
{
    const auto pixels = p->ChevronPixels();
    const QSet<QPoint> set(pixels.begin(), pixels.end());
    const QRect box = p->GlyphRect();
    const TCategoryPanelGroup* g = p->PanelGroup();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb expected = set.contains({x, y}) ? color
                                                       : CategoryPanelGeometry::GradientColorAt(Rgb(g->GradientBaseColor()),
                                                                                                Rgb(g->GradientColor()), y, p->HeaderHeight());
            ASSERT_EQ(Hex(PixelAt(img, x, y)), Hex(expected)) << "at " << x << "," << y;
        }
}

/// The glyph box of `p` shows `picture` through its mask over the gradient.
inline void ExpectImage(const TCategoryPanel* p, const QImage& img, const QImage& picture)
{
    const QRect box = p->GlyphRect();
    ASSERT_EQ(box.size(), picture.size());
    const QRect shown = box & p->HeaderRect();
    int opaque = 0;
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x) {
            const QRgb px = picture.pixel(x - box.left(), y - box.top());
            opaque += qAlpha(px) >= 128;
            const QRgb expected = qAlpha(px) >= 128 ? px & 0xFFFFFF : CategoryPanelGeometry::GradientColorAt(0xF0F0F0, 0xC0C0C0, y, p->HeaderHeight());
            ASSERT_EQ(Hex(PixelAt(img, x, y)), Hex(expected)) << "at " << x << "," << y;
        }
    EXPECT_GT(opaque, 0) << "the picture has something to show";
}

/// A 16 x 16 image list of two pictures, owned by `owner`.
inline TImageList* Icons(TComponent* owner)
{
    auto* icons = new TImageList(owner);
    icons->SetPictures({QStringLiteral(":/pictures/house.xpm"), QStringLiteral(":/pictures/search.xpm")});
    return icons;
}
