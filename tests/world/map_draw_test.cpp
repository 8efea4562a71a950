/*
 * Draws small levels through the fixture and checks which steps were drawn, in what order and how
 * often. The helpers put a floor part, doors, sprites and modelled objects into the map at a
 * distance ahead of the camera and hand back references. A test then draws a frame and compares
 * those objects' addresses with the ones recorded for a step. The last test looks at what a frame
 * leaves behind in the settings, the depth range and the sight timer.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "entities/effects/bullet_hole.h"
#include "entities/enemy/enemy.h"
#include "entities/pickup/pickup.h"
#include "map_draw_fixture.h"
#include "media/mesh/generators.h"
#include "media/models/model.h"
#include "media/models/model_info.h"

namespace {

// A sprite object that notes what the drawing left "staticshadows" at when it was drawn.
class StaticShadowsWitness : public Projectile {
public:
    StaticShadowsWitness() : Projectile(nullptr, 8.0f, 0.0f, 0.0f) {}
    // Only notes the setting and does not call the base class, so one entry in the list stands for
    // one draw of the object.
    void Draw() override { seen.push_back(gSettings->staticshadows); }
    std::vector<bool> seen;
};

class MapDrawPassesTest : public MapDrawTest {
protected:
    // A part of no tile texture over chunk (0, 0), which the camera stands in: drawn in both passes.
    void AddUntexturedPart()
    {
        MapChunk& chunk = map->chunks[0][0];
        // Parts are filed under the address of their texture, so a second call would add its
        // corners to this same part.
        Mesh& part = chunk.parts[&white];
        part.AppendPosition(0.0f, 0.0f, 0.0f);
        part.AppendPosition(256.0f, 0.0f, 0.0f);
        part.AppendPosition(0.0f, 0.0f, 256.0f);
        for (int i = 0; i < 3; ++i) {
            part.AppendNormal(0.0f, 1.0f, 0.0f);
            part.AppendTexCoord(0.0f, 0.0f);
        }
        part.AppendPart(0, 1, 2);
        // The single triangle is listed for drawing by hand, because no visibility step has filled
        // this list for the test.
        part.drawIndices = {0, 1, 2};
        part.texture = &white;
        // No definition can sit at index -1, so the part names none.
        part.definitionIndex = -1;
    }
    // The map owns the door. The reference stays good when more doors are added, since the list
    // moves its pointers and not the doors themselves.
    Door& AddDoor(float ahead)
    {
        map->doors.push_back(std::make_unique<Door>(nullptr, DoorType::kSlide));
        map->doors.back()->position = StoredAt(ahead);
        return *map->doors.back();
    }
    // A plain projectile needs constructor arguments. Any other sprite type must be default
    // constructible, as the witness is.
    template <typename T = Projectile>
    T& AddSprite(float ahead)
    {
        std::unique_ptr<T> sprite;
        if constexpr (std::is_same_v<T, Projectile>)
            sprite = std::make_unique<T>(nullptr, 8.0f, 0.0f, 0.0f);
        else
            sprite = std::make_unique<T>();
        sprite->position = StoredAt(ahead);
        // The reference is taken before the move, because the local pointer is null afterwards.
        T& added = *sprite;
        map->projectiles.push_back(std::move(sprite));
        return added;
    }
    // An object with a model, of the enemy family; kind 17 makes it a decoration.
    Enemy& AddModelled(float ahead, int32_t kind, Model& model)
    {
        map->entities.push_back(std::make_unique<Enemy>(nullptr, 1.0f));
        // The cast is sound because the entry just added is an Enemy.
        auto& object = static_cast<Enemy&>(*map->entities.back());
        object.kind = kind;
        object.position = StoredAt(ahead);
        // The object only points at the model, so the caller's model must outlive the frames that
        // draw it.
        object.model = &model;
        return object;
    }
};

TEST_F(MapDrawPassesTest, AlphaBlendModeOneDrawsDoorsAlphaListAndSecondPassTwice)
{
    AddUntexturedPart();
    const Door& door = AddDoor(100.0f);
    const Projectile& sprite = AddSprite(150.0f);
    struct Case {
        int mode;
        std::size_t times;
    };
    // Mode 1 expects two entries for the same door, {&door, &door}; modes 0 and 2 expect one. The
    // opaque pass stays at one in all three, so the whole frame is not simply drawn twice.
    for (const Case& c : std::vector<Case>{{0, 1}, {1, 2}, {2, 1}}) {
        gSettings->alphablendmode = c.mode;
        DrawFrame();
        EXPECT_EQ(Count(LevelDrawStep::OpaqueChunk), 1u) << "mode " << c.mode;
        EXPECT_EQ(Drawn(LevelDrawStep::Door), std::vector<const void*>(c.times, &door)) << "mode " << c.mode;
        EXPECT_EQ(Drawn(LevelDrawStep::AlphaObject), std::vector<const void*>(c.times, &sprite)) << "mode " << c.mode;
        EXPECT_EQ(Count(LevelDrawStep::SecondPassChunk), c.times) << "mode " << c.mode;
    }
}

TEST_F(MapDrawPassesTest, PassesRunInTheirFixedOrder)
{
    AddUntexturedPart();
    AddDoor(100.0f);
    AddSprite(150.0f);
    Model model;
    AddModelled(120.0f, EntityKind::kEnemy, model);
    map->skyMesh = GenerateLightmapQuad(10.0f, 10.0f);
    map->skyMesh->texture = &white;
    // These two settings are switched on so that the query and collider steps show up in the
    // record.
    gSettings->occlusiontest = true;
    gSettings->colliders = true;
    DrawFrame();
    const std::vector<LevelDrawStep> expected = {
        LevelDrawStep::Sky,
        LevelDrawStep::Door,
        LevelDrawStep::TowelShadows,
        LevelDrawStep::FlatShadows,
        LevelDrawStep::Model,
        LevelDrawStep::BlobShadows,
        LevelDrawStep::AlphaObject,
        LevelDrawStep::OcclusionQueries,
        LevelDrawStep::Colliders,
        LevelDrawStep::PlayerShadow,
        LevelDrawStep::PlayerView,
        LevelDrawStep::WeaponSprite,
        LevelDrawStep::PlayerPostDraw,
    };
    // Only the steps are compared, not their objects. A step that is missing, repeated or out of
    // place breaks the equality.
    std::vector<LevelDrawStep> steps;
    for (const LevelDrawEntry& entry : record)
        steps.push_back(entry.step);
    // With occlusion queries on, the level's first frame draws no chunk: its queries have not answered.
    EXPECT_EQ(steps, expected);
}

TEST_F(MapDrawPassesTest, SeeThroughDecorationsJoinTheSpritesFarthestFirst)
{
    // The first model gets no definition, and its decoration is expected among the models.
    Model opaque, seeThrough;
    ModelInfo seeThroughInfo;
    seeThroughInfo.transparent = true;
    seeThrough.definition = &seeThroughInfo;
    // Sprites and decoration are added at 100, 200 and 300 units, so drawing them in the order
    // they were added would give the reverse of the expected list.
    const Projectile& nearSprite = AddSprite(100.0f);
    const Enemy& decoration = AddModelled(200.0f, EntityKind::kDecoration, seeThrough);
    const Projectile& farSprite = AddSprite(300.0f);
    const Enemy& opaqueDecoration = AddModelled(250.0f, EntityKind::kDecoration, opaque);
    // An enemy's model is drawn with the models whatever its definition says.
    const Enemy& enemy = AddModelled(150.0f, EntityKind::kEnemy, seeThrough);
    DrawFrame();
    EXPECT_EQ(Drawn(LevelDrawStep::AlphaObject), (std::vector<const void*>{&farSprite, &decoration, &nearSprite}));
    EXPECT_EQ(Drawn(LevelDrawStep::Model), (std::vector<const void*>{&opaqueDecoration, &enemy}));
}

TEST_F(MapDrawPassesTest, FrameEndsWithStaticShadowsBackAndTheDepthRangeBehindTheView)
{
    StaticShadowsWitness& witness = AddSprite<StaticShadowsWitness>(100.0f);
    // Switched on beforehand, so that the witness can see it go off and the check after the frame
    // can see it come back.
    gSettings->staticshadows = true;
    map->visibilityTimer = 0.0f;
    DrawFrame();
    EXPECT_EQ(witness.seen, std::vector<bool>{false}) << "the alpha list is drawn with static shadows off";
    EXPECT_TRUE(gSettings->staticshadows);
    GLdouble range[2] = {};
    glGetDoublev(GL_DEPTH_RANGE, range);
    EXPECT_NEAR(range[0], 0.051, 1e-6);
    EXPECT_DOUBLE_EQ(range[1], 1.0);
    EXPECT_FLOAT_EQ(map->visibilityTimer, 0.05f) << "sight tests ran: the next round is due in 0.05 s";
    // A timer that is still above zero must come through unchanged: a new round of sight tests
    // would have set it to 0.05, and this call does not count it down.
    map->visibilityTimer = 0.02f;
    DrawFrame();
    EXPECT_FLOAT_EQ(map->visibilityTimer, 0.02f);
    // OpenGL holds an error until it is asked for, so this one check covers both frames.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
