/*
 * Drives menu buttons by their action words and checks what each leaves behind: the page, the
 * state transition, the quit flag, a rebound key, the settings file, the window and the log. SetUp
 * builds a menu and lifts its fade, then Add puts buttons straight into the menu's element list,
 * so no menu script is involved. Tests call Action directly, except that the binding test clicks
 * its first button through whole frames. The apply tests look at Config.ini in the working folder
 * and count its writes by watching for renames.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <SFML/Window/Keyboard.hpp>

#include <filesystem>

#include "core/io/replace_file.h"
#include "core/runtime/globals.h"
#include "core/settings/settings.h"
#include "core/text/log.h"
#include "frontend/menu/button.h"
#include "media/renderer/renderer.h"
#include "media/sound/sound_manager.h"
#include "menu_fixture.h"
#include "platform/audio/audio_engine.h"
#include "support/files.h"

namespace {
// Counts the times a file of the working folder takes its name by a rename, as ReplaceFile
// gives it its new bytes.
class RenamesInto {
public:
    // Only renames after construction are seen, so the watcher has to exist before the first write
    // that should count.
    explicit RenamesInto(std::string name) : name_(std::move(name))
    {
        // Without IN_NONBLOCK the last read in Count would wait for another event; with it, read
        // returns -1 on an empty queue and the loop ends.
        fd_ = inotify_init1(IN_NONBLOCK);
        // The temporary's creation between two renames keeps them from merging into one event.
        inotify_add_watch(fd_, ".", IN_MOVED_TO | IN_CREATE);
    }
    ~RenamesInto() { close(fd_); }

    // Drains the queued events and returns the total since construction, not since the previous
    // call. Two writes, a check, then two more give 2 and then 4.
    int Count()
    {
        // The bytes are read in place as inotify_event, hence the alignment. The size must hold at
        // least one event with its name, or read fails.
        alignas(inotify_event) char buffer[4096];
        ssize_t length = 0;
        while ((length = read(fd_, buffer, sizeof buffer)) > 0)
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // Creation events are watched too but must not count, and an event with len 0
                // carries no name to compare.
                if ((event->mask & IN_MOVED_TO) != 0 && event->len > 0 && name_ == event->name)
                    ++count_;
                // Events vary in length: a fixed header, then len bytes holding the zero-padded
                // name. Stepping by the header alone would land inside the name.
                at += sizeof(inotify_event) + event->len;
            }
        return count_;
    }

private:
    std::string name_;
    int fd_ = -1;
    int count_ = 0;
};
}  // namespace

class ElementActionTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // The files go in before Init and the first frame, so that they are there whenever the
        // menu comes to read them. With no credits in the data folder, that one frame already
        // builds the menu.
        WriteFontAndSounds();
        TheMenu().Init();
        Frame();
        menuState.fade = 0.0f;
    }

    // The menu owns the button. The returned reference stays good while more buttons are added,
    // because the list holds pointers and growing it moves those, not the buttons.
    Button& Add(const char* action, float x = 640.0f, float y = 300.0f)
    {
        auto button = std::make_unique<Button>(TheMenu(), sf::String("Button"), x, y, action, 0);
        Button& made = *button;
        TheMenu().elements.push_back(std::move(button));
        return made;
    }
};

TEST_F(ElementActionTest, PageWordsShowTheirPagesTransitionsAndQuitAreAskedAndUnknownWordsDoNothing)
{
    // Each case starts on page 9, which no action here leads to, so an expected 9 means the page
    // was left alone. "Load" beside "load" shows that case matters.
    const struct {
        const char* action;
        int page;
        int transition;
    } cases[] = {
        {"save", 1, 0},
        {"load", 2, 0},
        {"settings", 3, 0},
        {"video", 3, 0},
        {"video2", 32, 0},
        {"game", 4, 0},
        {"audio", 5, 0},
        {"input", 6, 0},
        {"input2", 62, 0},
        {"about", 7, 0},
        {"return", 0, 2},
        {"new", 9, 1},
        {"Load", 9, 0},
        {"", 9, 0},
        {"loadslot3", 9, 3},
        {"settings2", 9, 0},
        {"exit", 9, 0},
        // No slot 9; no save without a level.
        {"saveslot9", 9, 0},
        {"loadslot9", 9, 0},
        {"saveslot3", 9, 0},
        {"saveslot", 9, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Page and transition outlive a case, so both are reset for the result to belong to this
        // action alone.
        TheMenu().page = 9;
        menuState.transitionTarget = 0;
        Add(c.action).Action();
        EXPECT_EQ(TheMenu().page, c.page);
        EXPECT_EQ(menuState.transitionTarget, c.transition);
        EXPECT_FALSE(TheMenu().capturingKey);
    }
    EXPECT_TRUE(QuitRequested);
    EXPECT_FALSE(std::filesystem::exists("Config.ini")) << "\"exit\" stores nothing";
    // The existence test comes first because is_empty throws for a missing folder.
    EXPECT_TRUE(!std::filesystem::exists("Saves") || std::filesystem::is_empty("Saves"));
}

TEST_F(ElementActionTest, ABindingButtonCapturesTheNextKeyForItsBindingAndShowsIt)
{
    gSettings->jump = sf::Keyboard::Space;
    Button& jump = Add("input|jump");
    // Nothing follows the bar, so no binding is named. The button sits 200 lower than the first,
    // out of the way of the click aimed at that one's centre.
    Button& nothing = Add("input|", 640.0f, 500.0f);
    ASSERT_EQ(nothing.label.toAnsiString(), "Not bound");

    const sf::FloatRect area = Measured(jump);
    PointAt({area.left + area.width / 2.0f, area.top + area.height / 2.0f});
    devices.buttonsDown.insert(0);
    Frame();
    devices.buttonsDown.clear();
    EXPECT_TRUE(TheMenu().capturingKey);
    EXPECT_EQ(CapturedBindingName, "jump");
    EXPECT_EQ(ClickedButton, &jump);
    devices.keysDown = {sf::Keyboard::J};
    Frame();
    devices.keysDown.clear();
    EXPECT_FALSE(TheMenu().capturingKey);
    EXPECT_EQ(gSettings->jump, sf::Keyboard::J);
    EXPECT_EQ(jump.label.toAnsiString(), "j");

    // No binding named: the key binds nothing.
    const auto keys = [] {
        const Settings& s = *gSettings;
        return std::vector<int>{s.forward, s.backward, s.left, s.right,  s.use,
                                s.jump,    s.duck,     s.map,  s.reload, s.flashlight};
    };
    const std::vector<int> before = keys();
    const auto scripts = gSettings->scriptBindings;
    // Calling Action directly skips the click handling that sets ClickedButton in the first half,
    // so the test sets it by hand.
    nothing.Action();
    ClickedButton = &nothing;
    EXPECT_EQ(CapturedBindingName, "");
    Frame();
    devices.keysDown = {sf::Keyboard::K};
    Frame();
    EXPECT_FALSE(TheMenu().capturingKey);
    EXPECT_EQ(keys(), before);
    EXPECT_EQ(gSettings->scriptBindings, scripts);
}

TEST_F(ElementActionTest, ApplyStoresTheSettingsAroundTheNewWindowAndTakesUpVolumesAndTextSize)
{
    gSettings->sounds = 40.0f;
    gSettings->music = 20.0f;
    gSettings->pendingWidth = 1024.0f;
    gSettings->pendingHeight = 576.0f;
    TheMenu().page = 3;
    const sf::RenderWindow* before = gRenderer->window.get();
    RenamesInto configWrites("Config.ini");

    Add("apply").Action();
    // One apply replaces the file twice. The counter runs on, so the second apply below brings it
    // to 4.
    EXPECT_EQ(configWrites.Count(), 2);
    EXPECT_EQ(TheMenu().page, 0);
    EXPECT_NE(gRenderer->window.get(), before) << "a new size makes a new window";
    EXPECT_EQ(gRenderer->window->getSize(), sf::Vector2u(1024, 576));
    // 1024 / 1280 = 0.8, the scale being relative to a 1280-wide layout.
    EXPECT_FLOAT_EQ(gSettings->uiScaleX, 0.8f);
    EXPECT_EQ(TheMenu().text.getCharacterSize(), 22u);
    EXPECT_FLOAT_EQ(EffectsEngine->MasterVolume(), 0.4f);
    EXPECT_FLOAT_EQ(MusicEngine->MasterVolume(), 0.2f);
    const std::string first = ReadFileBytes("Config.ini");
    EXPECT_NE(first.find("\nwidth=1024\nheight=576\n"), std::string::npos) << first;
    EXPECT_NE(first.find("\nsounds=40\nmusic=20\n"), std::string::npos) << first;

    const sf::RenderWindow* made = gRenderer->window.get();
    Add("apply").Action();
    EXPECT_EQ(configWrites.Count(), 4);
    EXPECT_EQ(gRenderer->window.get(), made) << "the same size keeps the window";
    EXPECT_EQ(ReadFileBytes("Config.ini"), first);
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor("Config.ini")));
}

TEST_F(ElementActionTest, ApplyKeepsTheWindowSizeForAPendingSizeBelowOnePixel)
{
    const sf::RenderWindow* before = gRenderer->window.get();
    // The height is valid but the width is not, so the window stays as it was: width 1280 and
    // scale 1280 / 1280 = 1.
    gSettings->pendingWidth = 0.0f;
    gSettings->pendingHeight = 720.0f;
    Add("apply").Action();
    EXPECT_EQ(gRenderer->window.get(), before);
    EXPECT_FLOAT_EQ(gSettings->width, 1280.0f);
    EXPECT_FLOAT_EQ(gSettings->uiScaleX, 1.0f);
    EXPECT_NE(ReadFileBytes("Config.ini").find("\nwidth=1280\nheight=720\n"), std::string::npos);
}

TEST_F(ElementActionTest, AnApplyThatCannotWriteKeepsTheOldSettingsFileAndSaysSoOnce)
{
    const std::string old = "[Audio]\nsounds=40\n// kept as it is\n";
    WriteFileBytes("Config.ini", old);
    // A folder that already has the temporary's name keeps a file from being opened there,
    // whatever rights the test runs with.
    std::filesystem::create_directory(TemporaryPathFor("Config.ini"));
    gSettings->sounds = 90.0f;
    TheMenu().page = 5;
    // The log is compared whole below. A successful apply writes twice, yet a failing one must
    // leave a single line.
    ClearLog();
    Add("apply").Action();
    EXPECT_EQ(ReadFileBytes("Config.ini"), old);
    EXPECT_TRUE(std::filesystem::is_empty(TemporaryPathFor("Config.ini")));
    EXPECT_EQ(LogText(), "Failed to write \"Config.ini\"\n");
    EXPECT_EQ(TheMenu().page, 0) << "the rest of the apply goes on";

    std::filesystem::remove(TemporaryPathFor("Config.ini"));
    Add("apply").Action();
    EXPECT_NE(ReadFileBytes("Config.ini").find("\nsounds=90\n"), std::string::npos);
}
