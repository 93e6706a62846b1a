/*
 * Works out the order in which Tab passes through a window's controls and moves the focus along
 * it. The places are collected afresh on each call, and a place stays a stop only while its widget
 * is enabled and not hidden within its window. Both the list of stops and the focus move build on
 * that result.
 */
#include "KeyboardOrder.h"

std::vector<TWinControl::TTabPlace> TKeyboardOrder::Places() const
{
    std::vector<TWinControl::TTabPlace> order;
    m_window.CollectTabOrder(order);
    for (TWinControl::TTabPlace& place : order)
        place.Stop = place.Stop && place.Widget->isEnabled() && place.Widget->isVisibleTo(place.Widget->window());
    return order;
}

std::vector<QWidget*> TKeyboardOrder::Stops() const
{
    std::vector<QWidget*> stops;
    for (const TWinControl::TTabPlace& place : Places())
        if (place.Stop)
            stops.push_back(place.Widget);
    return stops;
}

void TKeyboardOrder::SelectNext(bool forward) const
{
    const std::vector<TWinControl::TTabPlace> order = Places();
    const int n = int(order.size());
    // The deepest place holding the focus; ancestors come before what they hold.
    QWidget* current = m_window.Widget()->focusWidget();
    int at = forward ? -1 : n;
    for (int i = 0; i < n && current; ++i)
        if (order[size_t(i)].Widget == current || order[size_t(i)].Widget->isAncestorOf(current))
            at = i;
    const int step = forward ? 1 : -1;
    for (int k = 1; k <= n; ++k) {
        // The added n keeps the index from going negative: with 5 places and place 0 focused, one
        // step back gives (-1 + 5) % 5 = 4.
        const TWinControl::TTabPlace& place = order[size_t(((at + step * k) % n + n) % n)];
        if (place.Stop) {
            place.Widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}
