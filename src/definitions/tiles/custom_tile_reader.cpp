/*
 * Reads the custom tile list line by line and appends the tiles to the caller's vector. A "tile"
 * line starts a tile, a shape line adds a part to it, and a modifier line changes the tile, all
 * its parts or the current part. The result therefore depends on line order: a modifier acts only
 * on what stands above it. Bad lines are reported with their number and reading goes on.
 */
#include "definitions/tiles/custom_tile_reader.h"

#include <cmath>
#include <string>
#include <string_view>

#include "core/math/degrees.h"
#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "core/text/text.h"
#include "core/text/word_table.h"
#include "definitions/common/word_numbers.h"

namespace {

// A part must be higher than this to make its tile repeat the texture: 64 does not, 65 does.
constexpr float kStoreyHeight = 64.0f;

struct ShapeWord {
    std::string_view word;
    int32_t kind;
    bool solid;
    bool visible;
};

// The flags decide, not the first letter: "hwall" and "hplane" are solid, while the other words
// with a leading "h" are not.
constexpr ShapeWord kShapeWords[] = {
    {"circle", kTileCircle, true, true},
    {"hcircle", kTileCircle, false, true},
    {"icircle", kTileCircle, true, false},
    {"hwall", kTileWall, true, true},
    {"polygon", kTilePolygon, true, true},
    {"hpolygon", kTilePolygon, false, true},
    {"ipolygon", kTilePolygon, true, false},
    {"hplane", kTilePlane, true, true},
    {"slope", kTileSlope, true, true},
    {"hslope", kTileSlope, false, true},
    {"islope", kTileSlope, true, false},
    {"cornerslope", kTileCornerSlope, true, true},
    {"hcornerslope", kTileCornerSlope, false, true},
    {"icornerslope", kTileCornerSlope, true, false},
};

// Null means the keyword is no shape; Line then tries it as a modifier.
const ShapeWord* FindShapeWord(std::string_view keyword)
{
    return FindByWord(kShapeWords, keyword, &ShapeWord::word);
}

// The diagonal of the outline's bounding box; the box always holds the origin.
float OutlineRadius(const std::vector<sf::Vector2f>& points)
{
    // Starting from 0 is what keeps the origin in the box: (10, 0) and (30, 40) give a box of 30
    // by 40 and a radius of 50, not the distance between the two points. No points give 0.
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    for (const sf::Vector2f& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.y);
        maxZ = std::max(maxZ, p.y);
    }
    return std::sqrt((maxX - minX) * (maxX - minX) + (maxZ - minZ) * (maxZ - minZ));
}

// Keep this in step with Modifier and PartModifier. A word handled there but absent here is
// reported as unknown; a word listed only here is accepted and does nothing.
constexpr std::string_view kModifierWords[] = {"clone", "rotate",   "scale",   "offset",         "framesnumber", "cap",
                                               "frame", "tcoffset", "tcscale", "fullyinvisible", "doublesided"};

bool IsModifierWord(std::string_view keyword)
{
    for (std::string_view word : kModifierWords)
        if (word == keyword)
            return true;
    return false;
}

// Word i of a line as a number, named in the log by the line's keyword and the word's place.
float Number(const Tokens& words, int i, ContentProblems& problems)
{
    return WordToFloat(words[i], {problems, EscapedForLog(words[0]) + " word " + std::to_string(i)});
}

int32_t Whole(const Tokens& words, int i, ContentProblems& problems)
{
    return WordToInt(words[i], {problems, EscapedForLog(words[0]) + " word " + std::to_string(i)});
}

// Words 1 to 3 are the offset and word 4 the height; the meaning of the rest depends on the kind.
// "polygon 0 0 0 64 0 0 32 0 32 32" has a count of 11, so its points are (0, 0), (32, 0) and (32,
// 32), and its radius is the root of 2048, about 45.3.
CustomTilePart ShapePart(const ShapeWord& shape, const Tokens& words, int count, ContentProblems& problems)
{
    CustomTilePart part;
    part.kind = shape.kind;
    part.solid = shape.solid;
    part.visible = shape.visible;
    part.offset = {Number(words, 1, problems), Number(words, 2, problems), Number(words, 3, problems)};
    part.height = Number(words, 4, problems);
    if (shape.kind == kTileCircle) {
        part.radius = Number(words, 5, problems);
        part.segments = Number(words, 6, problems);
    } else if (shape.kind == kTileWall) {
        // A wall takes exactly two points, and further words are ignored. Its radius is not set
        // here.
        part.points = {{Number(words, 5, problems), Number(words, 6, problems)},
                       {Number(words, 7, problems), Number(words, 8, problems)}};
    } else {
        // An odd last number pairs with an empty word, which reads as 0.
        for (int first = 5; first < count; first += 2)
            part.points.emplace_back(Number(words, first, problems), Number(words, first + 1, problems));
        part.radius = OutlineRadius(part.points);
    }
    return part;
}

// Holds the reading state between lines: whether a tile was started, and which part the part
// modifiers act on. The current tile is the last one in the list, so nothing else may append to
// that list while the reader is in use.
class TileReader {
public:
    TileReader(std::vector<CustomTile>& tiles, ContentProblems& problems) : tiles_(tiles), problems_(problems) {}

    void Line(const Tokens& words, int count)
    {
        const std::string& keyword = words[0];
        if (keyword == "tile") {
            StartTile(count >= 2 ? words[1] : std::string());
            return;
        }
        // The keyword is looked up before the check for a started tile, so an unknown word is
        // reported as unknown even at the top of the file.
        const ShapeWord* shape = FindShapeWord(keyword);
        if (!shape && !IsModifierWord(keyword)) {
            problems_.UnknownKeyword(keyword);
            return;
        }
        // Guards tile(), since back() on an empty vector is undefined. The flag is used rather
        // than the list's size because the caller's vector may already hold tiles, which these
        // lines must not change.
        if (!tile_) {
            problems_.AtThisLine("\"" + EscapedForLog(keyword) + "\" before the first \"tile\" line; line ignored");
            return;
        }
        if (shape) {
            tile().parts.push_back(ShapePart(*shape, words, count, problems_));
            if (tile().parts.back().height > kStoreyHeight)
                tile().repeatTexture = true;
            // The new shape becomes the target of the part modifiers that follow.
            part_ = tile().parts.size() - 1;
            return;
        }
        Modifier(keyword, words);
    }

private:
    std::vector<CustomTile>& tiles_;
    ContentProblems& problems_;
    bool tile_ = false;           // a tile has been started
    // An index rather than a pointer, because the parts vector may move its elements when it
    // grows.
    std::size_t part_ = kNoPart;  // index of the current part in the current tile
    static constexpr std::size_t kNoPart = static_cast<std::size_t>(-1);

    CustomTile& tile() { return tiles_.back(); }
    // The bounds test also covers kNoPart, which is larger than any possible index.
    CustomTilePart* CurrentPart() { return part_ < tile().parts.size() ? &tile().parts[part_] : nullptr; }

    void StartTile(const std::string& name)
    {
        tiles_.emplace_back();
        tile().name = name;
        tile_ = true;
        // Clone does not set the current part. Without this reset, a "frame" line after a "clone"
        // could change a copied part through the index left by the previous tile.
        part_ = kNoPart;
        Log("Loading tile \"" + EscapedForLog(name) + "\"...\n");
        Log("Done!\n");
    }

    void Clone(const std::string& name)
    {
        // The first tile of that name wins, and an unknown name changes nothing. The current tile
        // is in the list too, so it is found when no earlier tile shares its name.
        for (const CustomTile& source : tiles_) {
            if (source.name != name)
                continue;
            // Copied first: a tile that clones itself must not append to the list it reads.
            const std::vector<CustomTilePart> copies = source.parts;
            const bool repeat = source.repeatTexture;
            // The copies go behind the parts already there. Frame count, cap and current part are
            // not taken from the source.
            tile().parts.insert(tile().parts.end(), copies.begin(), copies.end());
            tile().repeatTexture = repeat;
            return;
        }
    }

    template <typename Change>
    void ChangeEveryPart(Change change)
    {
        if (tile().parts.empty())
            return;
        for (CustomTilePart& part : tile().parts)
            change(part);
        // The last part becomes current, so after "clone" and "rotate" a part modifier acts on the
        // last copied part, which it would not do after "clone" alone.
        part_ = tile().parts.size() - 1;
    }

    void Modifier(const std::string& keyword, const Tokens& words)
    {
        if (keyword == "clone") {
            Clone(words[1]);
        } else if (keyword == "rotate") {
            // The angle is in degrees: "rotate 90" takes the point (10, 0) to (0, -10). Only
            // points turn, about the tile's origin; circles have none, and offsets stay.
            const float a = Number(words, 1, problems_) * kDegreesToRadians;
            const float c = std::cos(a), s = std::sin(a);
            ChangeEveryPart([c, s](CustomTilePart& part) {
                for (sf::Vector2f& p : part.points)
                    p = {p.x * c + p.y * s, p.y * c - p.x * s};
            });
        } else if (keyword == "scale") {
            // The numbers are read once, ahead of the loop over the parts, so a bad word is not
            // reported again for each part.
            const float x = Number(words, 1, problems_), y = Number(words, 2, problems_);
            const float z = Number(words, 3, problems_), h = Number(words, 4, problems_);
            // Points take the x and z factors, while the vertical offset and the height each have
            // their own: "scale 2 1 3 0.5" turns the point (4, 5) into (8, 15) and a height of 64
            // into 32. The horizontal offsets stay as they are.
            ChangeEveryPart([=](CustomTilePart& part) {
                for (sf::Vector2f& p : part.points)
                    p = {p.x * x, p.y * z};
                part.offset[1] *= y;
                part.height *= h;
            });
        } else if (keyword == "offset") {
            const float x = Number(words, 1, problems_), y = Number(words, 2, problems_),
                        z = Number(words, 3, problems_);
            // Both the outline and the offset move, so an outline travels twice as far as a circle
            // or a wall. Existing tiles are laid out with that in mind: keep it.
            ChangeEveryPart([=](CustomTilePart& part) {
                // With "offset 10 0 0" a point at x 5 goes to 15, and an offset of 0 goes to 10.
                for (sf::Vector2f& p : part.points)
                    p += {x, z};
                part.offset[0] += x;
                part.offset[1] += y;
                part.offset[2] += z;
            });
        } else if (keyword == "framesnumber") {
            // Frame count and cap belong to the tile, so they work before its first shape line as
            // well.
            tile().framesNumber = Whole(words, 1, problems_);
        } else if (keyword == "cap") {
            tile().cap = true;
        } else {
            PartModifier(keyword, words);
        }
    }

    // Part modifiers with no current part (before the first shape line) change nothing.
    void PartModifier(const std::string& keyword, const Tokens& words)
    {
        CustomTilePart* part = CurrentPart();
        if (!part)
            return;
        if (keyword == "frame")
            part->frame = Whole(words, 1, problems_);
        else if (keyword == "tcoffset")
            part->texOffset = {Number(words, 1, problems_), Number(words, 2, problems_)};
        else if (keyword == "tcscale")
            part->texScale = {Number(words, 1, problems_), Number(words, 2, problems_)};
        else if (keyword == "fullyinvisible")
            part->inMapGroup = 0;
        else if (keyword == "doublesided")
            part->doubleSided = true;
    }
};

}  // namespace

// Appends to the vector without clearing it; when the file is missing, the vector is left as it
// was.
void LoadCustomTiles(std::vector<CustomTile>& tiles)
{
    Log("[Loading custom tiles]\n");
    ContentProblems problems("Tiles.dat");
    DataText file;
    if (!file.Open(DataFolder + "Tiles.dat")) {
        problems.InFile("missing; the game has no custom tiles");
        return;
    }
    TileReader reader(tiles, problems);
    std::string line;
    int number = 0;
    // A last line without a line end is read like the others: dropping it would lose the
    // designer's line for no reason.
    while (file.ReadLine(line)) {
        // Counted before empty lines are skipped, so the number in a message matches the line in
        // the file.
        problems.AtLine(++number);
        const std::string clean = Trim(CleanLine(line));
        if (IsNoneValue(clean))
            continue;
        int count = 0;
        const Tokens words = Tokenize(clean, ' ', count);
        reader.Line(words, count);
    }
}
