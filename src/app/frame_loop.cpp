/*
 * Drives the game frame by frame: time the frame, update, draw, show, late-update, run scripts,
 * then call the database writer. The time is measured once per frame, and the current state and
 * the script pump both get its clamped and scaled form.
 */
#include "app/frame_loop.h"

#include "app/first_frame_report.h"
#include "app/frame_clock.h"
#include "core/runtime/globals.h"
#include "core/settings/settings.h"
#include "core/vars/save_database.h"
#include "media/renderer/renderer.h"
#include "script/script_engine.h"
#include "states/game_state.h"

void PumpScripts(ScriptEngine& engine, float frameTime)
{
    // During a video wait the timer is usually zero already, so the clamp below keeps it from
    // sinking further each frame.
    if (engine.waitTimer > 0.0f || engine.waitForVideo) {
        engine.waitTimer -= frameTime;
        if (engine.waitTimer <= 0.0f)
            engine.waitTimer = 0.0f;
    }
    for (int64_t lines = 0; engine.continueRunning && engine.waitTimer <= 0.0f; ++lines) {
        if (engine.currentScript.empty() || engine.waitForVideo)
            break;
        if (lines == kMostScriptLinesInOneFrame) {
            engine.ReportLongRun(engine.currentScript);
            break;  // the keep flag stays set: the script goes on next frame
        }
        // Cleared before each run, so the loop goes on only if that run sets it again.
        engine.continueRunning = false;
        std::string name = engine.currentScript;
        engine.Run(name);
    }
}

void RunFrame(sf::Clock& frameClock)
{
    FrameTime = frameClock.getElapsedTime().asSeconds();
    // Counted before the clamp, so a 0.1 s frame adds 0.1 to the counter, not 0.045.
    if (gSettings->drawfps)
        CountFrame(FpsCounter, FrameTime);
    FrameTime = ClampFrameTime(FrameTime);
    FrameTime = ScaleFrameTime(FrameTime, CurrentGameState == MenuState, gSettings->timeScale);
    frameClock.restart();

    CurrentGameState->Update(FrameTime);
    gRenderer->BeginFrame();
    gRenderer->PumpEvents();
    CurrentGameState->Draw();
    gRenderer->window->popGLStates();
    gRenderer->window->display();
    ReportFirstFrameShown();
    CurrentGameState->LateUpdate(FrameTime);
    if (gScriptEngine)
        PumpScripts(*gScriptEngine, FrameTime);
    WriteChangedDatabase();
}

void RunFrameLoop(sf::Clock& frameClock)
{
    while (!QuitRequested) {
        RunFrame(frameClock);
        if (!gRenderer->window->isOpen())
            break;
    }
}
