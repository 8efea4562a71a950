// Bakes a level's lightmap: every triangle of the chunks' part meshes that faces a light gets its
// own block of the atlas, each texel lit by the level's lights and shadowed by casts through the
// collision world. Each chunk's lightmap mesh receives its triangles again with coordinates into
// that image. Positions are in mesh space, where the world point (X, Y, Z) is (X, -Y, -Z).
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/System/Vector3.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/lightmap/lightmap_layout.h"

class CollisionWorld;
class Light;
class Mesh;
class Texture;
struct MapChunk;
struct MeshPart;

// Where a triangle that faces no light points: the image's last texel, which ends up holding the
// unlit colour.
inline constexpr float kUnlitLightmapCoordinate = 0.99999899f;

// A chunk's work: its lit texels times the lights, the most shadow casts they can take (a cast
// costs a few microseconds). Below this much, waking threads costs more than it saves.
inline constexpr std::size_t kParallelLightmapWork = 2'000;

struct LightmapStats {
    std::size_t triangles = 0;     // given to AddTriangle
    std::size_t litTriangles = 0;  // that took a block
    std::size_t unplaced = 0;      // lit, but the atlas had no block left
    std::size_t texels = 0;        // computed (the middle row of a triangle twice)
    std::size_t casts = 0;         // shadow casts
};

class Lightmapper {
public:
    // size: "lightmapsize", negative when the game runs from the data pack (coordinates only).
    // Reads the lights, the ambient colour and the collision world while it bakes.
    // parallelWork: the threshold above (tests lower it).
    Lightmapper(int32_t size, int32_t triangleCount, const std::vector<Light*>& lights, sf::Color ambient,
                const CollisionWorld& collision, std::size_t parallelWork = kParallelLightmapWork);
    Lightmapper(const Lightmapper&) = delete;
    Lightmapper& operator=(const Lightmapper&) = delete;
    // Ends the threading runtime's idle workers when the bake used them.
    ~Lightmapper();

    // Lays the chunk's triangles out into its lightmap mesh, part mesh by part mesh, and computes
    // their texels when baking.
    void AddChunk(MapChunk& chunk);
    // One triangle of part into lightmapMesh; a lit one takes the block at the cursor, drawn into
    // the width x height texels from (originX, originY).
    void AddTriangle(const Mesh& part, Mesh& lightmapMesh, const MeshPart& triangle, float originX, float originY,
                     float width, float height);
    // The texels of one triangle of a lightmap mesh; returns how many were computed. A lit
    // triangle writes only inside its own block, so triangles may be rasterised side by side.
    std::size_t RasterizeTriangle(const Mesh& lightmapMesh, const MeshPart& triangle);
    // The colour of the texel at point with the outward normal, both in mesh space.
    sf::Color ComputeTexel(const sf::Vector3f& point, const sf::Vector3f& normal) const;

    // The dilated image to the cache file; false when there is no image or it was not written.
    bool SaveToFile() const;
    // A new smooth texture of the dilated image (empty when there is no image).
    std::unique_ptr<Texture> CreateTexture() const;

    const sf::Image& Image() const { return image_; }
    const LightmapLayout& Layout() const { return layout_; }
    int32_t Column() const { return column_; }
    int32_t Row() const { return row_; }
    const LightmapStats& Stats() const { return stats_; }

private:
    struct RasterCounts {
        std::size_t texels = 0;
        std::size_t casts = 0;
    };

    bool AtlasFull() const { return row_ > layout_.lastColumn; }
    bool HasImage() const { return layout_.side > 0; }
    bool FacesALight(const sf::Vector3f& corner, const sf::Vector3f& inwardNormal) const;
    void RasterizeChunk(const Mesh& lightmapMesh);
    // Writes only the triangle's texels of the image: safe beside other lit triangles.
    RasterCounts Rasterize(const Mesh& lightmapMesh, const MeshPart& triangle);
    sf::Color TexelColour(const sf::Vector3f& point, const sf::Vector3f& normal, std::size_t& casts) const;

    const std::vector<Light*>& lights_;
    sf::Color ambient_;
    const CollisionWorld& collision_;
    std::size_t parallelWork_;
    LightmapLayout layout_;
    sf::Image image_;
    int32_t column_ = 0;
    int32_t row_ = 0;
    LightmapStats stats_;
    bool threaded_ = false;
};
