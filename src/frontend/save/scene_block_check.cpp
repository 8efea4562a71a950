/*
 * Walks a scene block line by line and refuses it at the first line that could not be restored,
 * changing nothing but the error and the notes. The scene name from the second line is kept,
 * because the data line's text index is checked against that script in the engine. Object lines
 * set the name under which later component lines are reported. Lines that start with other words
 * pass unread, and at least one data line must turn up before the block ends.
 */
#include "frontend/save/scene_block_check.h"

#include <array>
#include <optional>

#include "core/text/log.h"
#include "core/text/saved_text.h"
#include "frontend/save/save_numbers.h"
#include "frontend/vn/vn_save_fields.h"
#include "script/script_engine.h"

namespace {

constexpr std::size_t kDataWords = 14;  // "data" and its thirteen fields
// The fields that must read as whole numbers. The text line, 5, has to stay among them, because
// DataLineFits uses its value without testing it again.
constexpr std::array<int, 7> kWholeDataFields = {2, 4, 5, 6, 7, 8, 13};
constexpr int kTypingPosition = 9;
constexpr int kTextLine = 5;
constexpr std::array<const char*, 5> kComponentTypes = {"FADE", "MOVE", "BUTTON", "CAREA", "LABEL"};

// Returns false in every case, so that a caller can set the error and leave in one statement.
bool Refuse(std::string& error, int64_t line, const std::string& expected, const std::string& found)
{
    error = "line " + std::to_string(line) + ": expected " + expected + ", found \"" + EscapedForLog(found) + "\"";
    return false;
}

bool IsComponentType(const std::string& word)
{
    for (const char* type : kComponentTypes)
        if (word == type)
            return true;
    return false;
}

// The text line's index names a line of the loaded scene script, or is -1 (no text shown).
bool TextLineFits(const std::string& scene, int64_t index, const ScriptEngine* engine)
{
    // Tested before the engine, so a scene that shows no text passes even with no engine at hand.
    if (index == -1)
        return true;
    // Negative values must be gone before the cast to unsigned below. The index counts from 0: a
    // script of 3 lines takes 0 to 2.
    if (!engine || index < 0)
        return false;
    const auto found = engine->scripts.find(scene);
    return found != engine->scripts.end() && static_cast<uint64_t>(index) < found->second.lines.size();
}

bool DataLineFits(const std::string& line, const std::string& scene, const ScriptEngine* engine,
                  std::vector<std::size_t>& notFinite)
{
    const std::vector<std::string> words = SplitSavedLine(line);
    // Only too few words refuse the line; further words after the fourteenth are ignored.
    if (words.size() < kDataWords)
        return false;
    for (const int field : kWholeDataFields)
        if (!ReadSaveInteger(words[field]))
            return false;
    bool finite = true;
    if (!ReadSaveFloat(words[kTypingPosition], &finite))
        return false;
    if (!finite)
        notFinite.push_back(kTypingPosition);
    return TextLineFits(scene, *ReadSaveInteger(words[kTextLine]), engine);
}

// One note per float word that held no finite number, for the load's log.
void NoteNotFinite(std::vector<std::string>& notes, int64_t line, const std::string& text,
                   const std::vector<std::size_t>& notFinite, const std::string& what)
{
    const std::vector<std::string> words = SplitSavedLine(text);
    // Each entry is a word's place in the line, so text must be the very line that the places were
    // collected from.
    for (const std::size_t word : notFinite)
        notes.push_back("line " + std::to_string(line) + ": " + NotFiniteRead(WordOf(word, what), words[word]));
}

}  // namespace

bool CheckSceneBlock(const std::vector<std::string>& lines, int64_t firstLine, const ScriptEngine* engine,
                     std::string& error, std::vector<std::string>& notes)
{
    if (lines.empty() || lines[0] != "vnstate")
        return true;
    if (lines.size() < 2) {
        // The block comes without its "end", which therefore stood on the line after "vnstate".
        error = "line " + std::to_string(firstLine + 1) + ": expected the scene's script name, found \"end\"";
        return false;
    }
    const std::string scene = ReadSavedTextLine(lines[1]);
    bool dataSeen = false;
    std::string object;  // the name of the object the component lines belong to
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const int64_t number = firstLine + static_cast<int64_t>(i);
        const std::string& line = lines[i];
        const std::vector<std::string> words = SplitSavedLine(line);
        const std::string& word = words[0];
        // Made anew for each line, so that places found in one line are not reported against
        // another.
        std::vector<std::size_t> notFinite;
        if (word == "object") {
            if (!IsVNObjectLine(line, &notFinite))
                return Refuse(error, number, "an object line of nine fields", line);
            object = words[1];
            NoteNotFinite(notes, number, line, notFinite, SceneObjectWhat(object));
        }
        // A controller line of a type outside kComponentTypes is passed over, not refused.
        if (word == "controller" && IsComponentType(VNControllerTypeWord(line))) {
            if (!IsVNControllerLine(line, &notFinite))
                return Refuse(error, number, "a component line with its type's fields", line);
            NoteNotFinite(notes, number, line, notFinite, SceneComponentWhat(words[1], object));
        }
        if (word == "data") {
            if (!DataLineFits(line, scene, engine, notFinite))
                return Refuse(error, number,
                              "a data line of thirteen fields whose text line is in the loaded script \""
                                  + EscapedForLog(scene) + "\"",
                              line);
            NoteNotFinite(notes, number, line, notFinite, "the scene's data line");
            dataSeen = true;
        }
    }
    if (!dataSeen) {
        error = "line " + std::to_string(firstLine + static_cast<int64_t>(lines.size()))
                + ": expected the scene's data line, found \"end\"";
        return false;
    }
    return true;
}
