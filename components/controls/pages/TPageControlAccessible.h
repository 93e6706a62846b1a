#pragma once

#include "controls/common/ControlAccessibility.h"

#include <QAccessibleWidget>

#include <vector>

class QTabBar;
class TControl;
class TPageControl;

/// A page control for assistive technologies: its tab row first, then its pages in
/// page order (Qt would list them in stacking order, which every page change shuffles).
class TPageControlAccessible : public QAccessibleWidget {
public:
    explicit TPageControlAccessible(TPageControl* control);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    /// The tab row's interface, for the one part of a page control that needs its own.
    static QAccessibleInterface* ForPart(TControl* control, QObject* part);

private:
    std::vector<QWidget*> Children() const;
};

/// The tab row: a page tab list whose tabs say which page is shown (selected) and
/// that the others can be chosen (selectable).
class TPageTabsAccessible : public QAccessibleWidget {
public:
    explicit TPageTabsAccessible(QTabBar* tabs);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    /// The selected tab, while the row has the focus: the focus is told to be there.
    QAccessibleInterface* focusChild() const override;
    QTabBar* Tabs() const;

private:
    mutable TAccessibleChildren<int> m_tabs; ///< by tab index
};
