#include "TButtonedEdit.h"
#include "controls/common/ControlAccessibility.h"
#include "controls/common/TImageList.h"
#include "controls/common/TPopupMenu.h"
#include "core/Published.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHideEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <optional>

namespace {

/// The edit's sunken border, inside which the buttons sit.
constexpr int kBorder = 2;

} // namespace

/// The widget of one edit button: a push button to Qt (press, release over it, no
/// focus) painted with the image of its state.
class TEditButtonFace : public QAbstractButton {
public:
    TEditButtonFace(TButtonedEdit* edit, const TEditButton* button)
        : QAbstractButton(edit), m_edit(edit), m_button(button)
    {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        hide();
        connect(this, &QAbstractButton::clicked, this, [this] { m_edit->ButtonClicked(m_button); });
    }

    TEditButtonState State() const
    {
        // The order sets the precedence: disabled wins over pressed, and pressed over hot.
        if (!m_button->Enabled())
            return TEditButtonState::Disabled;
        if (isDown())
            return TEditButtonState::Pressed;
        return m_hot ? TEditButtonState::Hot : TEditButtonState::Normal;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_edit->Images())
            return;
        QPainter painter(this);
        m_edit->Images()->Draw(painter, 0, 0, m_button->ShownImageIndex(State()));
    }

    void enterEvent(QEnterEvent* e) override
    {
        QAbstractButton::enterEvent(e);
        m_hot = true;
        KeepFocusOnClick(true);
        update();
    }

    void leaveEvent(QEvent* e) override
    {
        QAbstractButton::leaveEvent(e);
        m_hot = false;
        KeepFocusOnClick(false);
        update();
    }

    void hideEvent(QHideEvent* e) override
    {
        QAbstractButton::hideEvent(e);
        KeepFocusOnClick(false);
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        TPopupMenu* menu = m_button->DropDownMenu();
        if (menu && e->button() == Qt::LeftButton && m_button->Enabled()) {
            const QPoint below = mapToGlobal(QPoint(0, height()));
            menu->Popup(below.x(), below.y());
            e->accept();
            return;
        }
        QAbstractButton::mousePressEvent(e);
    }

    // The edit has no menu of the program's: a right-click on a button shows none.
    void contextMenuEvent(QContextMenuEvent* e) override { e->accept(); }

private:
    /// Qt hands a press's focus to the first widget up from the pressed one that takes
    /// the focus by clicking: the edit, for a press on its buttons. While the pointer
    /// is on a button the edit takes it by the keyboard only, so a click leaves the
    /// focus where it was; no widget stands in for the focused one. Only the edit's
    /// widget is touched, which is whole as long as this button is.
    void KeepFocusOnClick(bool keep)
    {
        QWidget* edit = parentWidget();
        if (keep && !m_editPolicy) {
            m_editPolicy = edit->focusPolicy();
            edit->setFocusPolicy(Qt::FocusPolicy(*m_editPolicy & ~Qt::ClickFocus));
        } else if (!keep && m_editPolicy) {
            edit->setFocusPolicy(*m_editPolicy);
            m_editPolicy.reset();
        }
    }

    TButtonedEdit* m_edit;
    const TEditButton* m_button;
    bool m_hot = false;
    std::optional<Qt::FocusPolicy> m_editPolicy; ///< the edit's own, while it is changed
};

QString PictureTitle(const QString& path)
{
    // Only the last suffix is dropped: "zoom.in.xpm" gives "Zoom.in". An empty name is returned as
    // it is, since it has no first character to raise.
    QString name = QFileInfo(path).completeBaseName();
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

const TClassInfo& TButtonedEdit::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TButtonedEdit>("TButtonedEdit", &TEdit::StaticClass())
                                       .Prop("Images", &TButtonedEdit::Images, &TButtonedEdit::SetImages)
                                       .Object("LeftButton", &TButtonedEdit::LeftButton)
                                       .Object("RightButton", &TButtonedEdit::RightButton)
                                       .Event("OnLeftButtonClick", &TButtonedEdit::OnLeftButtonClick)
                                       .Event("OnRightButtonClick", &TButtonedEdit::OnRightButtonClick)
                                       .Creatable()
                                       .Build();
    return info;
}

// The faces are given raw pointers to the buttons, so m_left and m_right must stay declared ahead
// of them: members are initialised in declaration order.
TButtonedEdit::TButtonedEdit(TComponent* owner)
    : TEdit(owner), m_left(std::make_unique<TEditButton>()), m_right(std::make_unique<TEditButton>()),
      m_leftFace(new TEditButtonFace(this, m_left.get())), m_rightFace(new TEditButtonFace(this, m_right.get()))
{
    for (TEditButton* b : {m_left.get(), m_right.get()}) {
        b->OnChange = [this] { UpdateButtons(); };
        // Asking for notice of the menu's end lets Notification clear the button's pointer before
        // it dangles.
        b->OnMenuNamed = [this](TPopupMenu* menu) { FreeNotification(menu); };
    }
}

TButtonedEdit::~TButtonedEdit() = default;

void TButtonedEdit::SetImages(TImageList* v)
{
    if (SetReference(m_images, v))
        UpdateButtons();
}

void TButtonedEdit::Notification(TComponent* component)
{
    if (component == m_images) {
        // The pointer is cleared before the update, because UpdateButtons would otherwise read
        // sizes and pictures from the departing list. Without a list both faces hide and the
        // margins fall to 0.
        m_images = nullptr;
        UpdateButtons();
    }
    // Both buttons are checked, as they may share one menu.
    for (TEditButton* b : {m_left.get(), m_right.get()})
        if (component == b->m_dropDownMenu)
            b->m_dropDownMenu = nullptr;
    TEdit::Notification(component);
}

QWidget* TButtonedEdit::ButtonFace(const TEditButton* button) const
{
    return button == m_left.get() ? m_leftFace : m_rightFace;
}

QSize TButtonedEdit::ImageSize() const
{
    return m_images ? QSize(m_images->Width(), m_images->Height()) : QSize(0, 0);
}

QRect TButtonedEdit::ButtonRect(const TEditButton* button) const
{
    const QSize size = ImageSize();
    if (!button->Visible() || size.isEmpty())
        return {};
    const QRect inner = QRect(0, 0, Width(), Height()).adjusted(kBorder, kBorder, -kBorder, -kBorder);
    // QRect::right() is the last column inside, hence the + 1. In an edit 121 wide with 16-pixel
    // images, inner spans 2 to 118, so the right button starts at 118 + 1 - 16 = 103 and ends at
    // 118, against the border.
    const int left = button == m_left.get() ? inner.left() : inner.right() + 1 - size.width();
    return {QPoint(left, inner.top()), size};
}

void TButtonedEdit::Loaded()
{
    TEdit::Loaded();
    UpdateButtons();
}

void TButtonedEdit::UpdateButtons()
{
    // A definition gives the images and each button's settings one by one.
    if (Loading())
        return;
    QMargins margins;
    for (TEditButton* b : {m_left.get(), m_right.get()}) {
        TEditButtonFace* face = static_cast<TEditButtonFace*>(ButtonFace(b));
        const QRect r = ButtonRect(b);
        face->setGeometry(r);
        face->setVisible(!r.isEmpty());
        face->setEnabled(b->Enabled());
        const int index = b->ImageIndex();
        SetAccessibleName(face, m_images && index >= 0 && index < m_images->Pictures().size()
                                    ? PictureTitle(m_images->Pictures().at(index))
                                    : QString());
        face->update();
        const int margin = r.isEmpty() ? 0 : r.width() + 2;
        if (b == m_left.get())
            margins.setLeft(margin);
        else
            margins.setRight(margin);
    }
    setTextMargins(margins);
}

void TButtonedEdit::ButtonClicked(const TEditButton* button)
{
    Fire(button == m_left.get() ? OnLeftButtonClick : OnRightButtonClick);
}

void TButtonedEdit::Resized()
{
    // The base class runs first because it stretches the line edit over the whole edit. The faces
    // are placed in the line edit's coordinates, which match those of ButtonRect only then.
    TEdit::Resized();
    UpdateButtons();
}
