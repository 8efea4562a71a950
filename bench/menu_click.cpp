// One click on a settings page of ten ranges bound to "db." variables: every range of the page
// writes its variable on any click there, and each write rewrites "Saves/db.txt" whole through
// ReplaceFile (a temporary that reaches the disk, then a rename): ten rewrites per click. Beside
// it, the same ten rewrites as plain truncating writes: what the safety against a cut-short file
// costs. Run under Xvfb (the ranges ask the window's input for the pointer).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/settings/database_file.h"
#include "core/settings/settings.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/range.h"
#include "support/fake_display.h"
#include "support/files.h"
#include "support/test_renderer.h"

namespace {
constexpr int kRanges = 10;

std::string VariableName(int i)
{
    return "db.option" + std::to_string(i);
}

void BM_ClickOnTenDatabaseRanges(benchmark::State& state)
{
    ScopedWorkDir dir;
    ScopedDisplayFacts display;
    std::filesystem::create_directory("Saves");
    Settings settings{"Config.ini"};
    gSettings = &settings;
    {
        TestRenderer renderer(WindowSettings{}, 1280, 720);
        Menu menu;
        for (int i = 0; i < kRanges; ++i)
            menu.elements.push_back(std::make_unique<Range>(
                menu, 5.0f, 0.0f, 10.0f, 1.0f, 640.0f, 100.0f + 50.0f * static_cast<float>(i), VariableName(i), 0));
        for (auto _ : state)
            for (const auto& element : menu.elements)
                element->Update();
        if (settings.database.size() != kRanges)
            state.SkipWithError("the ranges did not write their variables");
    }
    state.SetItemsProcessed(state.iterations() * kRanges);
    gSettings = nullptr;
}
BENCHMARK(BM_ClickOnTenDatabaseRanges)->Unit(benchmark::kMillisecond);

void BM_TenPlainRewrites(benchmark::State& state)
{
    ScopedWorkDir dir;
    std::filesystem::create_directory("Saves");
    Database database;
    for (auto _ : state)
        for (int i = 0; i < kRanges; ++i) {
            database[VariableName(i)] = "5";
            std::ofstream out(kDatabasePath, std::ios::binary | std::ios::trunc);
            out << FormatDatabase(database);
        }
    state.SetItemsProcessed(state.iterations() * kRanges);
}
BENCHMARK(BM_TenPlainRewrites)->Unit(benchmark::kMillisecond);
}  // namespace
