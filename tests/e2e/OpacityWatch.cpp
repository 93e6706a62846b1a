// Prints each value of _NET_WM_WINDOW_OPACITY that reaches the X server on a window
// made at the top level, as the server announces it: "<server ms> <window> <value in
// thousandths of full>", "none" when the property goes, "gone" when the window does.
// Runs until killed. Faster than any polling, so that no step of a fade is missed.
#include <xcb/xcb.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

xcb_connection_t* connection;
xcb_atom_t opacity;

void Report(xcb_timestamp_t time, xcb_window_t window)
{
    const auto cookie = xcb_get_property(connection, 0, window, opacity, XCB_ATOM_CARDINAL, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4) {
        const uint32_t v = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
        std::printf("%u 0x%x %d\n", time, window, int(std::lround(double(v) / 0xffffffffu * 1000)));
    } else {
        std::printf("%u 0x%x none\n", time, window);
    }
    std::free(reply);
    std::fflush(stdout);
}

} // namespace

int main()
{
    int screenNumber = 0;
    connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "opacity_watch: no X server\n");
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;
    const char* name = "_NET_WM_WINDOW_OPACITY";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    if (!atom)
        return 1;
    opacity = atom->atom;
    std::free(atom);
    const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootMask);
    xcb_flush(connection);
    std::printf("watching\n");
    std::fflush(stdout);

    const uint32_t windowMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    while (xcb_generic_event_t* e = xcb_wait_for_event(connection)) {
        switch (e->response_type & ~0x80) {
        case XCB_CREATE_NOTIFY: {
            const auto* c = reinterpret_cast<const xcb_create_notify_event_t*>(e);
            if (c->parent == root) {
                // Watched from now on; what it already has is read at once.
                xcb_change_window_attributes(connection, c->window, XCB_CW_EVENT_MASK, &windowMask);
                Report(0, c->window);
            }
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            if (p->atom == opacity)
                Report(p->time, p->window);
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* d = reinterpret_cast<const xcb_destroy_notify_event_t*>(e);
            std::printf("0 0x%x gone\n", d->window);
            std::fflush(stdout);
            break;
        }
        default:
            break;
        }
        std::free(e);
    }
    return 0;
}
