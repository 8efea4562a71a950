#pragma once
// The numbered block files ("Enemies.dat", "Decorations.dat"): word 1 of a header is the name and
// word 2 the id, counted from 1 in the file. Maps and saves index the list by id, so an id beyond
// the list is reached by filling the gap with the same definition, which then stands at several
// positions.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/pack/data_file_asker.h"
#include "definitions/common/content_problems.h"
#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "core/text/log.h"
#include "definitions/common/block_file.h"
#include "definitions/records/definition_list.h"
#include "definitions/states/state_file.h"

class EntityInfo;

// How the two numbered files differ in their headers and log lines.
struct NumberedHeaderRules {
    std::string_view noun;             // "enemy": "Loading enemy \"Imp\"...", "Filling enemy id gap: 2..."
    std::string_view nameEndCut;       // bytes cut off the end of the name
    bool logsGaps;                     // "Filling ... id gap" lines for the filled positions
    bool unnumberedTakesNextPosition;  // else an unnumbered block keeps id 0 until NumberByPosition
    // The "Loading" line comes first, with the name as written, also for a refused id; else it
    // follows the gap lines, with the cut name, and a refused block has none.
    bool announcesFirst;
};

template <typename Info>
struct NumberedFile {
    std::string_view fileName;  // under DataFolder: "Enemies.dat"
    std::string_view title;     // the log's first line: "[Loading enemies]\n"
    BlockFormat<Info> format;
    NumberedHeaderRules headers;
    void (*bindHandlers)(EntityInfo& info);  // after the state files are read
};

// Header skip test of the numbered files: empty, a space, or anything holding "None".
bool IsNumberedHeader(const std::string& cleaned);

// The id bookkeeping of one reading: the gap counter is the number of entries the list should
// hold before the next definition.
class NumberedHeaders {
public:
    NumberedHeaders(std::string_view kind, const NumberedHeaderRules& rules) : kind_(kind), rules_(rules) {}

    // Names `info` and gives it its id; Drop for an id refused as absurd.
    BlockStart Start(EntityInfo& info, const std::string& header);
    // The positions below the definition's id not filled yet.
    std::size_t GapBefore(const EntityInfo& info) const;
    // After the definition and its gap entries went into a list of `listSize` entries.
    void Placed(std::size_t listSize);

private:
    void Announce(const std::string& name) const;
    void LogGap(int64_t firstMissing, int64_t id) const;

    std::string_view kind_;
    const NumberedHeaderRules& rules_;
    std::size_t gap_ = 0;
};

template <typename Info>
class NumberedPlacement {
public:
    NumberedPlacement(std::string_view kind, const NumberedHeaderRules& rules, DefinitionList<Info>& list)
        : headers_(kind, rules), list_(list)
    {
    }

    BlockStart Start(Info& info, const std::string& header, const BlockNumbers&)
    {
        return headers_.Start(info, header);
    }

    void Place(std::unique_ptr<Info> info)
    {
        const std::size_t gap = headers_.GapBefore(*info);
        list_.Add(std::move(info), gap + 1);
        headers_.Placed(list_.size());
    }

private:
    NumberedHeaders headers_;
    DefinitionList<Info>& list_;
};

// A file whose blocks carry no numbers leaves every id 0: then the ids follow the positions.
template <typename Info>
void NumberByPositionWhenUnnumbered(const DefinitionList<Info>& list)
{
    for (const Info* info : list) {
        if (info->id != 0)
            return;
    }
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->id = static_cast<int32_t>(i);
}

// Reads DataFolder + the file's name, appending to `list`, then reads the state file of every
// definition and binds its handlers: once per definition, however many positions a gap gave it
// (a block numbered 65535 stands at tens of thousands). Logs to "Startup.log"; a missing file
// logs only the title.
template <typename Info>
void ReadNumberedFile(const NumberedFile<Info>& file, DefinitionList<Info>& list)
{
    Log(std::string(file.title));
    const std::string path = DataFolder + std::string(file.fileName);
    DataText text(path);
    if (!text.IsOpen()) {
        ContentProblems(file.fileName).InFile("missing; the game has no definitions of this kind");
        return;
    }
    NumberedPlacement<Info> placement(file.format.kind, file.headers, list);
    ReadBlockFile(text.Stream(), text.Source(), file.format, placement);

    const DataFileAsker asker(path);  // the state file paths hold the names this file gave
    list.ForEachDefinition([&](Info& info) {
        LoadStates(&info);
        file.bindHandlers(info);
    });
    NumberByPositionWhenUnnumbered(list);
}
