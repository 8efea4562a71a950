#pragma once
// Every definition reader that start-up runs (in its order) and the menu's new game re-runs.
#include "definitions/decorations/decoration_reader.h"
#include "definitions/enemies/enemy_reader.h"
#include "definitions/game/game_info_reader.h"
#include "definitions/hud/hud_settings_reader.h"
#include "definitions/maps/map_info_reader.h"
#include "definitions/models/model_info_reader.h"
#include "definitions/pickups/pickup_level_reader.h"
#include "definitions/textures/texture_definition_reader.h"
#include "definitions/tiles/custom_tile_reader.h"
#include "definitions/weapons/weapon_reader.h"
