#pragma once

#include "core/TWinControl.h"

/// A frame around other controls with its `Caption` in the frame's top edge, 8
/// pixels from the left. The frame starts half a text line below the top; aligned
/// children are laid below the caption, inset by 2 pixels on every side. Shows its
/// parent's background, as themed group boxes do.
class TGroupBox : public TCustomControl {
    T_CLASS
public:
    explicit TGroupBox(TComponent* owner);

    /// Where the caption's text stands (empty width for an empty caption).
    QRect CaptionRect() const;
    /// The frame line's outer rectangle.
    QRect FrameRect() const;
    QRect ContentRect() const override;

protected:
    void TextChanged() override;
    void FontChanged() override;
    void paintEvent(QPaintEvent* e) override;

private:
    // The caption's width as last measured, with what it was measured for: every paint
    // asks for it.
    mutable QString m_measuredCaption;
    mutable QFont m_measuredFont;
    mutable int m_captionWidth = -1;
};
