#pragma once
// Records the commands a script engine runs: each word given is wrapped, so a call is kept (its
// expanded arguments and the script line it ran under) before the word's own handler, if it had
// one, runs as before.
#include <cstdint>
#include <string>
#include <vector>

#include "script/script_engine.h"

struct ExecutedCommand {
    std::string command;
    std::vector<std::string> arguments;
    int32_t line = 0;

    bool operator==(const ExecutedCommand&) const = default;
};

class CommandRecorder {
public:
    CommandRecorder(ScriptEngine& engine, const std::vector<std::string>& words);
    CommandRecorder(const CommandRecorder&) = delete;
    CommandRecorder& operator=(const CommandRecorder&) = delete;

    std::vector<ExecutedCommand> executed;  // in call order
};
