#include "definitions/states/state_file.h"

#include <algorithm>

#include "core/pack/data_file_asker.h"
#include "core/pack/data_files.h"
#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "core/text/log.h"
#include "definitions/records/entity_info.h"
#include "definitions/states/state_file_reader.h"
#include "definitions/states/state_load_chain.h"

namespace {

void ReadStateFile(EntityInfo& info, const std::string& path, StateLoadChain& chain)
{
    DataText file(path);  // an empty pack entry counts as missing, an empty disk file as present
    if (!file.IsOpen())
        return;
    info.statesFileFound = true;
    const DataFileAsker asker(path);  // its "load" lines name the next files
    StateFileReader(info, path, chain).ReadAll(file.Stream(), file.Source());
}

// An entity whose state goes on to a state it does not have plays that state again and again.
void ReportJumpsToNoState(const EntityInfo& info, const std::vector<StateJump>& jumps)
{
    constexpr std::size_t kListedJumps = 20;
    std::size_t listed = 0;
    for (const StateJump& jump : jumps) {
        if (info.states.count(jump.next) != 0)
            continue;
        if (++listed > kListedJumps)
            continue;
        LogOnce("State file \"" + EscapedForLog(jump.file) + "\" line " + std::to_string(jump.line) + ": state \""
                + EscapedForLog(jump.state) + "\" goes on to \"" + EscapedForLog(jump.next)
                + "\", which is no state of \"" + EscapedForLog(info.name)
                + "\"; it starts again after its last frame\n");
    }
    if (listed > kListedJumps)
        LogOnce("State files of \"" + EscapedForLog(info.name) + "\": " + std::to_string(listed - kListedJumps)
                + " more states go on to no state\n");
}

// Entering a state fires no action of its first frame; only a state that starts again comes back
// to that frame. An action there in a state that goes on to another never runs (an ATTACK that
// never fires), which nothing else would show.
void ReportFirstFrameActionsNeverRun(const EntityInfo& info, const std::vector<StateJump>& jumps)
{
    constexpr std::size_t kListedStates = 20;
    std::size_t listed = 0;
    for (const StateJump& jump : jumps) {
        const auto state = info.states.find(jump.state);
        if (state == info.states.end() || state->second.frames.empty())
            continue;
        const ActionOpcode opcode = state->second.frames.front().opcode;
        if (opcode == ActionOpcode::NONE || ++listed > kListedStates)
            continue;
        LogOnce("State file \"" + EscapedForLog(jump.file) + "\" line " + std::to_string(jump.line) + ": state \""
                + EscapedForLog(jump.state) + "\" goes on to \"" + EscapedForLog(jump.next) + "\", so the "
                + std::string(ActionOpcodeName(opcode))
                + " on its first frame never runs (entering a state does not run its first frame's action, and "
                  "only a repeating state comes back to it); put the action on a later frame\n");
    }
    if (listed > kListedStates)
        LogOnce("State files of \"" + EscapedForLog(info.name) + "\": " + std::to_string(listed - kListedStates)
                + " more states whose first frame's action never runs\n");
}

}  // namespace

void LoadStatesInChain(EntityInfo& info, const std::string& path, StateLoadChain& chain)
{
    // The name under which a file counts as open, so two spellings of one pack entry meet.
    const std::string key = DataFileKey(path);
    if (std::find(chain.openFiles.begin(), chain.openFiles.end(), key) != chain.openFiles.end()) {
        LogOnce("State file \"" + EscapedForLog(path) + "\" is already being read; its \"load\" is skipped\n");
        return;
    }
    if (chain.filesOpened >= kMaxStateFilesPerLoad) {
        LogOnce("State file \"" + EscapedForLog(path) + "\" skipped: more than " + std::to_string(kMaxStateFilesPerLoad)
                + " state files in one load\n");
        return;
    }
    ++chain.filesOpened;
    chain.openFiles.push_back(key);
    ReadStateFile(info, path, chain);
    chain.openFiles.pop_back();
}

void LoadStates(EntityInfo* info, const std::string& path)
{
    if (!info)
        return;
    StateLoadChain chain;
    LoadStatesInChain(*info, path.empty() ? StateFilePath(info->name) : path, chain);
    ReportJumpsToNoState(*info, chain.jumps);
    ReportFirstFrameActionsNeverRun(*info, chain.jumps);
}

std::string StateFilePath(const std::string& name)
{
    return DataFolder + "States/" + name + ".states";
}
