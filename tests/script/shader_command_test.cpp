/*
 * The script command "shader" is run against real GLSL programs, and its effect is checked in two
 * places: the uniform values held by the GL program and the tables the store keeps beside it.
 * Shaders are stored under the name given by the script, but currentShaderName and the uniform
 * tables go by the file's name. The fixture writes one shader pair and two images, one inside the
 * data folder and one outside it. Further tests cover refused numbers, too few words, texture
 * loading and the wait for the level build.
 */
#include <GL/glew.h>
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/text/log.h"
#include "definitions/store/game_resources.h"
#include "frontend/game_state_vn.h"
#include "level_command_fixture.h"
#include "media/shader/shader.h"

namespace {

// Every uniform takes part in the output, so that none is optimised away.
const char* const kWaterVertex = R"(#version 120
uniform float time;
void main()
{
    gl_Position = ftransform() + vec4(time * 0.0);
    gl_TexCoord[0] = gl_MultiTexCoord0;
}
)";
// A uniform the linker drops has location -1 and could not be read back, so a new uniform needs a
// use here as well as a declaration.
const char* const kWaterFragment = R"(#version 120
uniform float time;
uniform int count;
uniform bool on;
uniform vec2 offset;
uniform vec3 shade;
uniform vec4 tint;
uniform sampler2D noiseMap;
void main()
{
    vec4 colour = texture2D(noiseMap, gl_TexCoord[0].xy + offset) * tint;
    if (on)
        colour.rgb += shade;
    gl_FragColor = colour + vec4(time + float(count));
}
)";

class ShaderCommandTest : public LevelCommandTest {
protected:
    void SetUp() override
    {
        // The base fixture must be set up first, since the writes below go into its working
        // folder.
        LevelCommandTest::SetUp();
        WriteFileBytes("Data/Shaders/water.vert", kWaterVertex);
        WriteFileBytes("Data/Shaders/water.frag", kWaterFragment);
        // saveToFile creates no folders, so the one for the texture must exist beforehand.
        std::filesystem::create_directories("Data/Textures");
        sf::Image noise;
        noise.create(4, 4, sf::Color::Red);
        ASSERT_TRUE(noise.saveToFile("Data/Textures/noise.png"));
        // This copy lies beside "Data", where "../x.png" would lead from inside it, so a refusal
        // is not just a file that cannot be found.
        ASSERT_TRUE(noise.saveToFile("x.png"));
    }

    int32_t Command(std::vector<std::string> arguments) { return Run("shader", std::move(arguments)); }

    // Reads a float or vector uniform back from the current program, which need not be bound for
    // this. The count must be at least the number of components of the uniform, because GL writes
    // that many values whatever the size of the vector.
    std::vector<float> Floats(const char* name, size_t count)
    {
        // GL leaves the buffer untouched when the location is invalid, so -99 in a failure message
        // points to a uniform that was not found.
        std::vector<float> values(count, -99.0f);
        const GLuint program = store->currentShader->getNativeHandle();
        glGetUniformfv(program, glGetUniformLocation(program, name), values.data());
        return values;
    }
    // Serves both int and bool uniforms: GL returns a bool as 0 or 1 when it is asked for
    // integers.
    GLint Int(const char* name)
    {
        GLint value = -99;
        const GLuint program = store->currentShader->getNativeHandle();
        glGetUniformiv(program, glGetUniformLocation(program, name), &value);
        return value;
    }

    // Takes the file's name, not the shader's. An unknown name throws from at() and fails the test
    // instead of quietly creating an empty table.
    ShaderUniforms& Table(const std::string& name) { return store->shaderUniforms.at(name); }
};

TEST_F(ShaderCommandTest, LoadedShaderBecomesCurrentAndTakesEachUniformTypeIntoItsTable)
{
    // The first word after "load" is the shader's name, the second its file; here they are equal,
    // and a later test tells them apart.
    EXPECT_EQ(Command({"load", "water", "water"}), 1);
    ASSERT_TRUE(store->shaders.count("water"));
    EXPECT_EQ(store->currentShader, store->shaders.at("water").get());
    EXPECT_EQ(store->currentShaderName, "water");
    ASSERT_NE(store->currentShader->getNativeHandle(), 0u);

    Command({"float", "time", "2.5"});
    EXPECT_EQ(Floats("time", 1), std::vector<float>{2.5f});
    EXPECT_FLOAT_EQ(Table("water").floats.at("time"), 2.5f);

    // Numbers are rounded down, not towards zero, so -0.5 becomes -1; 1e12 is held at the largest
    // 32-bit integer.
    for (const auto& [text, whole] :
         std::vector<std::pair<const char*, int>>{{"2.9", 2}, {"-0.5", -1}, {"1e12", 2147483647}}) {
        Command({"int", "count", text});
        EXPECT_EQ(Int("count"), whole) << text;
        EXPECT_EQ(Table("water").ints.at("count"), whole) << text;
    }
    // The word "true" counts only in lower case, and "10" is as true as "1".
    for (const auto& [text, on] : std::vector<std::pair<const char*, bool>>{
             {"1", true}, {"10", true}, {"true", true}, {"True", false}, {"0", false}, {"yes", false}}) {
        Command({"bool", "on", text});
        EXPECT_EQ(Int("on"), on ? 1 : 0) << text;
        EXPECT_EQ(Table("water").bools.at("on"), on) << text;
    }
    Command({"vec2", "offset", "0.25", "0.5"});
    Command({"vec3", "shade", "1", "2", "3"});
    Command({"vec4", "tint", "1", "0", "0", "0.5"});
    EXPECT_EQ(Floats("offset", 2), (std::vector<float>{0.25f, 0.5f}));
    EXPECT_EQ(Floats("shade", 3), (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(Floats("tint", 4), (std::vector<float>{1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(Table("water").vec2s.at("offset"), sf::Glsl::Vec2(0.25f, 0.5f));
    EXPECT_EQ(Table("water").vec3s.at("shade"), sf::Glsl::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Table("water").vec4s.at("tint").w, 0.5f);
    // The words "True" and "yes" were read as false without a complaint about a failed number
    // conversion.
    EXPECT_EQ(LogText(), "");

    // A text that is no number reads as 0, converted once for the shader and the table.
    Command({"float", "time", "x"});
    EXPECT_EQ(Floats("time", 1), std::vector<float>{0.0f});
    EXPECT_EQ(LogText(), "[Script/FSM Error] Failed to convert 'x' to a number\n");
}

TEST_F(ShaderCommandTest, ANumberThatIsNotFiniteIsRefusedAndChangesNothing)
{
    ASSERT_EQ(Command({"load", "water", "water"}), 1);
    Command({"float", "time", "2.5"});
    Command({"vec3", "shade", "1", "2", "3"});
    ClearLog();
    // A refused number answers 0, unlike a missing word or an unknown subcommand, which answer 1.
    EXPECT_EQ(Command({"float", "time", "nan"}), 0);
    // One bad component rejects the whole vector: neither the 1 before it nor the 3 after it is
    // stored.
    EXPECT_EQ(Command({"vec3", "shade", "1", "inf", "3"}), 0);
    EXPECT_EQ(Floats("time", 1), std::vector<float>{2.5f});
    EXPECT_EQ(Table("water").floats.at("time"), 2.5f);
    EXPECT_EQ(Table("water").vec3s.at("shade"), sf::Glsl::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_NE(LogText().find("Invalid number specified with 'shader float' command"), std::string::npos) << LogText();
    EXPECT_NE(LogText().find("Invalid number specified with 'shader vec3' command"), std::string::npos) << LogText();
}

TEST_F(ShaderCommandTest, NameAndFileDifferAndSetChoosesOnlyAShaderThatExists)
{
    Command({"load", "sea", "water"});
    EXPECT_EQ(store->currentShader, store->shaders.at("sea").get());
    EXPECT_EQ(store->currentShaderName, "water");
    Command({"float", "time", "1"});
    // The value is filed under "water", the file, although the shader itself is stored as "sea".
    EXPECT_EQ(Table("water").floats.at("time"), 1.0f);
    EXPECT_FALSE(store->shaderUniforms.count("sea"));

    Shader* sea = store->currentShader;
    // A name that does not exist, a load without a file and two unknown subcommands all answer 1,
    // log nothing and keep the current shader.
    for (const std::vector<std::string>& unchanged :
         {std::vector<std::string>{"set", "unknown"}, {"load", "default"}, {"fog", "1"}, {"float2", "time", "3"}}) {
        EXPECT_EQ(Command(unchanged), 1) << unchanged[0];
        EXPECT_EQ(store->currentShader, sea) << unchanged[0];
        EXPECT_EQ(store->currentShaderName, "water") << unchanged[0];
    }
    // Looking up an unknown name must not leave an empty entry in the store.
    EXPECT_FALSE(store->shaders.count("unknown"));
    EXPECT_EQ(LogText(), "");

    Command({"set", "default"});
    EXPECT_EQ(store->currentShader, store->shaders.at("default").get());
    EXPECT_EQ(store->currentShaderName, "default");

    // Files that do not load still leave their shader current, under the file's name.
    Command({"set", "broken", "missing"});
    EXPECT_EQ(store->currentShader, store->shaders.at("broken").get());
    EXPECT_EQ(store->currentShaderName, "missing");
    EXPECT_TRUE(store->shaderUniforms.count("missing"));
}

TEST_F(ShaderCommandTest, MissingWordsAreReportedWithVec4UnderVec2sName)
{
    // Each case is one word short of what its form needs. The vec4 message carries the name of
    // vec2, and the test holds the text to that.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "shader"},
        {{"set"}, "shader set"},
        {{"load"}, "shader load"},
        {{"float", "time"}, "shader float"},
        {{"int", "count"}, "shader int"},
        {{"bool", "on"}, "shader bool"},
        {{"vec2", "offset", "1"}, "shader vec2"},
        {{"vec3", "shade", "1", "2"}, "shader vec3"},
        {{"vec4", "tint", "1", "0", "0"}, "shader vec2"},
        {{"texture", "noiseMap"}, "shader texture"},
    };
    for (const auto& [arguments, words] : cases) {
        ClearLog();
        EXPECT_EQ(Command(arguments), 1);
        EXPECT_EQ(LogText(), "[Script Error] .script : Not enough parameters specified with '" + words + "' command\n");
    }
    // The rejected commands stored nothing; at() also requires that the default shader has a table
    // without any load.
    EXPECT_EQ(store->shaderUniforms.at("default").vec4s.size() + store->shaderUniforms.at("default").floats.size(), 0u);
}

TEST_F(ShaderCommandTest, ATextureLoadsOnceByItsPathAndOneOutsideTheDataFolderIsNeverRead)
{
    Command({"load", "water", "water"});
    Command({"texture", "noiseMap", "Textures/noise.png"});
    ASSERT_TRUE(store->shaderTextures.count("Textures/noise.png"));
    const Texture* noise = store->shaderTextures.at("Textures/noise.png").get();
    ASSERT_NE(noise, nullptr);
    Command({"texture", "noiseMap", "Textures/noise.png"});
    // The same pointer after the second command shows that the texture was found by its path and
    // not loaded again.
    EXPECT_EQ(store->shaderTextures.at("Textures/noise.png").get(), noise);
    EXPECT_EQ(Table("water").textures.at("noiseMap"), "Textures/noise.png");
    EXPECT_EQ(LogText(), "");

    // Refused by the loader: nothing is bound, the path the script gave is still recorded.
    Command({"texture", "noiseMap", "../x.png"});
    // The entry exists but is null, so code that walks shaderTextures must expect null textures.
    EXPECT_EQ(store->shaderTextures.at("../x.png"), nullptr);
    EXPECT_EQ(Table("water").textures.at("noiseMap"), "../x.png");
    EXPECT_NE(LogText().find("Refused"), std::string::npos) << LogText();
}

TEST_F(ShaderCommandTest, WaitsForTheLevelBuildButRunsAtOnceWithoutAnyLevel)
{
    UnbuiltLevel();
    Command({"load", "water", "water"});
    EXPECT_FALSE(store->shaders.count("water"));
    EXPECT_EQ(vn.deferredCommands.size(), 1u);

    // No level at all differs from an unbuilt one: there is no build to wait for, so the command
    // takes effect immediately.
    world.map.reset();
    Command({"load", "water", "water"});
    EXPECT_EQ(store->currentShaderName, "water");
}

}  // namespace
