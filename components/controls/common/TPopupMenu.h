#pragma once

#include "core/TComponent.h"

#include <QPointer>

#include <map>
#include <memory>

class QAction;
class QMenu;
class TPopupMenu;

/// One entry of a menu: shows its `Caption`; choosing it closes the menu and runs `OnClick`.
class TMenuItem : public TComponent {
    T_CLASS
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    /// "&" marks the access key, as in every caption.
    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& v);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool v);
    bool Visible() const { return m_visible; }
    void SetVisible(bool v);

    TNotifyEvent OnClick;
    /// Runs `OnClick` with this item as Sender; nothing when it has no handler.
    void Click();

    /// The menu the item belongs to, or nullptr.
    TPopupMenu* Menu() const { return m_menu; }

private:
    friend class TPopupMenu;
    void Changed();
    QString m_caption;
    bool m_enabled = true;
    bool m_visible = true;
    TPopupMenu* m_menu = nullptr;
};

/// A list of items shown as a vertical menu when it is dropped with `Popup`.
class TPopupMenu : public TComponent {
    T_CLASS
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;

    int Count() const { return int(m_items.size()); }
    TMenuItem* Items(int index) const { return m_items.at(size_t(index)); }
    /// Appends `item`, taking it from any menu it belonged to.
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    /// A definition places the menu's items inside its record.
    void InsertChild(TComponent* child) override;

    /// Shows the menu with its top-left corner at the screen point (x, y) and returns
    /// at once; choosing an item closes it and runs that item's `OnClick`.
    void Popup(int x, int y);
    /// Highlights the first item that can be chosen in the shown menu, as a menu
    /// opened from the keyboard does, so that the keys and screen readers start there.
    void HighlightFirst();
    /// The menu shown by the last `Popup`, or nullptr before the first.
    QMenu* Menu() const { return m_menu.get(); }

private:
    friend class TMenuItem;
    void ItemChanged(TMenuItem* item);
    void Chosen(TMenuItem* item);
    std::vector<TMenuItem*> m_items;
    std::unique_ptr<QMenu> m_menu;
    std::map<TMenuItem*, QPointer<QAction>> m_actions;
};
