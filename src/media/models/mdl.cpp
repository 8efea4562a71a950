/*
 * Loads an MDL file and rebuilds the model's drawing lists for a pair of frames. Load fills the
 * file member, and BuildFrame passes it with the store's normals and the interpolation setting to
 * BuildMDLFrame, which works on the base lists.
 */
#include "media/models/mdl.h"

#include "core/pack/data_files.h"
#include "core/text/log.h"
#include "media/assets/store_view.h"
#include "media/models/mdl_frame.h"
#include "media/models/model_interpolation.h"

namespace {

const std::vector<sf::Vector3f>& VertexNormals()
{
    // Static, so the returned reference stays valid when the store has no table.
    static const std::vector<sf::Vector3f> none;
    const std::vector<sf::Vector3f>* normals = CurrentStoreView().vertexNormals;
    return normals != nullptr ? *normals : none;
}

}  // namespace

bool MDL::Load(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadDataFile(path, bytes))
        return false;
    std::string error;
    if (!ReadMDL(bytes.data(), bytes.size(), file, error)) {
        // Drops whatever was read before the failure, so no half-filled model remains.
        file = MDLFile{};
        LogOnce("Damaged MDL model \"" + EscapedForLog(path) + "\": " + error + "\n");
        return false;
    }
    return true;
}

void MDL::BuildFrame(std::int32_t frameA, std::int32_t frameB, float t)
{
    const bool interpolate = ModelInterpolationOn();
    BuildMDLFrame(file, VertexNormals(), {frameA, frameB, t, interpolate, texture != nullptr},
                  {indices, texCoords, normals, positions});
}
