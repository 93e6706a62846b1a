#pragma once

#include <QAccessibleWidget>

class QObject;
class TCategoryPanelGroup;

/// What assistive technologies see of a category panel group: a pane whose
/// children are its visible panels in stack order, then its scroll bar while it shows.
class TCategoryPanelGroupAccessible : public QAccessibleWidget {
public:
    explicit TCategoryPanelGroupAccessible(TCategoryPanelGroup* group);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    std::vector<QWidget*> Children() const;
};
