/*
 * Holds one Xlib connection that injects input through XTest. The constructor opens $DISPLAY and
 * checks for the extension, the methods send fake key, motion and button events, and the
 * destructor closes the connection.
 */
#include "x_test_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>

namespace tripdesk::bench {

XTestInput::XTestInput() : display_(XOpenDisplay(nullptr)) {
    if (!display_) throw std::runtime_error("no X server at $DISPLAY");
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
        // The connection is closed here because a destructor does not run when its constructor
        // throws.
        XCloseDisplay(display_);
        throw std::runtime_error("the X server has no XTest extension");
    }
}

XTestInput::~XTestInput() { XCloseDisplay(display_); }

void XTestInput::focus(unsigned long window) {
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    // XSync waits until the server has handled the focus change, so keys sent afterwards reach
    // that window.
    XSync(display_, False);
}

void XTestInput::tap_key(const std::string& key) {
    const KeySym symbol = XStringToKeysym(key.c_str());
    // A name that is no keysym, or a keysym with no key on this keyboard, ends as code 0 and is
    // refused.
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display_, symbol);
    if (code == 0) throw std::runtime_error("the X server's keyboard has no key " + key);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    // XFlush sends the press and release without waiting for the server to process them.
    XFlush(display_);
}

void XTestInput::click(int x, int y) {
    // Screen -1 means the screen the pointer is on.
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
    XFlush(display_);
}

}  // namespace tripdesk::bench
