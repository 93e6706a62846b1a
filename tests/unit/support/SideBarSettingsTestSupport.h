#pragma once

// Helpers for driving the settings in the real window's side bar.

#include "SideBarTestSupport.h"
#include "TestSupport.h"
#include "controls/sidebar/TCategoryPanel.h"
#include "mainform/MainForm.h"
#include "streaming/FormLoader.h"

#include <QImage>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

/// The real window with each of its handlers wrapped, so that a test sees which ran.
class TLoggedForm81 : public TForm81 {
public:
    TLoggedForm81()
        : TForm81(nullptr, TNoDefinition{})
    {
        for (const THandlerEntry& h : TForm81::HandlerTable())
            m_handlers.push_back({h.Name, [this, h](TComponent& root) -> std::any {
                                      const std::any bound = h.Bind(root);
                                      if (const auto* link = std::any_cast<TSysLinkEvent>(&bound))
                                          return TSysLinkEvent([this, name = h.Name, inner = *link](
                                                                   TObject* s, const QString& l, TSysLinkType t) {
                                              Calls.push_back(name);
                                              inner(s, l, t);
                                          });
                                      auto inner = std::any_cast<TNotifyEvent>(bound);
                                      return TNotifyEvent([this, name = h.Name, inner](TObject* sender) {
                                          Calls.push_back(name);
                                          inner(sender);
                                      });
                                  }});
        LoadDefinition(FormResource(QStringLiteral("TForm81")));
    }
    const THandlerTable& Handlers() const override { return m_handlers; }

    std::vector<QString> Calls;

private:
    THandlerTable m_handlers;
};

/// Moves the pointer onto the page control, away from every header.
inline void PointerAway(TForm81& form)
{
    // Two steps: a move to where the pointer already is counts for nothing.
    QTest::mouseMove(&form, QPoint(501, 401));
    QTest::mouseMove(&form, QPoint(500, 400));
}

inline void ShowForm(TForm81& form)
{
    ShowActive(form);
    PointerAway(form);
    Settle();
}

inline void ClickHeader(TCategoryPanel* p)
{
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(p->Width() / 2, p->HeaderHeight() / 2));
}

/// Clicks the option button of `group` that shows `item`.
inline void ClickItem(TRadioGroup* group, const QString& item)
{
    for (int i = 0; i < group->ButtonCount(); ++i)
        if (group->Buttons(i)->text() == item) {
            QRadioButton* b = group->Buttons(i);
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
            return;
        }
    FAIL() << "no item " << item.toStdString() << " in " << group->Name().toStdString();
}

/// Colours of a header's top and bottom rows, right of its caption.
struct Edges {
    QRgb Top, Bottom;
    bool operator==(const Edges&) const = default;
};
inline void PrintTo(const Edges& e, std::ostream* os)
{
    *os << std::hex << "top " << e.Top << ", bottom " << e.Bottom;
}
inline Edges HeaderEdges(TCategoryPanel* p)
{
    const QImage img = Grab(p);
    const QRect header = CategoryPanelGeometry::HeaderRect(p->Width(), p->HeaderHeight());
    const int x = header.right() - 2;
    return {PixelAt(img, x, header.top()), PixelAt(img, x, header.bottom())};
}

/// The glyph box of `p`'s header for `alignment` (16 × 16 for the chevron and the house).
inline QRect Glyph(TCategoryPanel* p, TAlignment alignment)
{
    return CategoryPanelGeometry::GlyphRect(p->Width(), p->HeaderHeight(), QSize(16, 16), alignment);
}

/// Fails unless every chevron pixel of `p` (placed by `alignment`) shows `colour`.
inline void ExpectChevron(TCategoryPanel* p, TAlignment alignment, TColor colour)
{
    const QImage img = Grab(p);
    const auto direction = CategoryPanelGeometry::ChevronDirection(p->Collapsed(), alignment);
    const std::vector<QPoint> pixels = CategoryPanelGeometry::ChevronPixels(Glyph(p, alignment), direction);
    ASSERT_FALSE(pixels.empty());
    for (const QPoint& pt : pixels)
        ASSERT_EQ(PixelAt(img, pt.x(), pt.y()), Rgb(colour))
            << qPrintable(p->Name()) << " at " << pt.x() << "," << pt.y();
}
