// Fuzzes the sequence reader and movers: the input is a ".seq" file, loaded into the demo's
// Courtyard (its urns, crates and barrel standing at cell centres) and advanced 200 frames at a
// frame time of 0, 1/60 or a million seconds, with the skip key pressed now and then; no camera or
// object value may become no number.
// Needs a display: the level's meshes and the window want a GL context (run under Xvfb).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/pack/data_pack.h"
#include "media/renderer/renderer.h"
#include "quiet_log.h"
#include "scratch_folder.h"
#include "script/sequence.h"
#include "states/game_state.h"
#include "support/demo_level.h"
#include "support/test_renderer.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

struct Stage {
    TestRenderer renderer;
    DemoLevel level;
    GameState3D world{std::make_unique<CollisionWorld>()};
};

Stage* stage = nullptr;  // made once and never freed: the level's objects hold the world's shapes

bool Finite(float a, float b, float c)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

}  // namespace

extern "C" void FuzzTargetSetUp()
{
    EnterScratchFolder("sequence_file");
    SendLogToDevNull();
    DataFolder = std::string(STOREY_DEMO_DATA_DIR) + "/";
    stage = new Stage;
    if (!stage->level.Build("Courtyard.map", stage->world.collisionWorld.get()))
        std::abort();
    stage->world.map = std::move(stage->level.map);
    WorldState = &stage->world;
    DataFolder = "Data/";  // the sequence files are the fuzzer's
    std::filesystem::create_directories("Data/Sequences");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!stage || size == 0)
        return 0;
    const uint8_t mode = data[0];
    WriteScratchFile("Data/Sequences/Fuzz.seq", std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    Map& level = *stage->world.map;
    level.sequence.Clear();
    level.sequence.Load("Fuzz");
    level.sequence.Start();

    const float frameTimes[] = {0.0f, 1.0f / 60.0f, 1000000.0f};
    InputState& input = gRenderer->input;
    input.blockTimer = 0.0f;
    for (int frame = 0; frame < 200; ++frame) {
        input.keyPressed[0] = (mode >> (frame % 8)) & 1;
        level.sequence.Advance(frameTimes[(mode + frame) % 3]);
        if (!Finite(gRenderer->cameraPosition[0], gRenderer->cameraPosition[1], gRenderer->cameraPosition[2])
            || !Finite(gRenderer->pitch, gRenderer->yaw, gRenderer->roll))
            std::abort();
        for (const auto& object : level.entities)
            if (!Finite(object->position.x, object->position.y, object->position.z)
                || !Finite(object->rotation.x, object->rotation.y, object->rotation.z))
                std::abort();
    }
    input.keyPressed[0] = false;
    return 0;
}
