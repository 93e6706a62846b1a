/*
 * Wraps a Qt push button as a control. Caption and size go down to the face, while its clicked
 * signal comes back through Click to OnClick.
 */
#include "TButton.h"
#include "core/Published.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

/// A push button that also clicks on Enter while it has the focus.
class TButtonFace : public QPushButton {
public:
    explicit TButtonFace(QWidget* parent) : QPushButton(parent) {}

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (enter && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            // Holding Enter clicks once: repeats are swallowed, not passed on.
            if (!e->isAutoRepeat())
                click();
            e->accept();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
};

} // namespace

const TClassInfo& TButton::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TButton>("TButton", &TWinControl::StaticClass())
        .Prop("Caption", &TButton::Caption, &TButton::SetCaption)
        .Event("OnClick", &TButton::OnClick)
        .Creatable()
        .Build();
    return info;
}

// The face is created before the body runs, since TextChanged and Resized use it without a null
// test.
TButton::TButton(TComponent* owner) : TWinControl(owner), m_face(new TButtonFace(this))
{
    setAutoFillBackground(false);
    setFocusProxy(m_face);
    // Otherwise, inside a QDialog, the button could answer Enter pressed in another widget.
    m_face->setAutoDefault(false);
    QObject::connect(m_face, &QPushButton::clicked, this, [this] { Click(); });
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
}

void TButton::Click()
{
    Fire(OnClick);
}

void TButton::TextChanged()
{
    m_face->setText(Caption());
}

void TButton::Resized()
{
    TWinControl::Resized();
    m_face->setGeometry(rect());
}
