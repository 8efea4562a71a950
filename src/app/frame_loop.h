// The frame loop: one pass updates, draws and late-updates whichever state is current,
// then lets the script engine run.
#pragma once

#include <SFML/System/Clock.hpp>

class ScriptEngine;

// Counts the script's wait down and runs the current script while it may go on this frame.
void PumpScripts(ScriptEngine& engine, float frameTime);

void RunFrame(sf::Clock& frameClock);

// Runs until the quit flag is set or the window closes (also on SIGINT and SIGTERM).
void RunFrameLoop(sf::Clock& frameClock);
