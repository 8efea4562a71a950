#include <SFML/Window/VideoMode.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "core/config/display_facts.h"
#include "core/settings/settings.h"
#include "core/text/word_table.h"
#include "core/vars/numbers.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/menu_arguments.h"
#include "frontend/menu/menu_commands.h"
#include "frontend/menu/range.h"
#include "script/script_engine.h"
#include "script/variables.h"

namespace {
// Arrows 78 reference units further out: "1920 x 1080" is wider than a number.
constexpr float kResolutionArrowGap = 78.0f;

struct RangeBounds {
    float minimum;
    float maximum;
    float step;
    float value;
};

struct RangeSetting {
    const char* key;
    float minimum;
    float maximum;
    float step;
    float (*value)(const Settings&);
};
// The settings a range knows, with their bounds and step, and where their current value is read.
constexpr RangeSetting kRangeSettings[] = {
    {"sound", 0, 100, 5, [](const Settings& s) { return s.sounds; }},
    {"music", 0, 100, 5, [](const Settings& s) { return s.music; }},
    {"framelimit", 0, 120, 30, [](const Settings& s) { return static_cast<float>(s.framelimit); }},
    {"particlesnumber", 0, 500, 20, [](const Settings& s) { return static_cast<float>(s.particlesnumber); }},
    {"decalsnumber", 0, 500, 20, [](const Settings& s) { return static_cast<float>(s.decalsnumber); }},
    {"mousex", 1, 10, 1, [](const Settings& s) { return 1.0f / s.mousex; }},
    {"mousey", 1, 10, 1, [](const Settings& s) { return 1.0f / s.mousey; }},
    {"lightingquality", 1, 3, 1, [](const Settings& s) { return static_cast<float>(s.lightingquality); }},
    {"subdivision", 0, 4, 1, [](const Settings& s) { return static_cast<float>(s.subdivision); }},
    {"weaponinertiascale", -2, 2, 0.1f, [](const Settings& s) { return s.weaponinertiascale; }},
    {"bloomintensity", 0.001f, 2, 0.1f, [](const Settings& s) { return s.bloomintensity; }},
    {"fov", 60, 120, 1, [](const Settings& s) { return s.fov; }},
};

// The bounds, step and current value of a setting the table knows; false for any other key.
bool KnownBounds(const std::string& key, const Settings& s, RangeBounds& bounds)
{
    const RangeSetting* entry = FindByWord(kRangeSettings, key, &RangeSetting::key);
    if (!entry)
        return false;
    bounds = {entry->minimum, entry->maximum, entry->step, entry->value(s)};
    return true;
}

// The display's full-screen modes from the lowest to the highest, into the menu's list; the
// range steps through their indices, starting at the window's size when it is one of them.
void ResolutionBounds(Menu& menu, RangeBounds& bounds)
{
    menu.displayModes = QueryDisplayFacts().fullscreenModes;
    std::reverse(menu.displayModes.begin(), menu.displayModes.end());
    bounds.minimum = 0.0f;
    // An empty list gives the count less one as an unsigned number; the range writes nothing then.
    bounds.maximum = static_cast<float>(static_cast<uint32_t>(menu.displayModes.size()) - 1u);
    bounds.step = 1.0f;
    const float width = gSettings ? gSettings->width : 0.0f;
    const float height = gSettings ? gSettings->height : 0.0f;
    for (std::size_t i = 0; i < menu.displayModes.size(); ++i)
        if (static_cast<float>(menu.displayModes[i].width) == width
            && static_cast<float>(menu.displayModes[i].height) == height) {
            bounds.value = static_cast<float>(i);
            break;
        }
}
}  // namespace

bool IsRangeKey(const std::string& key)
{
    return key == "resolution" || key.starts_with("db.") || FindByWord(kRangeSettings, key, &RangeSetting::key);
}

bool MakeMenuRange(Menu& menu, const std::vector<std::string>& arguments)
{
    if (arguments.size() < 4)
        return false;
    const float x = static_cast<float>(WholeNumber(arguments[0]));
    const float y = static_cast<float>(WholeNumber(arguments[1]));
    int32_t page = WholeNumber(arguments[3]);
    const std::string& key = arguments[2];
    RangeBounds bounds{0.0f, 0.0f, 0.0f, 0.0f};
    if (arguments.size() == 8) {
        bounds.minimum = static_cast<float>(WholeNumber(arguments[3]));
        bounds.maximum = static_cast<float>(WholeNumber(arguments[4]));
        bounds.step = static_cast<float>(WholeNumber(arguments[5]));
        bounds.value = static_cast<float>(WholeNumber(arguments[6]));
        page = WholeNumber(arguments[7]);
        if (key.starts_with("db.") && VariableExists(nullptr, key))
            bounds.value = TextToFloat(GetVariable(nullptr, key));
    }
    if (key == "resolution")
        ResolutionBounds(menu, bounds);
    else if (gSettings)
        KnownBounds(key, *gSettings, bounds);
    // Made all the same: its arrows step its own number and write nothing.
    if (!IsRangeKey(key))
        ReportScriptErrorOnce("'" + key + "' is no range setting; clicking the range changes no setting");
    ReportUnshownPage(page, "range");
    auto range =
        std::make_unique<Range>(menu, bounds.value, bounds.minimum, bounds.maximum, bounds.step, x, y, key, page);
    if (key == "resolution")
        range->arrowGap = kResolutionArrowGap;
    menu.elements.push_back(std::move(range));
    return true;
}
