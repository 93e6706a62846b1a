#pragma once

// A window holding one progress bar, on timers the test drives, and its pixels.

#include "FakeSystemTimers.h"
#include "TestSupport.h"
#include "controls/common/TProgressBar.h"
#include "controls/pages/TPageControl.h"

#include <QColor>
#include <QPoint>
#include <QRect>

inline const QString kBarWindowDefinition = QStringLiteral(R"(
object F: TTestForm
  Left = 0
  Top = 0
  ClientWidth = 320
  ClientHeight = 200
  object Pages: TPageControl
    Left = 0
    Top = 0
    Width = 320
    Height = 200
    Align = alClient
    TabOrder = 0
    object Page1: TTabSheet
      Caption = 'One'
      object ProgressBar1: TProgressBar
        Left = 31
        Top = 71
        Width = 266
        Height = 25
        DoubleBuffered = True
        ParentDoubleBuffered = False
        Smooth = True
        SmoothReverse = True
        TabOrder = 0
      end
    end
    object Page2: TTabSheet
      Caption = 'Two'
    end
  end
end
)");

/// A fresh window holding one bar on the first of two pages, on timers the test drives.
struct BarWindow {
    TFakeSystemTimers Timers;
    TTestForm Form;
    TProgressBar* Bar = nullptr;
    TPageControl* Pages = nullptr;

    BarWindow()
    {
        Form.Load(kBarWindowDefinition);
        Bar = Form.Find<TProgressBar>(QStringLiteral("ProgressBar1"));
        Pages = Form.Find<TPageControl>(QStringLiteral("Pages"));
        Pages->SetActivePageIndex(0);
    }
};

/// A colour as 0xRRGGBB, to compare with grabbed pixels.
inline QRgb Rgb(const QColor& c)
{
    return c.rgb() & 0xFFFFFF;
}

/// The pixel in the middle of `r`.
inline QPoint Centre(const QRect& r)
{
    return QPoint(r.left() + r.width() / 2, r.top() + r.height() / 2);
}
