/*
 * Keeps a list of menu items and shows them in a QMenu that is filled afresh at each Popup. An
 * item's m_menu points back to its menu, and m_actions maps items to the QActions that stand for
 * them. Item setters report through Changed to ItemChanged, which updates the action; a triggered
 * action comes back through Chosen to Click. Neither destructor deletes the other side, it only
 * breaks the link.
 */
#include "TPopupMenu.h"
#include "core/Published.h"

#include <QAccessible>
#include <QMenu>

#include <algorithm>

const TClassInfo& TMenuItem::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TMenuItem>("TMenuItem", &TComponent::StaticClass())
                                       .Prop("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
                                       .Prop("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled)
                                       .Prop("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible)
                                       .Event("OnClick", &TMenuItem::OnClick)
                                       .Creatable()
                                       .Build();
    return info;
}

TMenuItem::TMenuItem(TComponent* owner)
    : TComponent(owner)
{
}

TMenuItem::~TMenuItem()
{
    if (m_menu)
        m_menu->Remove(this);
}

void TMenuItem::SetCaption(const QString& v)
{
    if (v == m_caption)
        return;
    m_caption = v;
    Changed();
}

void TMenuItem::SetEnabled(bool v)
{
    if (v == m_enabled)
        return;
    m_enabled = v;
    Changed();
}

void TMenuItem::SetVisible(bool v)
{
    if (v == m_visible)
        return;
    m_visible = v;
    Changed();
}

void TMenuItem::Changed()
{
    if (m_menu)
        m_menu->ItemChanged(this);
}

void TMenuItem::Click()
{
    // A copy: the handler may assign another one.
    const TNotifyEvent handler = OnClick;
    FireEvent(handler, this);
}

const TClassInfo& TPopupMenu::StaticClass()
{
    static const TClassInfo info =
        TClassBuilder<TPopupMenu>("TPopupMenu", &TComponent::StaticClass()).Creatable().Build();
    return info;
}

TPopupMenu::TPopupMenu(TComponent* owner)
    : TComponent(owner)
{
}

TPopupMenu::~TPopupMenu()
{
    // Items may outlive the menu; with a null m_menu their setters and destructors no longer call
    // into it.
    for (TMenuItem* item : m_items)
        item->m_menu = nullptr;
}

void TPopupMenu::Add(TMenuItem* item)
{
    // This holds for the same menu too: adding an item again moves it to the end instead of
    // listing it twice.
    if (item->m_menu)
        item->m_menu->Remove(item);
    m_items.push_back(item);
    item->m_menu = this;
}

void TPopupMenu::Remove(TMenuItem* item)
{
    if (item->m_menu != this)
        return;
    std::erase(m_items, item);
    item->m_menu = nullptr;
    if (const auto it = m_actions.find(item); it != m_actions.end()) {
        // Later: the item may be going away from within its own click.
        if (it->second)
            it->second->deleteLater();
        m_actions.erase(it);
    }
}

void TPopupMenu::InsertChild(TComponent* child)
{
    if (auto* item = dynamic_cast<TMenuItem*>(child))
        Add(item);
    else
        TComponent::InsertChild(child);
}

void TPopupMenu::Popup(int x, int y)
{
    if (!m_menu)
        m_menu = std::make_unique<QMenu>();
    // Clearing deletes the actions of the previous showing, so the map is emptied with it and
    // filled again from the present items.
    m_menu->clear();
    m_actions.clear();
    for (TMenuItem* item : m_items) {
        QAction* action = m_menu->addAction(item->Caption());
        m_actions[item] = action;
        // Brings over Enabled and Visible, which addAction does not set. It looks the action up in
        // m_actions, so the entry must be made first.
        ItemChanged(item);
        // The item is captured as a plain pointer, which Chosen looks up in m_items before using
        // it.
        QObject::connect(action, &QAction::triggered, m_menu.get(), [this, item] {
            // A click closes the menu before it triggers; an accessibility action
            // triggers only, and a choice made must close the menu all the same.
            m_menu->close();
            Chosen(item);
        });
    }
    m_menu->popup(QPoint(x, y));
    // Readers that walk the tree learn of the menu under the application's root.
    if (QAccessible::isActive() && m_menu->isVisible()) {
        QAccessibleEvent shown(m_menu.get(), QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&shown);
    }
}

void TPopupMenu::HighlightFirst()
{
    if (!m_menu || !m_menu->isVisible())
        return;
    // Hidden and disabled items are passed over; if no other is left, nothing is highlighted.
    for (QAction* action : m_menu->actions())
        if (action->isVisible() && action->isEnabled()) {
            m_menu->setActiveAction(action);
            return;
        }
}

void TPopupMenu::ItemChanged(TMenuItem* item)
{
    const auto it = m_actions.find(item);
    // An item without a live action was not in the last Popup, or there has been none. Nothing is
    // lost, as the next Popup reads the item's state anew.
    if (it == m_actions.end() || !it->second)
        return;
    it->second->setText(item->Caption());
    it->second->setEnabled(item->Enabled());
    it->second->setVisible(item->Visible());
}

void TPopupMenu::Chosen(TMenuItem* item)
{
    // The item may have left the menu while the menu was open.
    if (std::find(m_items.begin(), m_items.end(), item) != m_items.end())
        item->Click();
}
