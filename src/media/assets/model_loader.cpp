#include <array>

#include "core/pack/data_pack.h"
#include "definitions/records/model_info.h"
#include "media/models/model.h"
#include "media/assets/loaders.h"
#include "media/assets/model_files.h"

std::vector<std::string> ModelFilesToTry(const std::string& name, const std::string& extension)
{
    static constexpr std::array<const char*, 5> Imported = {".fbx", ".gltf", ".glb", ".dae", ".obj"};
    const std::string base = DataFolder + "Models/" + CleanAssetPath(name);
    std::vector<std::string> files;
    for (const char* known : Imported) {
        if (extension == known)
            files.push_back(base + known);
    }
    files.push_back(base + ".md3");
    files.push_back(base + ".mdl");
    return files;
}

std::unique_ptr<Model> LoadModel(const std::string&, const std::string&, float)
{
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
