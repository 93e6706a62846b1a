#include "TRadioGroup.h"
#include "controls/common/ControlAccessibility.h"
#include "controls/common/TLabel.h"
#include "core/Published.h"

#include <QKeyEvent>
#include <QRadioButton>

const TClassInfo& TRadioGroup::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TRadioGroup>("TRadioGroup", &TGroupBox::StaticClass())
                                       .Prop("Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns)
                                       .Prop("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex)
                                       .Object("Items", &TRadioGroup::Items)
                                       .Event("OnClick", &TRadioGroup::OnClick)
                                       .Creatable()
                                       .Build();
    return info;
}

TRadioGroup::TRadioGroup(TComponent* owner)
    : TGroupBox(owner), m_items(std::make_unique<TStrings>())
{
    m_items->OnChange = [this] { ItemsChanged(); };
}

TRadioGroup::~TRadioGroup()
{
    // The buttons go with the widget; nothing may reach them from here on.
    m_items->OnChange = nullptr;
}

void TRadioGroup::SetItemIndex(int v)
{
    if (!Loading())
        v = std::clamp(v, -1, ButtonCount() - 1);
    if (v == m_itemIndex)
        return;
    m_itemIndex = v;
    SyncButtons();
    Fire(OnClick);
}

void TRadioGroup::SetColumns(int v)
{
    v = std::clamp(v, 1, 16);
    if (v == m_columns)
        return;
    m_columns = v;
    ArrangeButtons();
}

void TRadioGroup::ItemsChanged()
{
    if (m_buttonsMade)
        SyncButtonWidgets();
    // Fewer items may leave no item at the index: it follows without an event.
    if (!Loading())
        m_itemIndex = std::clamp(m_itemIndex, -1, ButtonCount() - 1);
    SyncButtons();
    ArrangeButtons();
}

QRadioButton* TRadioGroup::Buttons(int index) const
{
    MakeButtons();
    return m_buttons.at(size_t(index));
}

void TRadioGroup::MakeButtons() const
{
    if (m_buttonsMade)
        return;
    auto* self = const_cast<TRadioGroup*>(this);
    self->m_buttonsMade = true;
    self->SyncButtonWidgets();
    self->SyncButtons();
    self->ArrangeButtons();
}

void TRadioGroup::showEvent(QShowEvent* e)
{
    TGroupBox::showEvent(e);
    MakeButtons();
}

void TRadioGroup::SyncButtonWidgets()
{
    const QStringList& items = m_items->Strings();
    while (qsizetype(m_buttons.size()) > items.size()) {
        delete m_buttons.back();
        m_buttons.pop_back();
    }
    while (qsizetype(m_buttons.size()) < items.size()) {
        auto* button = new QRadioButton(this);
        const int index = int(m_buttons.size());
        button->installEventFilter(this);
        // Every way of checking a button is a choice: a click, a key, and an assistive
        // technology's toggle, which checks the button without clicking it.
        QObject::connect(button, &QRadioButton::toggled, this, [this, index](bool checked) {
            if (checked)
                SetItemIndex(index);
        });
        QObject::connect(button, &QRadioButton::clicked, this, [this] { SyncButtons(); });
        button->show();
        m_buttons.push_back(button);
    }
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setText(items[qsizetype(i)]);
        SetAccessibleName(m_buttons[i], LabelDisplayText(items[qsizetype(i)], true).Text);
    }
}

void TRadioGroup::SyncButtons()
{
    // The buttons stay auto-exclusive (so they read as radio buttons to assistive
    // technologies) except for a moment here, so that all of them can be cleared.
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        QRadioButton* button = m_buttons[i];
        button->setAutoExclusive(false);
        button->setChecked(int(i) == m_itemIndex);
        button->setAutoExclusive(true);
    }
}

QRect TRadioGroup::ButtonsRect() const
{
    const int top = Font()->TextHeight() + 1;
    return QRect(8, top, Width() - 10, Height() - top - 4);
}

QRect TRadioGroup::CellRect(QRect area, int count, int columns, int index)
{
    columns = std::clamp(columns, 1, 16);
    const int rows = std::max(1, (count + columns - 1) / columns);
    const int cellWidth = area.width() / columns;
    const int cellHeight = area.height() / rows;
    // What the equal rows leave over goes half above them, half below.
    const int top = area.top() + (area.height() - rows * cellHeight) / 2;
    return {area.left() + index / rows * cellWidth, top + index % rows * cellHeight, cellWidth, cellHeight};
}

QRect TRadioGroup::ButtonRect(QRect area, int count, int columns, int index)
{
    QRect r = CellRect(area, count, columns, index);
    const int rows = std::max(1, (count + std::clamp(columns, 1, 16) - 1) / std::clamp(columns, 1, 16));
    // The item one column to the right in the same row is index + rows.
    if (index + rows >= count)
        r.setRight(area.right());
    return r;
}

void TRadioGroup::ArrangeButtons()
{
    const QRect area = ButtonsRect();
    const int count = int(m_buttons.size());
    for (int i = 0; i < count; ++i)
        m_buttons[size_t(i)]->setGeometry(ButtonRect(area, count, m_columns, i));
}

void TRadioGroup::Loaded()
{
    TGroupBox::Loaded();
    m_itemIndex = std::clamp(m_itemIndex, -1, ButtonCount() - 1);
    SyncButtons();
}

void TRadioGroup::FontChanged()
{
    TGroupBox::FontChanged();
    ArrangeButtons();
}

void TRadioGroup::Resized()
{
    TGroupBox::Resized();
    ArrangeButtons();
}

void TRadioGroup::CollectTabOrder(std::vector<TTabPlace>& out) const
{
    // Buttons never made are of a group never shown, which none can stop at yet.
    if (!Visible() || !Enabled() || ButtonCount() == 0 || (!m_buttonsMade && !isVisibleTo(window()))) {
        out.push_back({FocusTarget(), false}); // its place, with no button to stop at
        return;
    }
    MakeButtons();
    // Only the selected button is a stop (the first while none is).
    const size_t stop = size_t(std::max(0, m_itemIndex));
    for (size_t i = 0; i < m_buttons.size(); ++i)
        out.push_back({m_buttons[i], i == stop});
}

bool TRadioGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return TGroupBox::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    int step = 0;
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    default:
        return TGroupBox::eventFilter(watched, event);
    }
    const int n = int(m_buttons.size());
    const auto at = std::find(m_buttons.begin(), m_buttons.end(), watched);
    if (n == 0 || at == m_buttons.end())
        return false;
    const int next = (int(at - m_buttons.begin()) + step + n) % n;
    m_buttons[size_t(next)]->setFocus(Qt::TabFocusReason);
    SetItemIndex(next);
    return true;
}
