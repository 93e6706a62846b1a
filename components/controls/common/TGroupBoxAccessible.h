#pragma once

#include <QAccessibleWidget>

class TGroupBox;

/// A group box or radio group: a grouping named by its caption.
class TGroupBoxAccessible : public QAccessibleWidget {
public:
    explicit TGroupBoxAccessible(TGroupBox* box);
    QString text(QAccessible::Text t) const override;
};
