/*
 * Finds a model's file, loads it with the class for its format and gives its meshes their
 * textures. LoadModel walks the candidates from ModelFilesToTry and returns the first model that
 * loads, so a failed file just passes the turn to the next. Imported and MD3 models load their
 * model-wide maps before those of the single meshes, which fall back on them. ModelInfo::GetModel
 * sits on top and keeps the loaded model for later calls.
 */
#include <array>

#include "core/pack/data_file_asker.h"
#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "media/assets/loaders.h"
#include "media/assets/model_files.h"
#include "media/assets/model_maps.h"
#include "media/models/assimp_model.h"
#include "media/models/md3.h"
#include "media/models/mdl.h"
#include "media/models/model_info.h"

namespace {

constexpr std::array<const char*, 5> kImportedExtensions = {".fbx", ".gltf", ".glb", ".dae", ".obj"};
// Both factors multiply the outline width from the settings: a width of 2 gives 0.8 for MD3 and
// 0.7 for MDL, before GetModel scales it further.
constexpr float kMD3OutlineFactor = 0.4f;
constexpr float kMDLOutlineFactor = 0.35f;

std::string ModelBase(const std::string& name)
{
    return DataFolder + "Models/" + CleanAssetPath(name);
}

std::unique_ptr<Model> LoadImported(const std::string& base, const std::string& file)
{
    auto model = std::make_unique<AssimpModel>();
    if (!model->Load(file))
        return nullptr;
    // This is a named local so that it lives until the function returns and so spans the texture
    // loads below.
    const DataFileAsker asker(file);  // its material names form texture paths
    const ModelTextureFiles files(base);
    const ModelWideMaps wide = LoadModelWideMaps(*model, files);
    for (ModelMesh& mesh : model->meshes)
        LoadMeshMaps(*model, mesh, mesh.materialName, wide, files);
    return model;
}

void SetOutline(Model& model, float factor)
{
    if (!gSettings->drawoutlines)
        return;
    model.outline = true;
    model.outlineWidth = gSettings->outlinewidth * factor;
}

// A surface's first shader names its textures; a surface without one keeps the model-wide maps
// and saves nothing.
std::unique_ptr<Model> LoadMD3(const std::string& base)
{
    auto model = std::make_unique<MD3>();
    SetOutline(*model, kMD3OutlineFactor);
    if (!model->Load(base + ".md3"))
        return nullptr;
    model->scale = {1, 1, 1};
    const DataFileAsker asker(base + ".md3");  // its shader names form texture paths
    const ModelTextureFiles files(base);
    const ModelWideMaps wide = LoadModelWideMaps(*model, files);
    // Meshes and surfaces are paired by index, and the double bound stops at the end of the
    // shorter list.
    for (std::size_t s = 0; s < model->meshes.size() && s < model->surfaces.size(); ++s) {
        ModelMesh& mesh = model->meshes[s];
        const std::vector<MD3Shader>& shaders = model->surfaces[s].shaders;
        if (shaders.empty())
            SetModelWideMaps(*model, mesh, wide);
        else
            LoadMeshMaps(*model, mesh, shaders.front().name, wide, files);
    }
    return model;
}

// The only kind that takes the caller's scale; it has one texture and no maps.
std::unique_ptr<Model> LoadMDL(const std::string& base, float scale)
{
    auto model = std::make_unique<MDL>();
    SetOutline(*model, kMDLOutlineFactor);
    if (!model->Load(base + ".mdl"))
        return nullptr;
    model->scale = {scale, scale, scale};
    // A missing image leaves the texture null and does not fail the load.
    model->texture = ModelTextureFiles(base).Load(".png").release();
    return model;
}

}  // namespace

std::vector<std::string> ModelFilesToTry(const std::string& name, const std::string& extension)
{
    const std::string base = ModelBase(name);
    std::vector<std::string> files;
    for (const char* known : kImportedExtensions) {
        // The comparison is exact, so ".OBJ" matches nothing and leaves only the two fallbacks.
        // For the name "crate" and ".obj" the list ends in crate.obj, crate.md3 and crate.mdl, in
        // that order.
        if (extension == known)
            files.push_back(base + known);
    }
    files.push_back(base + ".md3");
    files.push_back(base + ".mdl");
    return files;
}

std::unique_ptr<Model> LoadModel(const std::string& name, const std::string& extension, float scale)
{
    const std::string base = ModelBase(name);
    for (const std::string& file : ModelFilesToTry(name, extension)) {
        // Both functions build the base with ModelBase, so cutting off its length leaves just the
        // extension, even when the name itself contains dots: "crate.v2.md3" gives ".md3".
        const std::string suffix = file.substr(base.size());
        std::unique_ptr<Model> model = suffix == ".md3"   ? LoadMD3(base)
                                       : suffix == ".mdl" ? LoadMDL(base, scale)
                                                          : LoadImported(base, file);
        if (model)
            return model;
    }
    return nullptr;
}

void ModelInfo::GetModel(const std::string& name, float loadScale)
{
    // Once a model is cached, later calls ignore their name and scale. A failed load leaves the
    // pointer null, so the next call tries the files again.
    if (cachedModel)
        return;
    const DataFileAsker asker(DataFolder + "Models.dat");  // the model names come from there
    cachedModel = LoadModel(CleanAssetPath(name), modelExtension, loadScale);
    // The width is multiplied in place, so this must run once per loaded model; repeated on every
    // call, the factors would pile up.
    if (cachedModel)
        cachedModel->outlineWidth *= scale * outlineFactor;
}
