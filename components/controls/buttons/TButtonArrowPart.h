#pragma once

#include <QAbstractButton>

/// The arrow part of a split button: a divider and a down arrow at the face's right
/// edge. Clicking it (or its accessible press action) emits `clicked`; it never takes
/// the focus, which stays on the face.
class TButtonArrowPart : public QAbstractButton {
public:
    explicit TButtonArrowPart(QWidget* face);
    /// Drawn pressed while the menu it dropped is open.
    void SetOpen(bool v);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_open = false;
};
