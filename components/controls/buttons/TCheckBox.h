#pragma once

#include "core/TWinControl.h"

#include <QCheckBox>

/// A box that is ticked or not, with its `Caption` beside it (`taRightJustify`: to
/// the right of the box). `OnClick` fires after `Checked` changed, by the user (a
/// click on the box or its caption, Space) or by a write of the other value;
/// never while loading nor for a write of the present value. The Qt check box keeps
/// the state and the caption.
class TCheckBox : public TWinControlOf<QCheckBox> {
    T_CLASS
public:
    explicit TCheckBox(TComponent* owner);

    bool Checked() const;
    void SetChecked(bool v);
    /// True lets the user's clicks pass through a third, grayed state.
    bool AllowGrayed() const { return isTristate(); }
    void SetAllowGrayed(bool v);
    /// Which side of the box the caption stands on.
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment v);

    TNotifyEvent OnClick;

protected:
    QString StoredText() const override { return text(); }
    void StoreText(const QString& v) override { setText(v); }

private:
    TAlignment m_alignment = taRightJustify;
};
