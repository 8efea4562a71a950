#pragma once
// The key bindings that the options menu shows and changes: the ten movement and action keys
// ("forward", "backward", "left", "right", "use", "jump", "duck", "reload", "map", "flashlight")
// and script bindings named "<script>.script".
#include <string>

// Whether the name is one of those bindings: a key captured for it is kept.
bool IsBindingName(const std::string& action);

// The bound key's name; "Not bound" for an unbound script and for any other action name.
std::string GetBindingName(const std::string& action);

// Binds the key code to the action; any other action name changes nothing.
void SetBinding(int keyCode, const std::string& action);
