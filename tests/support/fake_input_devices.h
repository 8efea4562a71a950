#pragma once
#include "platform/input/input_devices.h"

#include <set>
#include <utility>

// Keys, buttons, pad and window size as a test sets them; pointer moves are recorded.
class FakeInputDevices : public InputDevices {
public:
    std::set<int> keysDown;
    std::set<int> buttonsDown;
    PadState pad;
    int width = 1280;
    int height = 720;
    int pointerMoves = 0;
    std::pair<int, int> pointer{-1, -1};

    bool IsKeyDown(int code) override { return keysDown.count(code) > 0; }
    bool IsMouseButtonDown(int button) override { return buttonsDown.count(button) > 0; }
    PadState ReadPad() override { return pad; }
    int WindowWidth() override { return width; }
    int WindowHeight() override { return height; }
    void MovePointer(int x, int y) override
    {
        ++pointerMoves;
        pointer = {x, y};
    }
};
