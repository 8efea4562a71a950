/*
 * Reads short Config.ini texts into Settings, saves them with SaveSettings and checks the
 * resulting fields, the bytes written and the log. The fixture gives each test a work folder and a
 * fake display, since reading also fits the window size and the shader options to what the display
 * offers. Two groups need more: one reads without the fake display, and one makes saves fail,
 * partly in a child process, to see that the old file survives.
 */
#include "core/config/config_file.h"
#include "core/config/config_keys.h"
#include "core/io/replace_file.h"
#include "core/settings/settings.h"
#include "core/text/log.h"
#include "support/fake_display.h"
#include "support/files.h"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <string>

namespace {
using Key = sf::Keyboard;

// Refers to the shared facts themselves, so a test that changes them must do so before it reads a
// config.
DisplayFacts& gFacts = ScopedDisplayFacts::facts;

// Every test reads with a display of known modes and, unless it says otherwise, shaders.
class ConfigFileTest : public ::testing::Test {
protected:
    static Settings Read(const std::string& text)
    {
        // Replaces any Config.ini an earlier step left, including one that SaveSettings wrote.
        WriteFileBytes("Config.ini", text);
        return Settings("Config.ini");
    }

    ScopedWorkDir dir_;
    ScopedDisplayFacts display_;
};

void ExpectSameConfigFields(const Settings& a, const Settings& b)
{
    // Goes through the table of config entries, so a new entry is compared without a change here.
    // An entry's member pointers that are null are skipped.
    for (const ConfigEntry& e : ConfigEntries()) {
        if (e.flag) {
            EXPECT_EQ(a.*e.flag, b.*e.flag) << e.key;
        }
        if (e.whole) {
            EXPECT_EQ(a.*e.whole, b.*e.whole) << e.key;
        }
        if (e.number) {
            EXPECT_FLOAT_EQ(a.*e.number, b.*e.number) << e.key;
        }
    }
    // Script bindings have names chosen by the player and are no table entries, so they need their
    // own comparison.
    EXPECT_EQ(a.scriptBindings, b.scriptBindings);
}

const char* const kFullConfig =
    "[Video]\nvsync=1\nframelimit=144\nfullscreen=1\nwidth=1024\nheight=768\ndrawparticles=0\ndrawblood=0\n"
    "modelsinterpolation=0\nparticlesnumber=250\ndecalsnumber=7\ntextureinterpolation=1\nforcemipmaps=1\n"
    "drawoutlines=1\nlightmapsize=32\nstaticshadows=1\noutlinewidth=1.25\nscale=0.75\nlightingquality=4\n"
    "perpixellighting=0\nsubdivision=2\nposteffects=1\nbloom=1\nbloomintensity=0.8\nfxaa=1\nshadowstype=2\n"
    "shadowsize=512\nshadowsnumber=3\ndrawshadows=0\nsimpleenemiesshadows=1\ntexcompression=1\n"
    "occlusiontest=1\nalphablendmode=2\n\n[Audio]\nsounds=40\nmusic=12.5\nstepssound=0\n\n"
    "[Input]\nmousex=3\nmousey=8\ninvertx=1\ninverty=1\nmouseenabled=0\nforward=up\nbackward=down\n"
    "left=left\nright=right\nuse=return\njump=num0\nduck=ctrl\nmap=m\nreload=f12\nreset=backspace\n"
    "flashlight=l\naim=ralt\nconsole=~\nfire=0\naltfire=1\ndoor.script=f5\nalarm.script=9\n\n"
    "[Game]\nweaponrecoil=0\nweaponbob=0\nmovebob=0\nweaponinertia=0\ntilt=0\nenemieslifetime=30\n"
    "weaponinertiascale=2.5\nfov=90\ndrawfps=1\n\n";

TEST_F(ConfigFileTest, ReadApplyWriteReadBack)
{
    Settings first = Read(kFullConfig);
    EXPECT_EQ(first.framelimit, 144);
    EXPECT_FLOAT_EQ(first.width, 1024.0f);
    // The scale is the window height over 720, so 768 gives about 1.067.
    EXPECT_FLOAT_EQ(first.uiScaleY, 768.0f / 720.0f);
    // Kept only because the text also sets perpixellighting=0.
    EXPECT_EQ(first.subdivision, 2);
    // The file holds a divisor and the field its reciprocal: 3 is read as 1/3 and written back as
    // 3.
    EXPECT_FLOAT_EQ(first.mousex, 1.0f / 3.0f);
    EXPECT_EQ(first.forward, Key::Up);
    EXPECT_EQ(first.console, Key::Tilde);
    EXPECT_EQ(first.jump, Key::Numpad0);
    EXPECT_EQ(first.lightmapsize, 32);
    EXPECT_TRUE(first.staticshadows);
    EXPECT_EQ(first.scriptBindings.at("door"), "f5");

    // The options menu changes a few values, then applies.
    first.fov = 100.0f;
    first.music = 0.0f;
    first.map = Key::Tab;
    // Added last and named to sort last; the saved script lines come in name order: alarm, door,
    // zzz.
    first.scriptBindings["zzz"] = "f1";
    SaveSettings(first, "Config.ini");
    const std::string written = ReadFileBytes("Config.ini");
    // Searching backwards from position 0 can match only at the start, so this tests how the file
    // begins.
    EXPECT_EQ(written.rfind("[Video]\nvsync=1\nframelimit=144\nfullscreen=1\nwidth=1024\nheight=768\n", 0), 0u)
        << written;
    // The saved order is fixed and does not follow the file that was read, where these two keys
    // stood in the middle of the section.
    EXPECT_NE(written.find("\nalphablendmode=2\nlightmapsize=32\nstaticshadows=1\n\n[Audio]\n"), std::string::npos);
    EXPECT_NE(written.find("[Input]\nmousex=3\nmousey=8\n"), std::string::npos);
    EXPECT_NE(
        written.find("\nconsole=tilde\nfire=0\naltfire=1\nalarm.script=9\ndoor.script=f5\nzzz.script=f1\n\n[Game]"),
        std::string::npos);
    EXPECT_NE(written.find("\nweaponinertiascale=2.5\nfov=100\ndrawfps=1\n\n"), std::string::npos);

    const Settings second("Config.ini");
    ExpectSameConfigFields(first, second);
}

TEST_F(ConfigFileTest, ClampsAndSpecialRules)
{
    // In each row one of the two member pointers is set and the other is null; the one that is set
    // decides whether the field is compared as a float or as an int.
    struct Case {
        const char* line;
        float Settings::*number;
        int Settings::*whole;
        float expected;
    };
    // The mouse fields are reciprocals capped at 10: 0.05 would give 20 and becomes 10. A zero for
    // mousey is special and locks the vertical look at 0. Whole numbers are cut towards zero, so
    // 4.9 gives 4 and -7.9 gives -7, and are then held in range where the key has one: 0 to 5 for
    // lightingquality, 4 to 64 for lightmapsize. Blanks around the equals sign and letters after a
    // number do no harm.
    const Case cases[] = {
        {"mousex=0", &Settings::mousex, nullptr, 10.0f},
        {"mousex=-3", &Settings::mousex, nullptr, 10.0f},
        {"mousex=0.05", &Settings::mousex, nullptr, 10.0f},
        {"mousey=0", &Settings::mousey, nullptr, 0.0f},
        {"mousey=-3", &Settings::mousey, nullptr, 10.0f},
        {"lightingquality=9", nullptr, &Settings::lightingquality, 5},
        {"lightingquality=-2", nullptr, &Settings::lightingquality, 0},
        {"lightingquality=4.9", nullptr, &Settings::lightingquality, 4},
        {"lightmapsize=100", nullptr, &Settings::lightmapsize, 64},
        {"lightmapsize=2", nullptr, &Settings::lightmapsize, 4},
        {"lightmapsize=3.9", nullptr, &Settings::lightmapsize, 4},
        {"lightmapsize=20.7", nullptr, &Settings::lightmapsize, 20},
        {"particlesnumber=-7.9", nullptr, &Settings::particlesnumber, -7},
        {"fov = 60", &Settings::fov, nullptr, 60.0f},
        {"fov=65.5deg", &Settings::fov, nullptr, 65.5f},
    };
    for (const Case& c : cases) {
        // The line stands without a section heading; keys are found without one.
        const Settings s = Read(std::string(c.line) + "\n");
        if (c.number)
            EXPECT_FLOAT_EQ(s.*c.number, c.expected) << c.line;
        else
            EXPECT_EQ(s.*c.whole, static_cast<int>(c.expected)) << c.line;
    }
}

TEST_F(ConfigFileTest, LockedVerticalLookSurvivesAnApply)
{
    const Settings locked = Read("mousey=0\n");
    SaveSettings(locked, "Config.ini");
    // The locked field is 0 and its reciprocal is infinite, so the file gets "inf"; reading that
    // back gives 1/inf, which is 0 again.
    EXPECT_NE(ReadFileBytes("Config.ini").find("\nmousey=inf\n"), std::string::npos);
    EXPECT_FLOAT_EQ(Settings("Config.ini").mousey, 0.0f);
}

TEST_F(ConfigFileTest, PerPixelLightingTurnsSubdivisionOff)
{
    // Per-pixel lighting is on by default, so subdivision=3 on its own is already turned off.
    EXPECT_EQ(Read("subdivision=3\n").subdivision, 0);
    EXPECT_EQ(Read("subdivision=3\nperpixellighting=0\n").subdivision, 3);
}

TEST_F(ConfigFileTest, FirstLineWinsAndKeysMatchWhole)
{
    // fov appears in two sections and the earlier 80 wins, so headings do not separate keys. The
    // longer weaponinertiascale comes before weaponinertia to catch a match on the beginning of a
    // key.
    const Settings s = Read(
        "[Game]\nweaponinertiascale=0\nfov=80\n[Video]\nfov=50\nweaponinertia=0\n"
        "weaponinertia=1\nWIDTH=640\n");
    EXPECT_FLOAT_EQ(s.fov, 80.0f);
    EXPECT_FALSE(s.weaponinertia) << "weaponinertiascale must not answer weaponinertia";
    EXPECT_FLOAT_EQ(s.weaponinertiascale, 0.0f);
    EXPECT_FLOAT_EQ(s.width, 1280.0f) << "keys are case-sensitive";
}

TEST_F(ConfigFileTest, ActionKeysAndMouseButtons)
{
    const Settings s = Read("forward=q\nbackward= s\nleft=A\nuse=nothing\nfire=1\naltfire=0\n");
    EXPECT_EQ(s.forward, Key::Q);
    EXPECT_EQ(s.backward, -1) << "a space after = is part of the key name";
    // Key names are case-sensitive: "A" is unknown, and an unknown name gives -1.
    EXPECT_EQ(s.left, -1);
    EXPECT_EQ(s.use, -1);
    // This key has no line in the text, so it keeps its default instead of becoming -1.
    EXPECT_EQ(s.right, Key::D);
    EXPECT_EQ(s.fire, 1);
    EXPECT_EQ(s.altfire, 0);

    SaveSettings(s, "Config.ini");
    const std::string written = ReadFileBytes("Config.ini");
    // An unbound key is written as "none", which is no key name either and so reads back as -1.
    EXPECT_NE(written.find("\nbackward=none\nleft=none\nright=d\nuse=none\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\nfire=0\naltfire=1\n"), std::string::npos);
    const Settings back("Config.ini");
    EXPECT_EQ(back.backward, -1);
    EXPECT_EQ(back.fire, 0);
    EXPECT_EQ(back.altfire, 1);
}

TEST_F(ConfigFileTest, ScriptBindings)
{
    // For script bindings the last line wins, so door gets f6, unlike the other keys. The name
    // ends at the first ".script", which makes "a.script.script" the binding "a" and lets
    // ".script" have an empty name. A blank before the equals sign is dropped, one after it stays
    // in the value. "script" and "foo.scripts" are no bindings.
    const Settings s = Read(
        "door.script=f5\nlights.script = g\ndoor.script=f6\n.script=h\nscript=x\n"
        "a.script.script=j\nfoo.scripts=k\n");
    const std::map<std::string, std::string> expected = {{"door", "f6"}, {"lights", " g"}, {"", "h"}, {"a", "j"}};
    EXPECT_EQ(s.scriptBindings, expected);
}

TEST_F(ConfigFileTest, WindowsLineEndingsReadLikeUnixOnes)
{
    const Settings s = Read("[Input]\r\nforward=q\r\nfov=90\r\ndoor.script=f5\r\n");
    EXPECT_EQ(s.forward, Key::Q);
    EXPECT_FLOAT_EQ(s.fov, 90.0f);
    // A carriage return left on the line would show up here as part of the key name.
    EXPECT_EQ(s.scriptBindings.at("door"), "f5");
}

TEST_F(ConfigFileTest, NotANumberKeepsTheDefaultAndIsLogged)
{
    // Each bad value fails in its own way: 1e20 does not fit an int, 1e99 does not fit a float,
    // nan is no usable number, and drawfps has no equals sign at all. The field then keeps its
    // default, such as 0 for framelimit.
    const Settings s = Read(
        "width=wide\nframelimit=1e20\nfov=nan\nsounds=1e99\ndrawfps\nlightingquality=-inf\n"
        "mousex=inf\n");
    EXPECT_FLOAT_EQ(s.width, 1280.0f);
    EXPECT_EQ(s.framelimit, 0);
    EXPECT_FLOAT_EQ(s.fov, 75.0f);
    EXPECT_FLOAT_EQ(s.sounds, 75.0f);
    EXPECT_FALSE(s.drawfps);
    EXPECT_EQ(s.lightingquality, 3);
    EXPECT_FLOAT_EQ(s.mousex, 0.0f) << "infinity is a number: it stops horizontal look";
    const std::string log = LogText();
    for (const char* fragment : {"Config.ini: \"width\" is \"wide\"", "\"framelimit\"", "\"fov\" is \"nan\"",
                                 "\"sounds\" is \"1e99\"", "\"drawfps\" is \"drawfps\"", "\"lightingquality\""})
        EXPECT_NE(log.find(fragment), std::string::npos) << fragment << "\n" << log;
    EXPECT_EQ(log.find("mousex"), std::string::npos);
}

TEST_F(ConfigFileTest, LinesThatAreNoSettingAreLoggedOnceEachAndIgnored)
{
    const Settings s = Read("[Game]\n; note\n// note\n\nfov=90\nbogus=1\n\x01\x02junk\nalarm.script=9\n");
    EXPECT_FLOAT_EQ(s.fov, 90.0f);
    EXPECT_EQ(LogText(),
              "[Config] Config.ini line 6: \"bogus=1\" is no setting; ignored\n"
              "[Config] Config.ini line 7: \"\\x01\\x02junk\" is no setting; ignored\n");

    // A file of noise lists its first twenty such lines and counts the rest.
    ClearLog();
    std::string noise;
    for (int i = 0; i < 25; ++i)
        noise += "\x7F" + std::to_string(i) + "\n";
    Read(noise);
    const std::string log = LogText();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 21) << log;
    EXPECT_NE(log.find("line 20: \"\\x7F19\" is no setting"), std::string::npos) << log;
    EXPECT_TRUE(log.ends_with("[Config] Config.ini: 5 more lines that are no setting\n")) << log;
}

TEST_F(ConfigFileTest, MissingFileLeavesDefaultsAndWritesNothing)
{
    // A missing file is a normal start: nothing is logged and no file is created.
    const Settings s("Config.ini");
    EXPECT_FLOAT_EQ(s.mousex, 1.0f / 6.0f);
    EXPECT_EQ(s.console, Key::Tilde);
    EXPECT_EQ(s.reset, Key::X);
    EXPECT_TRUE(s.scriptBindings.empty());
    EXPECT_FALSE(std::filesystem::exists("Config.ini"));
    EXPECT_EQ(LogText(), "");
}

TEST_F(ConfigFileTest, WindowSizeSnapsToADisplayMode)
{
    struct Case {
        float width, height, expectedWidth, expectedHeight;
    };
    // 1366 by 768 has a ratio of about 1.779, close enough to 1920 by 1080 with 1.778. A height of
    // 0 has no usable ratio and also ends at the best mode.
    const Case cases[] = {
        {1280, 720, 1280, 720},                            // offered as it is
        {1366, 768, 1920, 1080},                           // first mode of nearly the same aspect ratio
        {800, 600, 1024, 768},   {1000, 200, 1920, 1080},  // no such aspect: the best mode
        {1280, 0, 1920, 1080},
    };
    for (const Case& c : cases) {
        float width = c.width;
        float height = c.height;
        SnapToDisplayMode(width, height, gFacts);
        EXPECT_EQ(width, c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(height, c.expectedHeight) << c.width << "x" << c.height;
    }
    // With an empty list of modes, the desktop's own size is the fallback.
    DisplayFacts none;
    none.desktop = sf::VideoMode(1600, 900);
    float width = 1280;
    float height = 720;
    SnapToDisplayMode(width, height, none);
    EXPECT_EQ(width, 1600.0f);
    EXPECT_EQ(height, 900.0f);

    const Settings s = Read("width=1366\nheight=768\n");
    EXPECT_FLOAT_EQ(s.width, 1920.0f);
    // The scale follows the snapped size, not the one in the file: 1920 / 1280 = 1.5.
    EXPECT_FLOAT_EQ(s.uiScaleX, 1.5f);
    EXPECT_FLOAT_EQ(s.uiScaleY, 1.5f);
}

TEST_F(ConfigFileTest, WithoutShadersTheShaderOptionsGoOff)
{
    // Set before reading, because the options are switched off while Settings is being built.
    // Bloom keeps its value even though posteffects goes off.
    gFacts.shadersAvailable = false;
    const Settings s = Read("perpixellighting=1\nposteffects=1\nstaticshadows=1\nshadowstype=2\nbloom=1\n");
    EXPECT_FALSE(s.perpixellighting);
    EXPECT_FALSE(s.posteffects);
    EXPECT_FALSE(s.staticshadows);
    EXPECT_EQ(s.shadowstype, 0);
    EXPECT_TRUE(s.bloom);
}
}  // namespace

namespace {
TEST(ConfigWithoutDisplay, KeepsTheConfiguredSizeInsteadOfEndingTheProgram)
{
    ScopedWorkDir dir;
    const char* display = std::getenv("DISPLAY");
    // Copied into a string, because the pointer from getenv may no longer hold the old value once
    // setenv has run.
    const std::string saved = display ? display : "";
    // Names a display on which no server is expected. This test does not use the fixture, so the
    // real display is asked.
    setenv("DISPLAY", ":9999", 1);
    WriteFileBytes("Config.ini", "width=1000\nheight=500\n");
    const Settings s("Config.ini");
    // Put back before the checks, so later tests find the environment as it was, including a
    // variable that was not set at all.
    if (display)
        setenv("DISPLAY", saved.c_str(), 1);
    else
        unsetenv("DISPLAY");
    EXPECT_FLOAT_EQ(s.width, 1000.0f);
    EXPECT_FLOAT_EQ(s.uiScaleY, 500.0f / 720.0f);
    EXPECT_NE(LogText().find("No display to ask for its modes"), std::string::npos);
}
}  // namespace

namespace {
// Two saves on a disk that fills mid-write, in a child so that the size limit and the ignored
// signal stay there.
void SaveWithFileSizeLimit(const Settings& settings, rlim_t bytes)
{
    const pid_t child = fork();
    if (child == 0) {
        // Writing past the limit raises SIGXFSZ, which ends the process by default; when it is
        // ignored, the write returns an error that SaveSettings can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small{};
        // The current limits are read first so that only the soft one is lowered and the hard one
        // stays as it was.
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
        SaveSettings(settings, "Config.ini");
        SaveSettings(settings, "Config.ini");
        // Leaves without running exit handlers or flushing buffers inherited from the test
        // program, which belong to the parent.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Also catches a child killed by a signal, which would otherwise look like a save that failed
    // quietly.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
}  // namespace

TEST_F(ConfigFileTest, AFailedSaveKeepsTheOldFileByteForByteAndSaysSoOnce)
{
    // Windows line endings and a player's comment are things a rewrite would not reproduce, so any
    // rewrite shows in the byte comparison.
    const std::string old = "[Audio]\r\nsounds=40\r\n// the player's own note\r\n";
    Settings changed = Read(old);
    changed.sounds = 90.0f;
    const struct {
        const char* what;
        void (*fail)(const Settings& settings);
    } cases[] = {
        {"the temporary's name is a folder",
         [](const Settings& settings) {
             // A folder in the temporary's place cannot be opened for writing, so the save fails
             // before any byte is written.
             std::filesystem::create_directory(TemporaryPathFor("Config.ini"));
             SaveSettings(settings, "Config.ini");
             SaveSettings(settings, "Config.ini");
             // Taken away again so that the successful save further down can use the name.
             std::filesystem::remove(TemporaryPathFor("Config.ini"));
         }},
        // Room for the log's line, not for the settings.
        {"the disk fills mid-write", [](const Settings& settings) { SaveWithFileSizeLimit(settings, 200); }},
    };
    // The row order matters: a failure is told once until a save succeeds, so the second row gets
    // its message because the first one ended with a save that worked. The child inherits that
    // state from the fork.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes("Config.ini", old);
        ClearLog();
        c.fail(changed);  // twice, as "apply" writes
        EXPECT_EQ(ReadFileBytes("Config.ini"), old);
        // In the disk-full row the temporary was really begun, so this shows that the failed save
        // removed it.
        EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor("Config.ini")));
        EXPECT_EQ(LogText(), "Failed to write \"Config.ini\"\n") << "told once";

        // A write that gets through takes the changes, and the next failure is told again.
        SaveSettings(changed, "Config.ini");
        EXPECT_NE(ReadFileBytes("Config.ini").find("\nsounds=90\n"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor("Config.ini")));
    }
}
