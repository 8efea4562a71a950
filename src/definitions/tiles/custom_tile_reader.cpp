#include "definitions/tiles/custom_tile_reader.h"

#include <cmath>
#include <string>
#include <string_view>

#include "core/math/degrees.h"
#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "core/text/text.h"
#include "definitions/common/word_numbers.h"

namespace {

constexpr float kStoreyHeight = 64.0f;

struct ShapeWord {
    std::string_view word;
    int32_t kind;
    bool solid;
    bool visible;
};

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

const ShapeWord* FindShapeWord(std::string_view keyword)
{
    for (const ShapeWord& shape : kShapeWords)
        if (shape.word == keyword)
            return &shape;
    return nullptr;
}

// The diagonal of the outline's bounding box; the box always holds the origin.
float OutlineRadius(const std::vector<sf::Vector2f>& points)
{
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    for (const sf::Vector2f& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.y);
        maxZ = std::max(maxZ, p.y);
    }
    return std::sqrt((maxX - minX) * (maxX - minX) + (maxZ - minZ) * (maxZ - minZ));
}

CustomTilePart ShapePart(const ShapeWord& shape, const Tokens& words, int count)
{
    CustomTilePart part;
    part.kind = shape.kind;
    part.solid = shape.solid;
    part.visible = shape.visible;
    part.offset = {WordToFloat(words[1]), WordToFloat(words[2]), WordToFloat(words[3])};
    part.height = WordToFloat(words[4]);
    if (shape.kind == kTileCircle) {
        part.radius = WordToFloat(words[5]);
        part.segments = WordToFloat(words[6]);
    } else if (shape.kind == kTileWall) {
        part.points = {{WordToFloat(words[5]), WordToFloat(words[6])}, {WordToFloat(words[7]), WordToFloat(words[8])}};
    } else {
        // An odd last number pairs with an empty word, which reads as 0.
        for (int first = 5; first < count; first += 2)
            part.points.emplace_back(WordToFloat(words[first]), WordToFloat(words[first + 1]));
        part.radius = OutlineRadius(part.points);
    }
    return part;
}

class TileReader {
public:
    explicit TileReader(std::vector<CustomTile>& tiles) : tiles_(tiles) {}

    void Line(const Tokens& words, int count)
    {
        const std::string& keyword = words[0];
        if (keyword == "tile") {
            StartTile(count >= 2 ? words[1] : std::string());
            return;
        }
        if (!tile_)
            return;
        if (const ShapeWord* shape = FindShapeWord(keyword)) {
            tile().parts.push_back(ShapePart(*shape, words, count));
            if (tile().parts.back().height > kStoreyHeight)
                tile().repeatTexture = true;
            part_ = tile().parts.size() - 1;
            return;
        }
        Modifier(keyword, words);
    }

private:
    std::vector<CustomTile>& tiles_;
    bool tile_ = false;           // a tile has been started
    std::size_t part_ = kNoPart;  // index of the current part in the current tile
    static constexpr std::size_t kNoPart = static_cast<std::size_t>(-1);

    CustomTile& tile() { return tiles_.back(); }
    CustomTilePart* CurrentPart() { return part_ < tile().parts.size() ? &tile().parts[part_] : nullptr; }

    void StartTile(const std::string& name)
    {
        tiles_.emplace_back();
        tile().name = name;
        tile_ = true;
        part_ = kNoPart;
        Log("Loading tile \"" + name + "\"...\n");
        Log("Done!\n");
    }

    void Clone(const std::string& name)
    {
        for (const CustomTile& source : tiles_) {
            if (source.name != name)
                continue;
            // Copied first: a tile that clones itself must not append to the list it reads.
            const std::vector<CustomTilePart> copies = source.parts;
            const bool repeat = source.repeatTexture;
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
        part_ = tile().parts.size() - 1;
    }

    void Modifier(const std::string& keyword, const Tokens& words)
    {
        if (keyword == "clone") {
            Clone(words[1]);
        } else if (keyword == "rotate") {
            const float a = WordToFloat(words[1]) * kDegreesToRadians;
            const float c = std::cos(a), s = std::sin(a);
            ChangeEveryPart([c, s](CustomTilePart& part) {
                for (sf::Vector2f& p : part.points)
                    p = {p.x * c + p.y * s, p.y * c - p.x * s};
            });
        } else if (keyword == "scale") {
            const float x = WordToFloat(words[1]), y = WordToFloat(words[2]);
            const float z = WordToFloat(words[3]), h = WordToFloat(words[4]);
            ChangeEveryPart([=](CustomTilePart& part) {
                for (sf::Vector2f& p : part.points)
                    p = {p.x * x, p.y * z};
                part.offset[1] *= y;
                part.height *= h;
            });
        } else if (keyword == "offset") {
            const float x = WordToFloat(words[1]), y = WordToFloat(words[2]), z = WordToFloat(words[3]);
            // Both the outline and the offset move, so an outline travels twice as far as a circle
            // or a wall. Existing tiles are laid out with that in mind: keep it.
            ChangeEveryPart([=](CustomTilePart& part) {
                for (sf::Vector2f& p : part.points)
                    p += {x, z};
                part.offset[0] += x;
                part.offset[1] += y;
                part.offset[2] += z;
            });
        } else if (keyword == "framesnumber") {
            tile().framesNumber = WordToInt(words[1]);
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
            part->frame = WordToInt(words[1]);
        else if (keyword == "tcoffset")
            part->texOffset = {WordToFloat(words[1]), WordToFloat(words[2])};
        else if (keyword == "tcscale")
            part->texScale = {WordToFloat(words[1]), WordToFloat(words[2])};
        else if (keyword == "fullyinvisible")
            part->inMapGroup = 0;
        else if (keyword == "doublesided")
            part->doubleSided = true;
    }
};

}  // namespace

void LoadCustomTiles(std::vector<CustomTile>& tiles)
{
    Log("[Loading custom tiles]\n");
    DataText file;
    if (!file.Open(DataFolder + "Tiles.dat"))
        return;
    TileReader reader(tiles);
    std::string line;
    // A last line without a line end is read like the others: dropping it would lose the
    // designer's line for no reason.
    while (file.ReadLine(line)) {
        const std::string clean = Trim(CleanLine(line));
        if (IsNoneValue(clean))
            continue;
        int count = 0;
        const Tokens words = Tokenize(clean, ' ', count);
        reader.Line(words, count);
    }
}
