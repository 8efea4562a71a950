// The lighting cache keys shaders and textures by address; one made where a destroyed one lived
// must be treated as new (its uniforms sent), not taken for the old one.
#include "gl_test_context.h"
#include "media/lights/lighting_uniforms.h"
#include "media/texture/texture.h"

#include <optional>

TEST_F(GLTest, ShaderMadeWhereADestroyedOneLivedGetsItsUniformsSent)
{
    environment().levelLoaded = true;
    std::optional<Shader> slot;
    slot.emplace();
    ASSERT_TRUE(LoadTestLightingShader(*slot));
    const Shader* address = &*slot;
    ApplyLightingUniforms(&*slot);

    slot.reset();
    slot.emplace();
    // The optional reuses its storage, so the address repeats; without that the test would not
    // reach the case it is about.
    ASSERT_EQ(&*slot, address);
    ASSERT_TRUE(LoadTestLightingShader(*slot));
    const uint64_t before = gLightingCounters.uniformsSent;
    ApplyLightingUniforms(&*slot);
    EXPECT_EQ(gLightingCounters.uniformsSent - before, 2u) << "enabledLights and resolution again";
    ResetLights();
}

TEST_F(GLTest, NormalMapMadeWhereADestroyedOneLivedIsSentAgainAndBound)
{
    Shader shader;
    ASSERT_TRUE(LoadTestLightingShader(shader));
    environment().levelLoaded = true;
    environment().lightingShader = &shader;
    // Null applies the environment's shader and sends its first uniforms now, so that they do not
    // count in the difference taken below.
    ApplyLightingUniforms(nullptr);

    std::optional<Texture> map;
    map.emplace();
    ASSERT_TRUE(map->create(4, 4));
    const Texture* address = &*map;
    SetNormalMapUniforms(&*map, false, true);
    BindTextureOnce(&*map);

    map.reset();
    // Destroying the bound texture clears the pointer, or BindTextureOnce would take the next
    // texture at this address for one already bound.
    EXPECT_EQ(LastBoundTexture, nullptr);
    map.emplace();
    ASSERT_EQ(&*map, address);
    ASSERT_TRUE(map->create(4, 4));
    const uint64_t before = gLightingCounters.uniformsSent;
    SetNormalMapUniforms(&*map, false, true);
    EXPECT_EQ(gLightingCounters.uniformsSent - before, 1u) << "normalMap again";
    ResetLights();
    // The environment is static and outlives the local shader, so the pointer must not stay in it.
    environment().lightingShader = nullptr;
}
