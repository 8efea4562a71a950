/*
 * Follows a script's lines in file order to find what is never closed. Note keeps a stack of line
 * numbers for open blocks and a single slot for the open procedure; ReportUnclosed then reports
 * what is left, so it belongs after the last line.
 */
#include "script/open_blocks.h"

#include "core/pack/data_pack.h"
#include "script/commands/block_scan.h"
#include "script/script_engine.h"

namespace {
std::string FileNameUnderScripts(const std::string& path)
{
    const std::string folder = DataFolder + "Scripts/";
    return path.starts_with(folder) ? path.substr(folder.size()) : path;
}
}  // namespace

OpenBlocks::OpenBlocks(const std::string& path) : fileName_(FileNameUnderScripts(path)) {}

void OpenBlocks::Note(const std::string& line, int32_t sourceLine)
{
    // Counted as the skip of a false "if" counts them; a "}" with no block open closes nothing.
    for (int32_t closed = ClosedBlocks(line); closed > 0 && !openBlocks_.empty(); --closed)
        openBlocks_.pop_back();
    // Runs after the closing above, so a line that does both drops the older block and then
    // records itself.
    if (OpensBlock(line))
        openBlocks_.push_back(sourceLine);

    // As the loader reads procedures: the first "end" closes whatever procedure is open.
    if (procedureLine_ != -1 && line == "end")
        procedureLine_ = -1;
    if (line.rfind("procedure", 0) == 0) {
        // "procedure" and one separator take 10 characters: "procedure greet" gives "greet", and a
        // shorter line an empty name.
        const std::string name = line.size() > 10 ? line.substr(10) : std::string();
        // Reported now because the single slot is about to be overwritten.
        if (procedureLine_ != -1)
            ReportScriptFileErrorOnce(fileName_, procedureLine_,
                                      "procedure '" + procedure_ + "' has no 'end' before procedure '" + name
                                          + "'; a call to it runs on into '" + name + "'");
        procedure_ = name;
        procedureLine_ = sourceLine;
    }
}

void OpenBlocks::ReportUnclosed() const
{
    // Outermost block first, as the stack grows inwards.
    for (const int32_t opened : openBlocks_)
        ReportScriptFileErrorOnce(fileName_, opened,
                                  "the block opened here has no closing '}'; skipping it skips the rest of the script");
    if (procedureLine_ != -1)
        ReportScriptFileErrorOnce(fileName_, procedureLine_,
                                  "procedure '" + procedure_ + "' has no 'end'; its lines run as the script's own");
}
