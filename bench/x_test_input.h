#pragma once
// Keys and clicks as the X server delivers a user's: sent through the XTest
// extension on a connection of their own, so they travel the server's input
// path (focus, pointer, the program's event queue) like real ones. One
// thread at a time may use an object.
#include <string>

typedef struct _XDisplay Display;

namespace tripdesk::bench {

class XTestInput {
public:
    // Connects to $DISPLAY; throws std::runtime_error without a server or
    // without the XTest extension.
    XTestInput();
    ~XTestInput();
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    // Gives the keyboard focus to the X window `window` (a native window id).
    void focus(unsigned long window);
    // Presses and releases the key of the key symbol named `key` ("F12").
    void tap_key(const std::string& key);
    // Moves the pointer to (x, y) of the screen and clicks the left button.
    void click(int x, int y);

private:
    Display* display_ = nullptr;
};

}  // namespace tripdesk::bench
