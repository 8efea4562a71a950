#include "media/models/md3.h"

#include <algorithm>

#include "core/pack/data_files.h"
#include "core/text/log.h"
#include "media/models/model_extent.h"
#include "media/texture/texture.h"

namespace {

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

ModelMesh MeshOfSurface(const MD3Surface& surface)
{
    ModelMesh mesh;
    mesh.name = surface.name;
    mesh.visible = !StartsWith(surface.name, "!") && !StartsWith(surface.name, "muzzle");
    mesh.texCoords = surface.texCoords;
    // The coordinate block need not hold one entry per vertex; a draw reads one for every vertex,
    // so a short block is padded. Only vertices the file really holds count, never the claim.
    const auto vertices = static_cast<std::size_t>(surface.vertexCount);
    if (surface.positions.size() >= vertices && mesh.texCoords.size() < vertices)
        mesh.texCoords.resize(vertices);
    mesh.indices.reserve(surface.triangles.size() * 3);
    // The file winds its triangles the other way round from the renderer.
    for (const auto& triangle : surface.triangles)
        for (auto corner = triangle.rbegin(); corner != triangle.rend(); ++corner)
            mesh.indices.push_back(static_cast<std::uint32_t>(*corner));
    return mesh;
}

}  // namespace

// Out of line: the base's owned textures need their complete type to be destroyed.
MD3::MD3() = default;
MD3::MD3(const MD3& other) = default;

bool MD3::Load(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadDataFile(path, bytes))
        return false;
    MD3File file;
    std::string error;
    if (!ReadMD3(bytes.data(), bytes.size(), file, error)) {
        LogOnce("Damaged MD3 model \"" + EscapedForLog(path) + "\": " + error + "\n");
        return false;
    }
    header = std::move(file.header);
    frames = std::move(file.frames);
    tags = std::move(file.tags);
    surfaces = std::move(file.surfaces);
    meshes.clear();
    for (const MD3Surface& surface : surfaces)
        meshes.push_back(MeshOfSurface(surface));
    kind = 1;
    muzzleOn = false;
    muzzleIndex = 0;
    vertexBuffer.Release();
    // Every mesh, hidden ones too, starts with frame 0, so a surface that shows later (a flash,
    // a "!" surface) never draws lists it was never given.
    builtPairs_.assign(surfaces.size(), MD3FramePair{});
    for (std::size_t s = 0; s < surfaces.size(); ++s)
        BuildSurface(s, MD3FramePair{});
    lastFrameA = lastFrameB = 0;
    lastT = 0.0f;
    return true;
}

int MD3::FrameCount() const
{
    return surfaces.empty() ? 0 : surfaces[0].frameCount;
}

void MD3::BuildSurface(std::size_t surface, const MD3FramePair& pair)
{
    BuildMD3SurfaceFrame(surfaces[surface], pair, meshes[surface].positions, meshes[surface].normals);
    builtPairs_[surface] = pair;
}

void MD3::BuildFrame(std::int32_t frameA, std::int32_t frameB, float t)
{
    const int frameCount = FrameCount();
    if (frameCount < 1)
        return;
    const MD3FramePair pair = ResolveMD3FramePair(frameCount, frameA, frameB, t);
    lastFrameA = pair.frameA;
    lastFrameB = pair.frameB;
    lastT = pair.t;
    // Only shown meshes are rebuilt, and only when they hold another pair: a mesh hidden while the
    // frames moved on catches up as soon as it shows.
    const std::size_t count = std::min({surfaces.size(), meshes.size(), builtPairs_.size()});
    for (std::size_t s = 0; s < count; ++s)
        if (meshes[s].visible && !(builtPairs_[s] == pair))
            BuildSurface(s, pair);
}

void MD3::ApplyScale(float factor)
{
    for (MD3Surface& surface : surfaces)
        for (sf::Vector3f& position : surface.positions)
            position *= factor;
    // The lists show the new scale at once, whatever frame they hold.
    const std::size_t count = std::min({surfaces.size(), meshes.size(), builtPairs_.size()});
    for (std::size_t s = 0; s < count; ++s)
        BuildSurface(s, builtPairs_[s]);
    vertexBuffer.Release();
}

ModelFootprint MD3::GetFootprint(float scale, std::int32_t frameA, std::int32_t frameB, float t)
{
    BuildFrame(frameA, frameB, t);
    return ModelExtent::FootprintOf(meshes, scale);
}

float MD3::GetHeight()
{
    return ModelExtent::HeightOf(meshes);
}

void MD3::SetSurfaceVisible(const std::string& name, bool visible)
{
    const auto found = std::find_if(meshes.begin(), meshes.end(), [&](const ModelMesh& m) { return m.name == name; });
    if (found != meshes.end())
        found->visible = visible;
}
