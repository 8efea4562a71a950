/*
 * Checks the text form of the saved HUD, map light, weapon values, scripts, shaders, carried
 * weapons and sounds. One filled-in example is formatted and compared with a fixed text, then
 * parsed and formatted again. The same values in an older way of quoting have to parse to the same
 * result. The other tests edit that fixed text, or pass short ones, to tell apart what Parse
 * accepts as absent, what it replaces by zero with a note, and what it refuses with a line number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_text.h"

#include "frontend/save/saved_presentation.h"

namespace {

SavedPresentation ExamplePresentation()
{
    SavedPresentation p;
    // A path with a space is written in quotes, while the mask's path below has none and is
    // written bare, so both forms are covered.
    p.hudImages.push_back({"Logo", 0.5f, 0.1f, 2.0f, 1.0f, 1.0f, 0.0f, 0.0f, 45.0f, "HUD/My Logo.png", 1});
    p.hudMasks.push_back({"Dark", 0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 8.0f, 8.0f, 0.0f, "HUD/Moon.png", 3});
    p.hudTexts.push_back({"Hint", "two words", 12.0f, 0.5f, 0.25f, 1.0f, {255, 128, 0}});
    // Quotes, a line feed and a backslash in one text: each would break a line-based, quoted
    // format if written as it is.
    p.hudTexts.push_back({"Odd", "say \"hi\"\nback\\slash", 10.0f, 0.0f, 0.0f, 0.0f, {0, 0, 0}});
    p.mapLight = SavedMapLight{{0.5f, 0.5f, 0.25f, 1.0f}, {0.0f, -1.0f, 0.5f}, {20, 30, 40, 255}};
    p.weaponValues.push_back({6, 60, 40, -1, 1, 1000000.0f, 32.0f, 2.5f, 1.0f, 20.0f, 1.5f});
    p.scripts.push_back({"Gate", {{"mood", "very glad"}, {"note", "line\nbreak"}}});
    // A script without variables still writes its name and a count of 0.
    p.scripts.push_back({"Intro", {}});
    p.shaderName = "Glow";
    // The reference points into p.shaders, and the push_back of "default" further down may move
    // the elements. Whatever is set through glow has to be set before it.
    SavedShaderValues& glow = p.shaders.emplace_back();
    glow.name = "Glow";
    // Each of the seven uniform groups gets one entry here, while "default" leaves them all empty
    // and so writes seven lines of 0.
    glow.uniforms.floats["strength"] = 0.75f;
    glow.uniforms.ints["steps"] = -3;
    glow.uniforms.bools["on"] = true;
    glow.uniforms.vec2s["shift"] = {1.0f, 2.0f};
    glow.uniforms.vec3s["tint"] = {0.5f, 0.25f, 1.0f};
    glow.uniforms.vec4s["box"] = {1.0f, 2.0f, 3.0f, 4.0f};
    glow.uniforms.textures["noise"] = "Textures/Noise.png";
    p.shaders.push_back({"default", {}});
    p.carried.push_back({6, 54, true});
    p.carried.push_back({0, 0, false});
    p.nextSoundId = 41;
    p.sounds.push_back({12, 2, 22050, 96.0f, 40.0f, 160.0f, 128.0f, 1.0f, 0.0f, true});
    return p;
}

// From the current shader on, both writers wrote the blocks alike.
const std::string kShadersToSounds =
    "Glow\n"
    "2\nGlow\n1\nstrength\n0.75\n1\nsteps\n-3\n1\non\n1\n1\nshift\n1 2\n1\ntint\n0.5 0.25 1\n1\nbox\n1 2 3 4\n"
    "1\nnoise\nTextures/Noise.png\n"
    "default\n0\n0\n0\n0\n0\n0\n0\n"
    "2\n6 54 1\n0 0 0\n"
    "1\n41\n12 2 22050 96 40 160 128 1 0 1\n";

// Floats have up to ten significant digits, hence 0.1000000015 for 0.1f and 1000000 without an
// exponent. Quoted words open with a backslash and a quote, and inside them a line feed becomes a
// backslash and n, and a backslash is doubled. kShadersToSounds must stay defined above: strings
// at namespace scope in one file are initialised in the order of their definitions.
const std::string kExampleText =
    "1\nLogo 0.5 0.1000000015 2 1 1 0 0 45 \\\"HUD/My Logo.png\" 1\n"
    "1\nDark 0 0 0 2 2 8 8 0 HUD/Moon.png 3\n"
    "2\nHint \\\"two words\" 12 0.5 0.25 1 255 128 0\nOdd \\\"say \\\"hi\\\"\\nback\\\\slash\" 10 0 0 0 0 0 0\n"
    "0.5 0.5 0.25 1 0 -1 0.5 20 30 40 255\n"
    "1\n6 60 40 -1 1 1000000 32 2.5 1 20 1.5\n"
    "2\nGate\n2\nmood\n\\\"very glad\"\nnote\n\\\"line\\nbreak\"\nIntro\n0\n"
    + kShadersToSounds;

// The same blocks as the writer before this engine's own quoting wrote them.
const std::string kOlderText =
    "1\nLogo 0.5 0.1000000015 2 1 1 0 0 45 \"HUD/My Logo.png\" 1\n"
    "1\nDark 0 0 0 2 2 8 8 0 HUD/Moon.png 3\n"
    "2\nHint \"two words\" 12 0.5 0.25 1 255 128 0\nOdd \"say \\\"hi\\\"#back\\slash\" 10 0 0 0 0 0 0\n"
    "0.5 0.5 0.25 1 0 -1 0.5 20 30 40 255\n"
    "1\n6 60 40 -1 1 1000000 32 2.5 1 20 1.5\n"
    "2\nGate\n2\nmood\n\"very glad\"\nnote\n\"line#break\"\nIntro\n0\n"
    + kShadersToSounds;

TEST(SavedPresentation, WritesTheTenBlocksAndReadsThemBack)
{
    // The comparison with a fixed text pins the format itself; a round trip alone would also pass
    // if writer and reader changed together.
    const std::string text = Formatted(ExamplePresentation());
    EXPECT_EQ(text, kExampleText);
    SavedPresentation read;
    std::string error;
    ASSERT_TRUE(Parse(text, read, error)) << error;
    EXPECT_EQ(Formatted(read), text);
    // Texts, names and values with spaces, quotes, backslashes and line feeds come back whole.
    EXPECT_EQ(read.hudTexts[0].text, "two words");
    EXPECT_EQ(read.hudTexts[1].text, "say \"hi\"\nback\\slash");
    EXPECT_EQ(read.hudImages[0].path, "HUD/My Logo.png");
    EXPECT_EQ(read.scripts[0].locals[1].second, "line\nbreak");
    EXPECT_EQ(read.weaponValues[0].projectileSpeed, 1000000.0f);
    EXPECT_EQ(read.shaders[0].uniforms.vec4s.at("box").w, 4.0f);
    EXPECT_TRUE(read.carried[0].owned);
    EXPECT_EQ(read.sounds[0].cursor, 22050u);
}

TEST(SavedPresentation, AnOlderFileReadsAsItWasWritten)
{
    SavedPresentation read;
    std::string error;
    ASSERT_TRUE(Parse(kOlderText, read, error)) << error;
    // The older form opens with a bare quote, has # for a line feed and leaves a backslash single.
    // Once read, it is written in the current form, so the result equals kExampleText.
    EXPECT_EQ(Formatted(read), kExampleText);
}

TEST(SavedPresentation, AUniformThatIsNoFiniteNumberReadsAsZeroWithANote)
{
    // The vec3 line also loses a number: "0.5 inf" keeps 0.5, the infinite part becomes 0 and so
    // does the missing third. That gives (0.5, 0, 0) and a single note for the line.
    const std::string text = Replaced(Replaced(kExampleText, "strength\n0.75\n", "strength\nnan\n"),
                                      "tint\n0.5 0.25 1\n", "tint\n0.5 inf\n");
    SavedPresentation read;
    std::string error;
    ASSERT_TRUE(Parse(text, read, error)) << error;
    const ShaderUniforms& glow = read.shaders[0].uniforms;
    EXPECT_EQ(glow.floats.at("strength"), 0.0f);
    EXPECT_EQ(glow.vec3s.at("tint"), sf::Glsl::Vec3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(read.uniformNotes,
              (std::vector<std::string>{
                  "float uniform \"strength\" of shader \"Glow\" holds \"nan\", no finite number; 0 is used",
                  "vec3 uniform \"tint\" of shader \"Glow\" holds \"0.5 inf\", no finite number; 0 is used"}));
}

TEST(SavedPresentation, EmptyAndShortLinesLeaveTheirBlocksOut)
{
    // The nine empty lines of the first text stand for images, masks, texts, light, weapon values,
    // scripts, shader name, carried weapons and sounds.
    SavedPresentation read;
    std::string error;
    // Every block that may be absent is, and an empty shader name skips the uniforms too.
    ASSERT_TRUE(Parse("\n\n\n\n\n\n\n\n\n", read, error)) << error;
    EXPECT_FALSE(read.mapLight.has_value());
    EXPECT_TRUE(read.shaderName.empty());
    EXPECT_FALSE(read.nextSoundId.has_value());

    // A short light line is skipped; a weapon line cut short ends its block, and the line after
    // it counts the scripts. An older file's text keeps its spaces as the byte 1.
    ASSERT_TRUE(
        Parse("0\n0\n1\nHint two\x01words 12 0.5 0.5 1 0 0 0\n1 2 3\n3\n1 2 3 4 5 6 7 8 9 10 11\n1 2\n0\n"
              "default\n0\n0\n0\n0\n",
              read, error))
        << error;
    // In the literal above, the hex escape ends at the w of "words" because w is no hex digit; a
    // following letter from a to f would be taken into it.
    EXPECT_EQ(read.hudTexts[0].text, "two words");
    EXPECT_FALSE(read.mapLight.has_value());
    // The count line says 3, but only the first line has all eleven numbers. "1 2" ends the block,
    // and the 0 after it is read as the number of scripts.
    ASSERT_EQ(read.weaponValues.size(), 1u);
    EXPECT_EQ(read.weaponValues[0].range, 11.0f);
    EXPECT_TRUE(read.scripts.empty());
    // A sound block with a count of 0 still carries a next sound number, here 0, unlike the empty
    // line above that leaves it unset.
    ASSERT_TRUE(read.nextSoundId.has_value());
    EXPECT_EQ(*read.nextSoundId, 0u);
}

TEST(SavedPresentation, ADamagedBlockIsRefusedAtItsLine)
{
    const std::string good = kExampleText;
    // The search texts reach into neighbouring lines because a lone "1" stands in many places:
    // "strength", "0.75", "1" picks the count of the int uniforms.
    const auto replaced = [&](const std::string& from, const std::string& to) { return Replaced(good, from, to); };
    // Lines count from 1 over the whole text: 20 is the current shader, 21 the number of shaders,
    // 22 to 25 "Glow" with its float group, 26 the int count, 27 "steps" and 28 its value. A light
    // line that is too short would be skipped, but eleven words with "dim" among them are refused.
    // Likewise an empty count is refused inside a script or a sound block that has begun.
    const struct {
        const char* name;
        std::string text;
        std::string error;
    } cases[] = {
        {"image without autoscale", replaced(" 1\n1\nDark", "\n1\nDark"),
         "line 2: expected HUD image line of eleven fields, found \"Logo 0.5 0.1000000015 2 1 1 0 0 45 "
         "\\\"HUD/My Logo.png\"\""},
        {"word in the light line", replaced("0.5 0.5 0.25 1 0", "0.5 0.5 dim 1 0"),
         "line 8: expected a sun and ambient light line of eleven numbers, found \"0.5 0.5 dim 1 0 -1 0.5 20 30 40 "
         "255\""},
        {"no count of a script's variables", replaced("Intro\n0\n", "Intro\n\n"),
         "line 19: expected the count of the variables of script \"Intro\", found \"\""},
        {"no count of a uniform group", replaced("strength\n0.75\n1\n", "strength\n0.75\nx\n"),
         "line 26: expected the count of the int uniforms of shader \"Glow\", found \"x\""},
        {"int uniform that is no number", replaced("steps\n-3\n", "steps\nfew\n"),
         "line 28: expected a value of the int uniforms of shader \"Glow\", found \"few\""},
        {"sound cut short", replaced(" 1 0 1\n", " 1 0\n"),
         "line 57: expected a sound line of ten numbers, found \"12 2 22050 96 40 160 128 1 0\""},
        {"no next sound number", replaced("1\n41\n", "1\n\n"), "line 56: expected the next sound number, found \"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavedPresentation read;
        std::string error;
        EXPECT_FALSE(Parse(c.text, read, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
