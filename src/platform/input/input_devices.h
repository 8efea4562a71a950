#pragma once
// What the input state asks of the machine each frame. The engine reads the real keyboard,
// mouse, pointer and pad through WindowInputDevices; tests hand the input state a fake.
#include "platform/input/gamepad.h"

namespace sf {
class Window;
}

class InputDevices {
public:
    virtual ~InputDevices() = default;
    virtual bool IsKeyDown(int code) = 0;            // window-library key code
    virtual bool IsMouseButtonDown(int button) = 0;  // 0 left, 1 right, 2 middle
    virtual PadState ReadPad() = 0;                  // gamepad 0
    virtual int WindowWidth() = 0;                   // pixels, 0 without a window
    virtual int WindowHeight() = 0;
    virtual void MovePointer(int x, int y) = 0;  // window pixels
};

class WindowInputDevices final : public InputDevices {
public:
    // The window whose size and pointer the input state uses; none until the renderer has one.
    void SetWindow(sf::Window* window) { window_ = window; }

    bool IsKeyDown(int code) override;
    bool IsMouseButtonDown(int button) override;
    PadState ReadPad() override;
    int WindowWidth() override;
    int WindowHeight() override;
    void MovePointer(int x, int y) override;

private:
    sf::Window* window_ = nullptr;
};

// The one instance that every input state uses unless told otherwise.
WindowInputDevices& SystemInputDevices();
