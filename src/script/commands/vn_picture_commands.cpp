// "image", "bg", "show", "hide", "move", "front" and "back".
#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "core/text/char_filters.h"
#include "core/vars/numbers.h"
#include "frontend/game_state_vn.h"
#include "frontend/vn/vn_move_component.h"
#include "frontend/vn/vn_object.h"
#include "media/texture/texture.h"
#include "script/commands/command_conventions.h"
#include "script/commands/command_numbers.h"
#include "script/commands/vn_commands.h"
#include "script/script_engine.h"

namespace {
// The optional seconds at position index; 0 when absent.
float SecondsAt(const std::vector<std::string>& arguments, std::size_t index)
{
    return arguments.size() > index ? TextToFloat(arguments[index]) : 0.0f;
}

// "front" and "back": the first object of the name goes before or behind those of depth 0.
int32_t SetDepth(ScriptEngine& engine, const std::vector<std::string>& arguments, const char* word, float depth)
{
    engine.continueRunning = true;
    if (arguments.empty()) {
        ReportScriptError(std::string("No parameters were specified with '") + word + "' command");
        return 1;
    }
    // The state only has to exist, not be current. A name that no object has is passed over
    // without a report.
    if (VNObject* object = VNState ? VNState->FindObject(arguments[0]) : nullptr)
        object->depth = depth;
    return 1;
}
}  // namespace

int32_t CmdImage(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.size() < 2)
        return NotEnoughParameters("image");
    if (!InVNState())
        return 0;
    // A name keeps the file of its first declaration.
    VNState->images.emplace(RemoveCR(arguments[0]), DataFolder + RemoveCR(arguments[1]));
    return 1;
}

int32_t CmdBg(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.empty())
        return NotEnoughParameters("bg");
    if (!InVNState())
        return 0;
    // The seconds are read and tested before the old background is touched, so a bad number leaves
    // the scene as it was.
    const float seconds = SecondsAt(arguments, 1);
    if (!AllFinite({seconds}, "bg"))
        return 0;
    const std::string name = RemoveCR(arguments[0]);
    GameStateVN& scene = *VNState;
    // A name that "image" has not declared ends the command without a report, also before the old
    // background is hidden.
    if (scene.images.count(name) == 0)
        return 0;
    // Hiding goes by name, so it comes before the new object exists: when the same image is shown
    // again, both would carry one name. Leaving and coming get the same seconds.
    if (scene.FindObject(scene.backgroundName))
        scene.HideObject(scene.backgroundName, seconds);
    const Texture* texture = scene.GetTexture(name);
    if (!texture)
        return 0;
    // The size turns into one factor for each side, so the picture fills the window even if its
    // shape changes. A 640 x 540 picture in a 1920 x 1080 window gets 3 across and 2 down.
    const sf::Vector2u size = texture->getSize();
    VNObject* background = scene.ShowImage(name, "0", "0", gSettings->width / static_cast<float>(size.x),
                                           gSettings->height / static_cast<float>(size.y), seconds);
    if (background) {
        // Behind everything a scene shows.
        background->depth = 999999.0f;
        // The next "bg" finds the object to hide by this name, so it changes only when an object
        // was really made.
        scene.backgroundName = name;
    }
    return 1;
}

int32_t CmdShow(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.empty())
        return NotEnoughParameters("show");
    const std::string name = RemoveCR(arguments[0]);
    if (!InVNState())
        return 0;
    const sf::Vector2f scale = PictureScale();
    // The default place is the middle of the 1280 x 720 reference screen. It is kept as text
    // because ShowImage takes the place as words, just as the script gives them.
    const std::string x = arguments.size() > 1 ? arguments[1] : "640";
    const std::string y = arguments.size() > 2 ? arguments[2] : "360";
    const float seconds = SecondsAt(arguments, 3);
    if (!AllFiniteWords({x, y}, "show") || !AllFinite({seconds}, "show"))
        return 0;
    // A missing image is reported but still gives status 1, while a bad number above gives 0.
    if (!VNState->ShowImage(name, x, y, scale.x, scale.y, seconds))
        ReportScriptError(
            "Couldn't find the image specified for the 'show' command. Make sure you load them with 'image' first");
    return 1;
}

int32_t CmdHide(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.empty())
        return NotEnoughParameters("hide");
    const std::string name = RemoveCR(arguments[0]);
    if (!InVNState())
        return 0;
    const float seconds = SecondsAt(arguments, 1);
    if (!AllFinite({seconds}, "hide"))
        return 0;
    // No object is looked up first, so this command itself reports nothing when the name is not on
    // the screen.
    VNState->HideObject(name, seconds);
    return 1;
}

int32_t CmdMove(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.size() < 3)
        return NotEnoughParameters("move");
    // The object is looked up before the numbers are tested, so a missing one gives the warning
    // and status 1 even when the numbers are bad too. The state need not be the current one.
    VNObject* object = VNState ? VNState->FindObject(arguments[0]) : nullptr;
    if (!object) {
        ReportScriptWarning("Could not find image specified with 'move' command");
        return 1;
    }
    const float seconds = SecondsAt(arguments, 3);
    if (!AllFiniteWords({arguments[1], arguments[2]}, "move") || !AllFinite({seconds}, "move"))
        return 0;
    const sf::Vector2f scale = PictureScale();
    // The component is made only after the checks, so no early return can leave one behind. The
    // object receives the bare pointer, and nothing here keeps or deletes it.
    object->AddController(new VNMoveComponent(arguments[1], arguments[2], scale.x, scale.y, seconds));
    return 1;
}

int32_t CmdFront(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    // A lower depth lies nearer to the viewer, so -100 comes before objects at 0.
    return SetDepth(engine, arguments, "front", -100.0f);
}

int32_t CmdBack(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    // 100 lies behind objects at 0 but still before the background, which "bg" puts at 999999.
    return SetDepth(engine, arguments, "back", 100.0f);
}
