#pragma once

#include "controls/common/TPanel.h"

/// Takes the place of a record whose class the component layer lacks: a framed box of
/// the record's size that names the record and its class, and holds its children, so
/// that a window written for a larger component set is still recognisable.
class TPlaceholder : public TPanel {
public:
    TPlaceholder(TComponent* owner, const QString& className);
    QString RecordClass() const { return m_class; }

    void Loaded() override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_class;
};
