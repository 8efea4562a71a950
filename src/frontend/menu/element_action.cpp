#include <string>

#include "core/runtime/globals.h"
#include "core/text/tokenize.h"
#include "core/text/word_table.h"
#include "frontend/menu/apply_settings.h"
#include "frontend/menu/element.h"
#include "frontend/menu/menu.h"
#include "frontend/save_slot.h"
#include "states/game_state.h"

namespace {
// The menu state's transitions that the actions start.
constexpr int32_t kNewGame = 1;
constexpr int32_t kResumeGame = 2;
constexpr int32_t kLoadGame = 3;

struct PageWord {
    const char* word;
    int32_t page;
};
// In the order the words are tested.
constexpr PageWord kPageWords[] = {
    {"save", 1}, {"load", 2},  {"settings", 3}, {"video", 3},   {"video2", 32},
    {"game", 4}, {"audio", 5}, {"input", 6},    {"input2", 62}, {"about", 7},
};
// The slot word of "<prefix>slot1" to "<prefix>slot8", "<prefix>quick" and "<prefix>auto"; empty
// for any other action.
std::string SlotWord(const std::string& action, const std::string& prefix)
{
    if (!action.starts_with(prefix))
        return "";
    const std::string rest = action.substr(prefix.size());
    if (rest == "quick")
        return "Quick";
    if (rest == "auto")
        return "Auto";
    if (rest.size() == 5 && rest.starts_with("slot") && rest[4] >= '1' && rest[4] <= '8')
        return rest.substr(4);
    return "";
}
}  // namespace

bool IsMenuAction(const std::string& action)
{
    for (const char* word : {"return", "new", "exit", "apply"})
        if (action == word)
            return true;
    if (FindByWord(kPageWords, action, &PageWord::word))
        return true;
    return action.starts_with("input|") || !SlotWord(action, "save").empty() || !SlotWord(action, "load").empty();
}

bool IsMenuPage(int32_t page)
{
    if (page == kEveryPage || page == 0)
        return true;
    for (const PageWord& entry : kPageWords)
        if (entry.page == page)
            return true;
    return false;
}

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
    if (const PageWord* entry = FindByWord(kPageWords, action, &PageWord::word)) {
        menu_.page = entry->page;
        return;
    }
    if (action == "exit") {
        QuitRequested = true;
        return;
    }
    if (action == "apply") {
        ApplySettings(menu_);
        return;
    }
    if (const std::string slot = SlotWord(action, "save"); !slot.empty()) {
        // A saved game needs a level; the game resumes once it is written. One that could not be
        // written keeps the page, for another slot, and says so.
        if (!LevelLoaded())
            return;
        if (!menu_.SaveGame(SlotSavePath(slot))) {
            menu_.ShowStatus(kGameNotSaved);
            return;
        }
        if (MenuState)
            MenuState->ChangeState(kResumeGame, "");
        menu_.page = 0;
        return;
    }
    if (const std::string slot = SlotWord(action, "load"); !slot.empty()) {
        // Whether the file is there is the load's to find out, once the menu has faded out.
        menu_.selectedSavePath = SlotSavePath(slot);
        if (MenuState)
            MenuState->ChangeState(kLoadGame, "");
    }
}
