// A level to build over a small store of its own: tile lines 1 wall (kind 2) and 2 floor (kind 3)
// with textures, 3 a wall whose texture did not load; enemy id 0 and solid decoration id 0 (with
// their first images in the test's data folder), two weapon slots. Each test fills cells and calls Build; the collision
// world, the lists and the entity call log show what was made.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "core/settings/player_file.h"
#include "core/settings/settings.h"
#include "definitions/records/entity_info.h"
#include "definitions/records/map_info.h"
#include "entities/player_carry_over.h"
#include "platform/gl/gl_scope.h"
#include "support/empty_game_resources.h"
#include "support/files.h"
#include "support/image_bytes.h"
#include "support/scoped_data_folder.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

inline constexpr int32_t kWall = 1;
inline constexpr int32_t kFloor = 2;
inline constexpr int32_t kBareWall = 3;

// A rectangle as the tests compare them: position, size and group.
struct Box {
    float x, y, z, width, depth, height;
    int32_t group;
    auto Key() const { return std::tie(x, y, z, width, depth, height, group); }
    bool operator==(const Box& other) const { return Key() == other.Key(); }
    bool operator<(const Box& other) const { return Key() < other.Key(); }
};

inline std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "(" << b.x << ", " << b.y << ", " << b.z << ") " << b.width << " x " << b.depth << " x " << b.height
               << " group " << b.group;
}

class MapBuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.Ready());
        store.Open(settings);
        for (int32_t kind : {2, 3, 2}) {
            store->tileKinds.push_back(kind);
            store->tileTextures.push_back(store->tileTextures.size() < 2 ? std::make_unique<Texture>() : nullptr);
            store->tileNormalMaps.emplace_back();
            store->tileEmissiveMaps.emplace_back();
        }
        auto enemy = std::make_unique<EnemyInfo>();
        enemy->radius = 20.0f;
        enemy->scale = 1.5f;
        enemy->name = "Ghoul";
        WriteFileBytes(dir.Path() / "Data/Sprites/Enemies/Ghoul0.png", PngBytes(20, 40));
        store->enemies.Add(std::move(enemy));
        auto decoration = std::make_unique<DecorationInfo>();
        decoration->name = "Urn";
        decoration->rayBlocking = true;
        store->decorations.Add(std::move(decoration));
        WriteFileBytes(dir.Path() / "Data/Sprites/Decorations/Urn0.png", PngBytes(20, 40));
        // Weapon pickups show the weapon's first frame.
        for (int i = 0; i < 2; ++i) {
            store->weapons.push_back(std::make_unique<WeaponInfo>());
            store->weapons.back()->frameTextures.push_back(std::make_unique<Texture>());
        }
        store->gameInfo.weaponCount = 2;
        store->healthLevels.resize(4);
        store->armourLevels.resize(4);
        NewMap();
    }
    void TearDown() override
    {
        map.reset();
        store.Close();
        PlayerCarryOver = {};
    }

    // Gives the lines with a texture a 64 x 64 picture and a tile mesh, so that their cells make
    // chunk geometry too.
    void MakeTileLinesDrawable()
    {
        store->tileMeshes.clear();
        for (auto& texture : store->tileTextures) {
            if (texture) {
                ASSERT_TRUE(texture->create(64, 64));
            }
            store->tileMeshes.push_back(texture ? std::make_unique<Mesh>() : nullptr);
        }
    }

    // A fresh level over the same world and store; the world loses the last level's shapes.
    void NewMap()
    {
        map.reset();
        map = std::make_unique<Map>(world, 0, Map::VariableTable{});
        map->mapInfo = &info;
    }

    void Cell(int32_t storey, int32_t x, int32_t y, int32_t tile, int32_t object = 0, int32_t param = 0,
              int32_t custom = 0, int32_t thing = 0)
    {
        const auto s = static_cast<std::size_t>(storey);
        map->tileLayers[s].Set(x, y, tile);
        map->objectLayers[s].Set(x, y, object);
        map->objectParamLayers[s].Set(x, y, param);
        map->customTileLayers[s].Set(x, y, custom);
        map->thingLayers[s].Set(x, y, thing);
    }

    std::vector<Box> Boxes() const
    {
        std::vector<Box> boxes;
        for (const auto& [key, shape] : world.rectangles) {
            const auto& r = static_cast<const Collision::CollisionRectangle&>(*shape);
            boxes.push_back({r.position.x, r.position.y, r.position.z, r.width, r.depth, r.height, r.group});
        }
        std::sort(boxes.begin(), boxes.end());
        return boxes;
    }

    // The one shape of a table, or null when it holds none or several.
    static Collision::CollisionShape* Only(const CollisionWorld::ShapeTable& table)
    {
        return table.size() == 1 ? table.begin()->second.get() : nullptr;
    }

    ScopedWorkDir dir;
    ScopedDataFolder data{dir.Path().string() + "/Data/"};
    GlScope gl;
    Settings settings{"Config.ini"};
    EmptyGameResources store;
    CollisionWorld world;
    MapInfo info;
    std::unique_ptr<Map> map;
};

// Boxes sorted, for comparing with what the world holds.
inline std::vector<Box> Sorted(std::vector<Box> boxes)
{
    std::sort(boxes.begin(), boxes.end());
    return boxes;
}
