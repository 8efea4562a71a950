#include <array>

#include "core/pack/data_pack.h"
#include "definitions/records/model_info.h"
#include "media/assets/loaders.h"
#include "media/assets/model_files.h"
#include "media/assets/model_maps.h"
#include "media/models/assimp_model.h"

namespace {

constexpr std::array<const char*, 5> kImportedExtensions = {".fbx", ".gltf", ".glb", ".dae", ".obj"};

std::string ModelBase(const std::string& name)
{
    return DataFolder + "Models/" + CleanAssetPath(name);
}

std::unique_ptr<Model> LoadImported(const std::string& base, const std::string& file)
{
    auto model = std::make_unique<AssimpModel>();
    if (!model->Load(file))
        return nullptr;
    const ModelTextureFiles files(base);
    const ModelWideMaps wide = LoadModelWideMaps(*model, files);
    for (ModelMesh& mesh : model->meshes)
        LoadMeshMaps(*model, mesh, mesh.materialName, wide, files);
    return model;
}

}  // namespace

std::vector<std::string> ModelFilesToTry(const std::string& name, const std::string& extension)
{
    const std::string base = ModelBase(name);
    std::vector<std::string> files;
    for (const char* known : kImportedExtensions) {
        if (extension == known)
            files.push_back(base + known);
    }
    files.push_back(base + ".md3");
    files.push_back(base + ".mdl");
    return files;
}

std::unique_ptr<Model> LoadModel(const std::string& name, const std::string& extension, float)
{
    const std::string base = ModelBase(name);
    for (const std::string& file : ModelFilesToTry(name, extension)) {
        const std::string suffix = file.substr(base.size());
        if (suffix == ".md3" || suffix == ".mdl")
            continue;  // the MD3 and MDL kinds join here as they arrive
        if (std::unique_ptr<Model> model = LoadImported(base, file))
            return model;
    }
    return nullptr;
}

void ModelInfo::GetModel(const std::string& name, float loadScale)
{
    if (cachedModel)
        return;
    cachedModel = LoadModel(CleanAssetPath(name), modelExtension, loadScale).release();
    if (cachedModel)
        cachedModel->outlineWidth *= scale * outlineFactor;
}
