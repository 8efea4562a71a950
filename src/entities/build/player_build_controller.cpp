/*
 * Sets up build mode's item list and texts, makes the ghost for the selected item and hands the
 * placed objects over for saving. Items and list text are filled in the same order, so a selected
 * index stands for both a name and a line. Selecting turns that name into a definition, a picture
 * and possibly a model, from which a new ghost is built.
 */
#include "entities/build/player_build_controller.h"

#include <utility>

#include "core/pack/data_pack.h"
#include "definitions/records/entity_info.h"
#include "definitions/store/game_resources.h"
#include "entities/build/entity_script.h"
#include "entities/factory/object_model.h"
#include "entities/running_level.h"
#include "media/assets/loaders.h"
#include "media/mesh/mesh.h"
#include "media/models/model.h"
#include "world/map.h"

namespace {

constexpr unsigned kTextSize = 14;
constexpr float kHalfTurn = 180.0f;

void SetUpText(sf::Text& text)
{
    if (gGameResources && gGameResources->hudFont)
        text.setFont(*gGameResources->hudFont);
    text.setCharacterSize(kTextSize);
    text.setFillColor(sf::Color::White);
}

// Leaves the measured string in the text, so the caller must set the real one afterwards.
int32_t TextHeight(sf::Text& text, const sf::String& string)
{
    text.setString(string);
    return static_cast<int32_t>(text.getLocalBounds().height);
}

DecorationInfo* DecorationNamed(const std::string& name)
{
    DecorationInfo* found = nullptr;
    if (gGameResources)
        gGameResources->decorations.ForEachDefinition([&](DecorationInfo& info) {
            // With duplicate names the first definition wins; the walk still visits the rest.
            if (!found && info.name == name)
                found = &info;
        });
    return found;
}

}  // namespace

PlayerBuildController::PlayerBuildController(std::string name) : PlayerExtController(std::move(name))
{
    SetUpText(listText);
    SetUpText(statusText);
    SetUpText(labelText);
    std::string names;
    if (gGameResources)
        gGameResources->decorations.ForEachDefinition([&](DecorationInfo& info) {
            items.push_back(info.name);
            names += info.name + "\n";
        });
    // Subtracting the one-line height cancels the height of the letter itself and leaves the step
    // between lines: heights of 26 and 10 give 16.
    lineSpacing = TextHeight(listText, "A\nA") - TextHeight(listText, "A");
    listText.setString(names);
    // During construction this runs this class's SelectItem, even when a derived class overrides
    // it.
    if (!items.empty())
        SelectItem();
}

// Members are destroyed in reverse order of declaration and ownPictures_ is declared after both
// object holders, so without this body the pictures would go first.
PlayerBuildController::~PlayerBuildController()
{
    // The objects draw with the pictures kept here: they go first.
    ghost.reset();
    placed.clear();
}

void PlayerBuildController::SelectItem()
{
    // Cleared before the checks, so an index out of range or an unknown name leaves no ghost
    // instead of the previous one.
    ghost.reset();
    if (selected < 0 || static_cast<std::size_t>(selected) >= items.size() || !gGameResources)
        return;
    const std::string& name = items[static_cast<std::size_t>(selected)];
    DecorationInfo* info = DecorationNamed(name);
    if (!info)
        return;

    // A picture the definition has not loaded is kept here, not in the definition: a first slot
    // filled alone would make the factory take the definition's assets as loaded, and a
    // decoration made later in the level would miss its other pictures and its sounds.
    const sf::Texture* picture = info->spriteTextures.empty() ? nullptr : info->spriteTextures.front().get();
    if (!picture) {
        // Looking up the name adds an empty entry the first time, so a picture is loaded once and
        // then reused; a load that gave nothing is tried again on the next selection.
        std::unique_ptr<Texture>& own = ownPictures_[name];
        if (!own)
            own = LoadTexture(DataFolder + "Sprites/Decorations/" + name + "0.png");
        picture = own.get();
    }

    const ObjectModel record = FindObjectModel(gGameResources->decorationModels, name);
    // Anything but an MD3 model passes null here, which makes the ghost a sprite.
    const Model* model = record.definition && record.definition->modelExtension == ".md3" ? record.model : nullptr;
    ghost = std::make_unique<BuildEntity>(picture, model);
    ghost->definition = info;
    ghost->name = name;
    ghost->rotation.x = 0.0f;
    ghost->rotation.y = 0.0f;
    if (ghost->mesh) {
        const float scale = record.definition ? record.definition->scale : 1.0f;
        // Overrides the rotation and scale the constructor took from the model. A yaw offset of 90
        // gives 270.
        ghost->mesh->rotation.y = record.definition ? record.definition->yawOffset + kHalfTurn : 0.0f;
        ghost->mesh->scale = {scale, scale, scale};
    }
}

void PlayerBuildController::SaveEntities()
{
    const Map* level = RunningLevel();
    if (!level)
        return;
    std::vector<PlacedObjectRecord> records;
    for (const std::unique_ptr<BuildEntity>& object : placed)
        records.push_back({object->name, object->position, object->mesh->rotation, object->mesh->scale});
    SaveEntityScript(level->fileName, records);
}
