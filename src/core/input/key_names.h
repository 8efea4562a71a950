#pragma once
// The key names of "Config.ini", the key-binding script commands and the options menu, with the
// window library's key codes they stand for.
#include <functional>
#include <map>
#include <string>

using KeyNameMap = std::map<std::string, int, std::less<>>;

// The 95 names: "a".."z", "0".."9", "num0".."num9", "f1".."f12", the modifiers, punctuation
// ("tilde" and "~" both name the grave key), editing, keypad operator and arrow keys.
KeyNameMap MakeKeyNames();
