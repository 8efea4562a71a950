#include <string>

#include "core/runtime/globals.h"
#include "core/text/tokenize.h"
#include "frontend/menu/apply_settings.h"
#include "frontend/menu/element.h"
#include "frontend/menu/menu.h"
#include "states/game_state.h"

namespace {
// The menu state's transitions that the actions start.
constexpr int32_t kNewGame = 1;
constexpr int32_t kResumeGame = 2;

struct PageWord {
    const char* word;
    int32_t page;
};
// In the order the words are tested.
constexpr PageWord kPageWords[] = {
    {"save", 1}, {"load", 2},  {"settings", 3}, {"video", 3},   {"video2", 32},
    {"game", 4}, {"audio", 5}, {"input", 6},    {"input2", 62}, {"about", 7},
};
}  // namespace

void Element::Action()
{
    if (action.starts_with("input|")) {
        // Menu::Draw takes the next key for this binding; "input|" alone binds nothing.
        menu_.capturingKey = true;
        CapturedBindingName = Tokenize(action, '|')[1];
        return;
    }
    if (action == "return") {
        if (MenuState)
            MenuState->ChangeState(kResumeGame, "");
        menu_.page = 0;
        return;
    }
    if (action == "new") {
        if (MenuState)
            MenuState->ChangeState(kNewGame, "");
        return;
    }
    for (const PageWord& entry : kPageWords)
        if (action == entry.word) {
            menu_.page = entry.page;
            return;
        }
    if (action == "exit") {
        QuitRequested = true;
        return;
    }
    if (action == "apply")
        ApplySettings(menu_);
}
