/*
 * Reads a script file and the files it includes into one Script: a flat list of lines, with the
 * source line number and the words of each. ReadFile goes through a file, ReadOneLine cleans a
 * line and drops or stores it, and a line starting with "#" goes to Include, which calls ReadFile
 * for the named file. The whole include chain appends to the same Script and shares one line
 * budget, so an included file's lines stand where its "#" line was.
 */
#include <algorithm>
#include <vector>

#include "core/pack/data_files.h"
#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "core/pack/data_file_asker.h"
#include "core/text/char_filters.h"
#include "core/text/clean_line.h"
#include "core/text/log.h"
#include "core/text/tokenize.h"
#include "script/open_blocks.h"
#include "script/script.h"

namespace {

constexpr const char* kDummyLine = "__DUMMY__";

// The lines a kind appends after every file it reads, includes too.
std::vector<std::string> ClosingLines(ScriptKind kind)
{
    switch (kind) {
        case ScriptKind::Menu:
        case ScriptKind::Loop:
            return {};
        case ScriptKind::Map:
            return {"map start", "halt"};
        default:
            return {"map return 2", "halt"};
    }
}

// One top-level load: the files open in the include chain, and whether the line budget ran out.
class ScriptReader {
public:
    explicit ScriptReader(Script& script) : script_(script) {}

    // Gives false, with nothing stored, when the file cannot be opened. Include ignores that
    // result, so the including file is read on.
    bool ReadFile(const std::string& path)
    {
        DataText text;
        if (!text.Open(path))
            return false;
        chain_.push_back(path);
        Append(kDummyLine, 0);

        std::istream& in = text.Stream();
        int32_t physical = 0;
        bool inProcedure = false;
        OpenBlocks blocks(path);
        std::string raw;
        // The end is tested before each read: a file ending in a line break reads one more,
        // empty, line, which the closing lines' numbers count.
        while (in && !in.eof()) {
            ++physical;
            // A failed read must not hand the previous line's text on a second time.
            if (!ReadLine(in, raw, text.Source()))
                raw.clear();
            ReadOneLine(raw, physical, inProcedure, blocks);
        }
        blocks.ReportUnclosed();
        // These go straight to Append, so they are neither noted as blocks nor counted against the
        // budget. For a two-line file ending in a line break, physical is 3 here, and "map return
        // 2" and "halt" get the numbers 3 and 4.
        for (const std::string& closing : ClosingLines(script_.kind))
            Append(closing, physical++);

        chain_.pop_back();
        // Lines stored by nested loads already have their words.
        for (size_t i = script_.tokens.size(); i < script_.lines.size(); ++i) {
            // Starting at tokens.size() keeps tokens[i] the words of lines[i]. A nested load also
            // splits the including file's lines stored before it, so no index is skipped.
            const Tokens words = Tokenize(script_.lines[i], ' ');
            script_.tokens.emplace_back(words.begin(), words.end());
        }
        return true;
    }

private:
    void ReadOneLine(std::string line, int32_t physical, bool& inProcedure, OpenBlocks& blocks)
    {
        const size_t cut = line.find('\xFD');
        if (cut != std::string::npos)
            line.resize(cut);
        line = CleanLine(line);
        line.erase(0, line.find_first_not_of(' '));
        // A line that counts as none is still kept when it contains the text "None".
        if (IsNoneValue(line) && line.find("None") == std::string::npos)
            return;
        if (line[0] == '#') {
            Include(DataFolder + "Scripts/" + line.substr(1));
            return;
        }
        // A quoted "//" survives CleanLine; it ends the line all the same.
        const size_t comment = line.find("//");
        if (comment != std::string::npos)
            line.resize(comment);
        if (line.empty())
            return;
        if (FileLineBudgetSpent())
            return;

        const int32_t index = script_.lineCount;
        Append(Trim(line), physical);
        const std::string& stored = script_.lines.back();
        blocks.Note(stored, physical);
        if (inProcedure && stored == "end") {
            inProcedure = false;
            // The script starts after its last procedure. With "procedure a", "print x" and "end"
            // at the top of a file, the dummy line is 0 and "end" is 3, so the entry line becomes
            // 4.
            script_.entryLine = index + 1;
        }
        if (stored.rfind("procedure", 0) == 0) {
            // The name starts after the nine letters and one separator: "procedure Open" gives
            // "Open", a bare "procedure" an empty name. try_emplace keeps the first of two
            // procedures with the same name.
            script_.procedures.try_emplace(stored.size() > 10 ? stored.substr(10) : std::string(), index);
            inProcedure = true;
        }
        ++fileLines_;
    }

    void Include(const std::string& path)
    {
        const std::string& includer = chain_.back();
        const std::string key = DataFileKey(path);
        const bool open = std::any_of(chain_.begin(), chain_.end(),
                                      [&](const std::string& other) { return DataFileKey(other) == key; });
        if (open) {
            Log("Script include \"" + EscapedForLog(path) + "\" skipped in \"" + EscapedForLog(includer)
                + "\": that file is already being read\n");
            return;
        }
        // The chain counts the top-level file too, so its size is the depth the new file would
        // have; a depth of exactly kMaxIncludeDepth is still read.
        if (static_cast<int>(chain_.size()) > kMaxIncludeDepth) {
            Log("Script include \"" + EscapedForLog(path) + "\" skipped in \"" + EscapedForLog(includer)
                + "\": includes nest deeper than " + std::to_string(kMaxIncludeDepth) + "\n");
            return;
        }
        if (FileLineBudgetSpent())
            return;
        // A refused path names the script that asked for it.
        const DataFileAsker asker(includer);
        ReadFile(path);
    }

    // Asked only when another line or include is about to be taken, so a script of exactly
    // kMaxScriptLines lines logs nothing. Once the budget is spent, further lines are read but
    // dropped, while closing lines are still added.
    bool FileLineBudgetSpent()
    {
        if (fileLines_ < kMaxScriptLines)
            return false;
        if (!budgetReported_)
            Log("Script \"" + EscapedForLog(chain_.front()) + "\" has more than " + std::to_string(kMaxScriptLines)
                + " lines; the rest is left out\n");
        budgetReported_ = true;
        return true;
    }

    // The one place that stores a line, which keeps lines, sourceLines and lineCount in step.
    void Append(const std::string& line, int32_t source)
    {
        script_.lines.push_back(line);
        script_.sourceLines.push_back(source);
        ++script_.lineCount;
    }

    Script& script_;
    std::vector<std::string> chain_;
    int32_t fileLines_ = 0;
    bool budgetReported_ = false;
};

}  // namespace

// Each load gets a fresh reader, and so an empty include chain and a full budget. The Script
// itself is not cleared first: lines are added to what it holds.
bool Script::Load(const std::string& path)
{
    return ScriptReader(*this).ReadFile(path);
}
