#pragma once
// Models read from MDL files: whole-frame animation rebuilt into the base lists at every draw
// and drawn by the base draw. Vertex normals come from the asset store's 162-entry table.
#include <cstdint>
#include <string>

#include "media/models/mdl_file.h"
#include "media/models/model.h"

class MDL : public Model {
public:
    MDL() = default;

    // False when the file does not open, or (with a line in "Startup.log") when it is damaged.
    bool Load(const std::string& path) override;
    // Nothing at all for a frame outside the model.
    void DrawFrame(std::int32_t frameA, std::int32_t frameB, float t) override;
    // A shell pushed out along the normals, drawn with the triangles reversed so its inside shows.
    void DrawOutline() override;
    // Rebuilds normals and positions; indices once, texture coordinates once a texture is set.
    void BuildFrame(std::int32_t frameA, std::int32_t frameB, float t) override;

    // The file as read (header with Y scale and Y translation negated, texture vertices,
    // triangles, frames).
    MDLFile file;
};
