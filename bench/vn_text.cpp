// The "text" command of a scene on lines of 50, 500 and 4000 characters: decoding, word wrap to
// the window in the cutscene font (a test font at size 30) and the line's bookkeeping. The wrap
// measures every word, so its cost grows with the line.
#include <benchmark/benchmark.h>
#include <SFML/Graphics/Font.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "frontend/game_state_vn.h"
#include "states/game_state.h"
#include "support/files.h"
#include "support/level_game_states.h"
#include "support/script_lines.h"

namespace {

// The visual-novel state current over a small window, with a scene script running.
class Scene : protected LevelGameStates {
public:
    Scene()
    {
        OpenLevelStates();
        font = std::make_unique<sf::Font>();
        font->loadFromFile(STOREY_TEST_FONT);
        store->cutsceneText.setFont(*font);
        store->cutsceneText.setCharacterSize(30);
        CurrentGameState = &vn;
        const std::string scene = "S";
        engine.scripts[scene] = ScriptOfLines({"__DUMMY__", "text", "halt"});
        engine.scripts[scene].nextLine = 2;
        engine.currentScript = scene;
    }
    ~Scene() { CloseLevelStates(); }

    int32_t Text(const std::string& line) { return engine.Execute("text", {line}); }
    std::size_t WrappedLength() const { return vn.fullText.getSize(); }

private:
    std::unique_ptr<sf::Font> font;
};

std::string Words(std::size_t characters)
{
    static const std::string kWords = "the lantern flickered as she opened an old door ";
    std::string text;
    while (text.size() < characters)
        text.append(kWords, 0, std::min(kWords.size(), characters - text.size()));
    return text;
}

void BM_VNText(benchmark::State& state)
{
    ScopedWorkDir dir;
    Scene scene;
    const std::string text = Words(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.Text(text));
        benchmark::DoNotOptimize(scene.WrappedLength());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_VNText)->Arg(50)->Arg(500)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
