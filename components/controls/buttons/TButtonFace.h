#pragma once

#include <QPushButton>

class TButton;

/// The face of a TButton: a Qt push button, for the keyboard, the focus and the stock
/// accessibility, that paints the button's image, command-link and split looks itself.
class TButtonFace : public QPushButton {
public:
    explicit TButtonFace(TButton* button);

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    /// The bevel over the whole face (as far as `exposed` needs), the content in `area`.
    void PaintPushButton(QPainter& p, const QRect& area, const QRect& exposed);
    void PaintCommandLink(QPainter& p);
    void PaintImageAndCaption(QPainter& p, const QRect& area);
    TButton* m_button;
};
