/*
 * Shows plain text in a bar whose fixed height follows from the text wrapped at the current width.
 * New text, a change of width and FitTo all end in FitHeight, which lays out the document and sets
 * the height.
 */
#include "MessageBar.h"

#include <QAbstractTextDocumentLayout>
#include <QResizeEvent>

TMessageBar::TMessageBar(const QString& accessibleName, QColor background, QColor text, QWidget* parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAccessibleName(accessibleName);
    document()->setDocumentMargin(6);
    // Its width is the window's to give, never the text's to ask.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QPalette p = palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Base, background);
        p.setColor(g, QPalette::Text, text);
    }
    setPalette(p);
    hide();
}

void TMessageBar::SetText(const QString& text)
{
    setPlainText(text);
    setVisible(!text.isEmpty());
    FitHeight();
}

QSize TMessageBar::sizeHint() const
{
    // The height is the one FitHeight last fixed, so layouts follow it.
    return {1, height()};
}

QSize TMessageBar::minimumSizeHint() const
{
    return {1, height()};
}

void TMessageBar::resizeEvent(QResizeEvent* e)
{
    QTextEdit::resizeEvent(e);
    // FitHeight changes the height and so leads back here; comparing widths alone ends that loop.
    if (e->size().width() != e->oldSize().width())
        FitHeight();
}

void TMessageBar::FitTo(int width)
{
    // Subtracts what lies outside the viewport: a 300 wide bar with a 285 wide viewport turns 400
    // into 385.
    FitHeight(width - (this->width() - viewport()->width()));
}

void TMessageBar::FitHeight()
{
    FitHeight(viewport()->width());
}

void TMessageBar::FitHeight(int viewportWidth)
{
    document()->setTextWidth(std::max(1, viewportWidth));
    const int lineSpacing = fontMetrics().lineSpacing();
    const int margins = int(2 * document()->documentMargin());
    const int wanted = int(std::ceil(document()->size().height()));
    // With a line spacing of 16 and margins of 12, the height stays within 28 and 108.
    setFixedHeight(std::clamp(wanted, lineSpacing + margins, kMaxLines * lineSpacing + margins));
}
