#pragma once
// Raw relative mouse motion from the X server (XInput2 raw motion events), read on a connection
// of its own so that it neither disturbs nor depends on the window library's connection.
// Motion arrives whether or not the game window has the focus and even while the pointer is held
// at a screen edge or grabbed by the window.
#include <functional>

class RawMouseListener {
public:
    RawMouseListener() = default;
    RawMouseListener(const RawMouseListener&) = delete;
    RawMouseListener& operator=(const RawMouseListener&) = delete;
    ~RawMouseListener();

    // Opens the connection to the default display and asks for raw motion of every master
    // pointer. Opening again starts from a fresh connection. False (and closed) when the display
    // or the XInput 2.1 extension is not there.
    bool Open();
    void Close();
    bool IsOpen() const { return display_ != nullptr; }

    // Hands every raw motion that has arrived since the last call to onMotion, in arrival order,
    // as whole counts (fractions are carried over to the next motion). Never blocks.
    void Drain(const std::function<void(int motionX, int motionY)>& onMotion);

private:
    void* display_ = nullptr;  // Display*, kept opaque so that X11's macros stay out of headers
    int opcode_ = 0;
    double carry_[2] = {0.0, 0.0};
};
