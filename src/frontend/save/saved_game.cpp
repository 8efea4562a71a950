/*
 * Writes a saved game as one text and reads it back in a single pass. The format has no section
 * names, so FormatSavedGame and ParseSavedGame must handle the parts in exactly the same order; a
 * part added to one needs its twin at the same place in the other. Reading checks the text and
 * fills a SavedGame, with the first failure ending the parse and its reason put in `error`.
 */
#include "frontend/save/saved_game.h"

#include <algorithm>

#include "core/text/saved_text.h"
#include "definitions/records/map_info.h"
#include "frontend/save/save_lines.h"
#include "frontend/save/save_numbers.h"
#include "frontend/save/scene_block_check.h"
#include "frontend/save/script_block_check.h"

namespace {

// No line of the block may itself be exactly "end", because CollectBlock stops at the first such
// line.
void AppendBlock(std::string& text, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        text += line + "\n";
    text += "end\n";
}

// The count goes first because the variables have no closing line; ReadVariables takes exactly
// that many.
void AppendVariables(std::string& text, const SavedVariables& variables)
{
    text += SaveUnsigned(variables.size()) + "\n";
    for (const auto& [name, value] : variables)
        text += SaveVariableLine(name, value) + "\n";
}

// Lines up to the first that is exactly "end".
bool CollectBlock(SaveLines& lines, std::vector<std::string>& block, const std::string& name)
{
    block.clear();
    std::string line;
    while (lines.Next(line, "\"end\" closing the " + name)) {
        if (line == "end")
            return true;
        block.push_back(line);
    }
    return false;
}

bool ReadVariables(SaveLines& lines, SavedVariables& variables, const std::string& name)
{
    uint64_t count = 0;
    return lines.Count(count, "the count of the " + name) && ReadSaveVariableLines(lines, count, variables, name);
}

bool KnownMap(const SaveCheck& check, const std::string& mapFile)
{
    // Without a level list no map counts as known.
    return check.levels && std::any_of(check.levels->begin(), check.levels->end(), [&](const MapInfo& level) {
               return level.mapFile == mapFile;
           });
}

}  // namespace

std::string FormatSavedGame(const SavedGame& game)
{
    std::string text = SaveUnsigned(game.nextEntityId) + "\n";
    text += QuoteSavedText(game.mapFile) + "\n" + QuoteSavedText(game.musicPath) + "\n"
            + QuoteSavedText(game.playerName) + "\n";
    text += SaveFlag(game.visualNovel) + "\n";
    AppendBlock(text, game.sceneLines);
    AppendBlock(text, game.scriptLines);
    AppendVariables(text, game.levelVariables);
    AppendVariables(text, game.gameVariables);
    AppendSavedPlayer(text, game.player);
    AppendSavedObjects(text, game.objects);
    AppendWorldObjects(text, game.worldObjects);
    AppendPresentation(text, game.presentation);
    return text;
}

bool ParseSavedGame(const std::string& text, const SaveCheck& check, SavedGame& game, std::string& error)
{
    SaveLines lines(text);
    // Copies the refusal out of `lines`, so it must run after the failing call. The returns of the
    // form "Refuse(...), refused()" rely on the comma operator for that order: the message is set
    // first, then copied, and false is returned.
    const auto refused = [&] {
        error = lines.Error();
        return false;
    };
    std::string line;
    if (!lines.Next(line, "the next object number"))
        return refused();
    const std::optional<uint64_t> nextId = ReadSaveUnsigned(line);
    if (!nextId)
        return lines.Refuse("the next object number", line), refused();
    game.nextEntityId = *nextId;

    if (!lines.Next(line, "the map file name"))
        return refused();
    game.mapFile = ReadSavedTextLine(line);
    // The map name has to be in the list only when no level is running; otherwise any name is
    // accepted here.
    if (!check.levelRunning && !KnownMap(check, game.mapFile))
        return lines.Refuse("a map file named in \"Maps.dat\" (no level runs)", game.mapFile), refused();
    // Both fields first receive the raw line and are decoded in place below, once both lines are
    // known to exist.
    if (!lines.Next(game.musicPath, "the music path") || !lines.Next(game.playerName, "the player name"))
        return refused();
    game.musicPath = ReadSavedTextLine(game.musicPath);
    game.playerName = ReadSavedTextLine(game.playerName);

    if (!lines.Next(line, "the scene flag"))
        return refused();
    const std::optional<int64_t> flag = ReadSaveInteger(line);
    if (!flag)
        return lines.Refuse("the scene flag", line), refused();
    game.visualNovel = *flag != 0;

    const int64_t sceneStart = lines.LineNumber() + 1;
    if (!CollectBlock(lines, game.sceneLines, "scene block") || !CollectBlock(lines, game.scriptLines, "script block"))
        return refused();
    if (!ReadVariables(lines, game.levelVariables, "level's variables")
        || !ReadVariables(lines, game.gameVariables, "game's variables"))
        return refused();
    // The order of these calls is the order of the file, and || stops at the first that fails. On
    // failure `game` stays partly filled, so use it only when true is returned.
    if (!ParseSavedPlayer(lines, check.weaponSlots, game.player) || !ParseSavedObjects(lines, game.objects)
        || !ParseWorldObjects(lines, game.worldObjects) || !ParsePresentation(lines, game.presentation)
        || !lines.End("the end of the file after the sounds"))
        return refused();

    // The two blocks' notes come first, as their lines do. The script block is read only with a scene.
    game.notes.clear();
    if (game.visualNovel) {
        // This check writes `error` itself with numbers counted from sceneStart, so refused() is
        // not used here.
        if (!CheckSceneBlock(game.sceneLines, sceneStart, check.engine, error, game.notes))
            return false;
        const int64_t scriptStart = sceneStart + static_cast<int64_t>(game.sceneLines.size()) + 1;
        CheckScriptBlock(game.scriptLines, scriptStart, game.notes);
    }
    // The earlier blocks' notes are already in place, so the notes of the line reader go behind
    // them.
    game.notes.insert(game.notes.end(), lines.Notes().begin(), lines.Notes().end());
    game.countLines = lines.CountLines();
    return true;
}

std::vector<std::string> BlockLines(const std::string& block)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = block.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(block.substr(start, end - start));
    // What follows the last newline is a line too, unless it is the closing "end": "a\nb\nend"
    // gives a and b, while "a\nb\n" gives a, b and an empty line.
    if (block.compare(start, std::string::npos, "end") != 0)
        lines.push_back(block.substr(start));
    return lines;
}
