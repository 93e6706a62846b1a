#pragma once

#include <QAccessibleWidget>

class THintWindow;

/// A hint's window: a tooltip named by its title and description, so that screen
/// readers read it out when it appears.
class THintWindowAccessible : public QAccessibleWidget {
public:
    explicit THintWindowAccessible(THintWindow* window);
    QString text(QAccessible::Text t) const override;
};
