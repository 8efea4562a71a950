/*
 * Checks that Shader::bind skips needless program switches without letting its record of the bound
 * shader drift from the real GL state. The tests compare that record, seen through LastBoundShader
 * and the ProgramSwitches counter, with what GL itself reports. The fixture compiles two shaders
 * from one source and starts each test with nothing bound. Further tests cover the texture units a
 * shader's samplers get and the record's handling of destroyed shaders.
 */
#include "media/shader/shader.h"
#include "media/texture/texture.h"
#include "support/gl_window.h"

#include <GL/glew.h>
#include <SFML/Graphics/RectangleShape.hpp>
#include <gtest/gtest.h>

#include <optional>

namespace {
// Each uniform contributes to the output colour, so the GLSL compiler cannot drop it; a dropped
// one would have no location for the helpers to query.
const char* kTwoSamplers = R"(
uniform sampler2D first;
uniform sampler2D second;
uniform sampler2D texture;
uniform float gain;
void main() { gl_FragColor = (texture2D(first, gl_TexCoord[0].xy) + texture2D(second, gl_TexCoord[0].xy)
                              + texture2D(texture, gl_TexCoord[0].xy)) * gain; }
)";

GLuint CurrentProgram()
{
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return static_cast<GLuint>(program);
}

// A sampler uniform holds the number of the texture unit it reads from. The result stays -1 when
// the name has no location.
GLint SamplerUnit(const Shader& shader, const char* name)
{
    GLint unit = -1;
    glGetUniformiv(shader.getNativeHandle(), glGetUniformLocation(shader.getNativeHandle(), name), &unit);
    return unit;
}

// GL reports the 2D binding of the active unit only, so the unit is selected for the query. Unit 0
// is active afterwards, whichever was active before.
GLuint TextureOnUnit(int unit)
{
    GLint name = 0;
    glActiveTexture(GL_TEXTURE0 + unit);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    glActiveTexture(GL_TEXTURE0);
    return static_cast<GLuint>(name);
}

class ShaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(a.loadFromMemory(kTwoSamplers, sf::Shader::Fragment));
        ASSERT_TRUE(b.loadFromMemory(kTwoSamplers, sf::Shader::Fragment));
        // Gives each test the same start, because the record is shared by all shaders and would
        // otherwise carry over from the test before.
        Shader::bind(nullptr);
    }
    // The counter is static and runs on across tests, so only the difference around the call means
    // anything.
    uint64_t SwitchesDuring(const std::function<void()>& binds)
    {
        const uint64_t before = Shader::ProgramSwitches();
        binds();
        return Shader::ProgramSwitches() - before;
    }

    // Declared before the shaders, so the context exists when they are built and is still there
    // when they are destroyed.
    GlTestWindow gl;
    Shader a;
    Shader b;
};
}  // namespace

TEST_F(ShaderTest, RebindingTheSameShaderSkipsTheProgramSwitch)
{
    EXPECT_EQ(SwitchesDuring([&] {
                  Shader::bind(&a);
                  Shader::bind(&a);
              }),
              1u);
    EXPECT_EQ(SwitchesDuring([&] {
                  Shader::bind(&a);
                  Shader::bind(nullptr);
                  Shader::bind(&a);
              }),
              2u)
        << "a was still bound: none, then a again";
    // Each of the four calls changes the binding, so none can be skipped.
    EXPECT_EQ(SwitchesDuring([&] {
                  Shader::bind(nullptr);
                  Shader::bind(&a);
                  Shader::bind(nullptr);
                  Shader::bind(&a);
              }),
              4u);
    EXPECT_EQ(CurrentProgram(), a.getNativeHandle());
    EXPECT_EQ(LastBoundShader, &a);
}

TEST_F(ShaderTest, FromNothingAThenNoneThenAIsThreeSwitches)
{
    // The same three calls count two in the test above, where a was already bound; from nothing,
    // the first bind is a switch as well.
    EXPECT_EQ(SwitchesDuring([&] {
                  Shader::bind(&a);
                  Shader::bind(nullptr);
                  Shader::bind(&a);
              }),
              3u);
}

TEST_F(ShaderTest, UniformSetterOfAnotherShaderRestoresTheBoundProgram)
{
    Shader::bind(&a);
    // Setting a uniform makes b's program current for a moment. The zero switches below show that
    // the record still names a, in step with GL.
    b.setUniform("gain", 0.5f);
    EXPECT_EQ(CurrentProgram(), a.getNativeHandle());
    EXPECT_EQ(SwitchesDuring([&] { Shader::bind(&a); }), 0u);
}

TEST_F(ShaderTest, ShaderWithoutProgramMakesNoProgramCurrent)
{
    Shader empty;
    Shader::bind(&a);
    Shader::bind(&empty);
    EXPECT_EQ(CurrentProgram(), 0u);
    // The record keeps the empty shader itself, not null, although GL has no program current.
    EXPECT_EQ(LastBoundShader, &empty);
}

TEST_F(ShaderTest, SfmlDrawWithAShaderDoesNotFoolTheNextBind)
{
    // SFML binds b for its draw and leaves no program current afterwards, behind our record.
    Shader::bind(&a);
    sf::RectangleShape quad({8, 8});
    gl.window().draw(quad, &b);
    gl.window().setActive(true);
    Shader::bind(&a);
    EXPECT_EQ(CurrentProgram(), a.getNativeHandle());

    // SFML resets its states on a push and leaves no program current, so this bind must set a's
    // program again even though a was the last one bound.
    gl.window().pushGLStates();
    Shader::bind(&a);
    EXPECT_EQ(CurrentProgram(), a.getNativeHandle());
    gl.window().popGLStates();
}

TEST_F(ShaderTest, TexturesGoToUnitsInLocationOrderAndCurrentTextureToZero)
{
    Texture first;
    Texture second;
    ASSERT_TRUE(first.create(4, 4));
    ASSERT_TRUE(second.create(4, 4));
    // Set in the opposite order of their locations: units follow the locations, not the calls.
    const GLint firstLocation = glGetUniformLocation(a.getNativeHandle(), "first");
    const GLint secondLocation = glGetUniformLocation(a.getNativeHandle(), "second");
    // The GLSL linker chooses the locations, so the test asks which sampler comes first. If
    // "first" is at 0 and "second" at 1, "first" is expected on unit 1 and "second" on unit 2.
    const bool firstIsLower = firstLocation < secondLocation;
    const char* high = firstIsLower ? "second" : "first";
    const char* low = firstIsLower ? "first" : "second";
    const Texture& highTexture = firstIsLower ? second : first;
    const Texture& lowTexture = firstIsLower ? first : second;
    a.setUniform(high, highTexture);
    a.setUniform(low, lowTexture);
    // Unit 0 is kept for the texture of whatever SFML is drawing, so the shader's own textures
    // begin at unit 1.
    a.setUniform("texture", sf::Shader::CurrentTexture);

    Shader::bind(&a);
    EXPECT_EQ(SamplerUnit(a, low), 1);
    EXPECT_EQ(SamplerUnit(a, high), 2);
    EXPECT_EQ(SamplerUnit(a, "texture"), 0);
    EXPECT_EQ(TextureOnUnit(1), lowTexture.getNativeHandle());
    EXPECT_EQ(TextureOnUnit(2), highTexture.getNativeHandle());

    // RebindTextures restores the units without a program switch.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(SwitchesDuring([&] { a.RebindTextures(); }), 0u);
    EXPECT_EQ(TextureOnUnit(1), lowTexture.getNativeHandle());
    EXPECT_EQ(TextureOnUnit(2), highTexture.getNativeHandle());
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0);
}

TEST_F(ShaderTest, ANewShaderAtADestroyedOnesAddressIsNotTakenForIt)
{
    // Static, so the hook can write to it without a capture. The same hook object is later passed
    // to Remove.
    static const sf::Shader* reported = nullptr;
    const auto hook = [](const sf::Shader* dying) { reported = dying; };
    Shader::DestroyedHooks().Add(hook);

    // The optional reuses its own storage, so the second emplace is certain to build the new
    // shader at the old address.
    std::optional<Shader> slot;
    slot.emplace();
    ASSERT_TRUE(slot->loadFromMemory(kTwoSamplers, sf::Shader::Fragment));
    const Shader* address = &*slot;
    Shader::bind(address);
    slot.reset();
    // Were the old address still recorded, the bind of the new shader below would look redundant
    // and be skipped, leaving its program unset.
    EXPECT_EQ(LastBoundShader, nullptr);
    EXPECT_EQ(reported, address);
    Shader::DestroyedHooks().Remove(hook);

    slot.emplace();
    ASSERT_EQ(&*slot, address);
    ASSERT_TRUE(slot->loadFromMemory(kTwoSamplers, sf::Shader::Fragment));
    EXPECT_EQ(SwitchesDuring([&] { Shader::bind(&*slot); }), 1u);
    EXPECT_EQ(CurrentProgram(), slot->getNativeHandle());
}
