#pragma once
// Build mode: the designer flies through the running level, picks a decoration by name, aims it at
// a surface on a snapping grid, adjusts its offset, yaw and scale, places copies and saves them as
// the level's entity script. The console's "build" gives the player this controller.
#include <SFML/Graphics/Text.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "entities/build/build_entity.h"
#include "entities/build/player_ext_controller.h"

class Player;
class Texture;

class PlayerBuildController : public PlayerExtController {
public:
    static constexpr int32_t kEditModes = 9;
    static constexpr int32_t kMinGrid = 1;
    static constexpr int32_t kMaxGrid = 32;

    // The texts in the HUD font, the decoration names in definition order, the line spacing;
    // the first item is selected when there is one.
    explicit PlayerBuildController(std::string name);
    ~PlayerBuildController() override;

    // Switched on, it takes every weapon; switched off, it gives them back and raises the one that
    // was in hand. While active: the ghost follows the aim, a click places a copy, and the keys
    // step the item, the height offset, the grid and the edit mode's value.
    bool Update(float dt) override;
    // The placed objects, then while active the ghost, each with its offset.
    bool Draw() override;
    // While active: the item list with the selected name on top, snap and height offset, and the
    // ghost's offset, rotation and scale with the edited value in red.
    bool DrawHud(sf::RenderTarget& target, const HudScales& scales) override;
    void Save() override { SaveEntities(); }
    // The placed objects as the running level's entity script.
    void SaveEntities();
    // A new ghost of the selected item; none when no decoration has that name.
    virtual void SelectItem();
    // What build mode holds aside while it is on, to give back when it goes off: whether the slot's
    // weapon is the player's, and the slot that was in hand (-1 none). Nothing while off.
    bool HoldsAside(std::size_t slot) const;
    std::optional<int32_t> WeaponInHandAside() const;

    sf::Text listText;
    sf::Text statusText;
    std::vector<std::string> items;
    std::vector<std::unique_ptr<BuildEntity>> placed;  // in placing order
    std::unique_ptr<BuildEntity> ghost;
    int32_t selected = 0;
    int32_t lineSpacing = 0;  // one line of the list text, in pixels
    int32_t grid = 4;         // snap size in units
    int32_t heightOffset = 0;
    bool active = true;
    int32_t editMode = 0;  // the value the arrow keys change

private:
    void TakeWeapons(Player& player);
    void GiveWeaponsBack(Player& player);
    void AimGhost();
    void PlaceCopy();
    void StepItem(float dt);
    void StepSettings();
    void EditGhost(float dt);
    // The value an arrow step changes in the edit mode, with its factor; null for modes that
    // change nothing.
    float* EditedValue(float& factor);
    // Pictures the definitions had not loaded: kept here so that a decoration made later in the
    // level still loads its definition's assets whole.
    std::map<std::string, std::unique_ptr<Texture>> ownPictures_;
    // The ghost's value labels, drawn one after another with this one text.
    sf::Text labelText;
    // The player's weapons while build mode holds them: the owned flag per slot, the one in hand.
    bool weaponsTaken = false;
    std::vector<bool> takenWeapons;
    int32_t weaponInHand = -1;
    int32_t cycleIndexBefore = -1;
};
