/*
 * Builds the map from key names to SFML key codes. Runs of neighbouring codes are filled by
 * counting up from their first key, which the compile-time checks pin down, and the remaining keys
 * come from a table.
 */
#include "core/input/key_names.h"

#include <SFML/Window/Keyboard.hpp>

namespace {
using Key = sf::Keyboard;

// The codes are part of the config and save vocabulary: they must not move.
static_assert(Key::A == 0 && Key::Num0 == 26 && Key::Escape == 36 && Key::LBracket == 46);
static_assert(Key::Quote == 51 && Key::Tilde == 54 && Key::Hyphen == 56 && Key::Space == 57);
// Numpad0 at 75 and F1 at 85 leave exactly ten numpad digits between them, and F12 at 96 makes F1
// to F12 an unbroken run, as the loops below need.
static_assert(Key::Left == 71 && Key::Numpad0 == 75 && Key::F1 == 85 && Key::F12 == 96);
}  // namespace

KeyNameMap MakeKeyNames()
{
    KeyNameMap names;
    for (int i = 0; i < 26; ++i)
        names[std::string(1, static_cast<char>('a' + i))] = Key::A + i;
    for (int i = 0; i < 10; ++i) {
        // For i = 7 this gives "7" the code 33 and the next line gives "num7" the code 82.
        names[std::string(1, static_cast<char>('0' + i))] = Key::Num0 + i;
        names["num" + std::to_string(i)] = Key::Numpad0 + i;
    }
    for (int i = 0; i < 12; ++i)
        names["f" + std::to_string(i + 1)] = Key::F1 + i;

    // Plain "ctrl", "shift" and "alt" mean the left keys; the right ones have names of their own.
    const std::pair<const char*, int> others[] = {
        {"escape", Key::Escape},     {"ctrl", Key::LControl},
        {"shift", Key::LShift},      {"alt", Key::LAlt},
        {"rctrl", Key::RControl},    {"rshift", Key::RShift},
        {"ralt", Key::RAlt},         {"[", Key::LBracket},
        {"]", Key::RBracket},        {";", Key::Semicolon},
        {",", Key::Comma},           {".", Key::Period},
        {"'", Key::Quote},           {"/", Key::Slash},
        {"\\", Key::Backslash},      {"tilde", Key::Tilde},
        {"~", Key::Tilde},           {"=", Key::Equal},
        {"-", Key::Hyphen},          {"space", Key::Space},
        {"return", Key::Enter},      {"backspace", Key::Backspace},
        {"tab", Key::Tab},           {"pageup", Key::PageUp},
        {"pagedown", Key::PageDown}, {"end", Key::End},
        {"home", Key::Home},         {"insert", Key::Insert},
        {"delete", Key::Delete},     {"add", Key::Add},
        {"subtract", Key::Subtract}, {"multiply", Key::Multiply},
        {"divide", Key::Divide},     {"left", Key::Left},
        {"right", Key::Right},       {"up", Key::Up},
        {"down", Key::Down},
    };
    // No name here repeats an earlier one, which it would silently overwrite.
    for (const auto& [name, code] : others)
        names[name] = code;
    return names;
}
