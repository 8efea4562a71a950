#pragma once
// The one reader of the block files ("Enemies.dat", "Decorations.dat", "Weapons.dat"): a header
// found by the file's skip test, then a body of fixed length whose fields the file's table
// describes. Where a block goes (an id list or a slot list) is up to a placement.
#include <cstddef>
#include <istream>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/text/text_lines.h"
#include "definitions/common/block_fields.h"
#include "definitions/common/block_lines.h"
#include "definitions/common/block_numbers.h"

template <typename Info>
struct BlockFormat {
    std::string_view kind;         // a definition as the log names it: "Enemy"
    std::size_t blockLines;        // the header included
    std::size_t lastRequiredLine;  // the file may end within the lines after this one
    bool (*isHeader)(const std::string& cleaned);
    std::span<const BlockField<Info>> fields;
    void (*complete)(Info& info) = nullptr;  // after the fields, when the file's definitions need more
};

// What a placement makes of a block once it has read its header.
enum class BlockStart {
    Read,  // read the body and place the definition
    Drop,  // read the body and drop the definition
    Stop,  // stop reading the file
};

// A placement has
//   BlockStart Start(Info& info, const std::string& header, const BlockNumbers& numbers):
//     names the new definition from its cleaned header (the numbers log under that name);
//   void Place(std::unique_ptr<Info> info): takes a definition whose block was read whole.
// A block cut short by the end of the file ends the reading with a log line; a file that ends
// within the lines after lastRequiredLine leaves them empty, with a log line.
template <typename Info, typename Placement>
void ReadBlockFile(std::istream& in, LineSource source, const BlockFormat<Info>& format, Placement& placement)
{
    BlockLines lines(in, source);
    std::string header;
    while (lines.NextHeader(header, format.isHeader)) {
        auto info = std::make_unique<Info>();
        info->line = lines.LineNumber();
        BlockBody body(format.blockLines);
        const BlockNumbers numbers(format.kind, info->name, body);
        const BlockStart start = placement.Start(*info, header, numbers);
        if (start == BlockStart::Stop)
            return;
        if (!lines.ReadBody(body, format.lastRequiredLine)) {
            numbers.Report("the file ends inside its block; not loaded");
            return;
        }
        if (start == BlockStart::Drop)
            continue;
        FillFields(*info, format.fields, body, numbers);
        if (!body.present[body.LastLine()]) {
            numbers.Report("the file ends before line " + std::to_string(body.LastLine())
                           + "; missing lines read as empty");
        }
        if (format.complete)
            format.complete(*info);
        placement.Place(std::move(info));
    }
}
