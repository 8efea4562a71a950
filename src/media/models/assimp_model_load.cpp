/*
 * Turns a model file into meshes by way of Assimp. The file's bytes are read first and served to
 * the importer from memory; the imported scene is then copied mesh by mesh, turned to Y-up and
 * scaled, and released. A file that cannot be read or imported adds no meshes, and an import
 * failure is logged with its reason.
 */
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <iostream>

#include "core/pack/data_files.h"
#include "core/text/log.h"
#include "media/models/assimp_model.h"
#include "media/models/import_file_system.h"
#include "platform/models/import_libraries.h"

namespace {

// SortByPType splits points and lines from triangles into meshes of their own, and Triangulate
// cuts larger polygons into triangles.
constexpr unsigned kImportSteps = aiProcess_Triangulate | aiProcess_GenSmoothNormals | aiProcess_ValidateDataStructure
                                  | aiProcess_SortByPType | aiProcess_GenUVCoords | aiProcess_FlipWindingOrder;
static_assert(kImportSteps == 0x1048448, "the import steps the models were made for");
constexpr float kImportScale = 128.0f;

bool StartsWith(const std::string& text, const std::string& prefix)
{
    // With a start position of 0, rfind tries a match at the beginning and nowhere else.
    return text.rfind(prefix, 0) == 0;
}

// glTF is Y-up already; the other formats are Z-up and turn into (x, z, -y).
sf::Vector3f ToModelSpace(const aiVector3D& v, bool yUp)
{
    // A Z-up point (1, 2, 3) becomes (1, 3, -2). This is a pure turn without mirroring, so the
    // winding of the faces is kept.
    return yUp ? sf::Vector3f(v.x, v.y, v.z) : sf::Vector3f(v.x, v.z, -v.y);
}

std::string MaterialName(const aiMaterial& material)
{
    aiString name;
    if (ImportLib().aiGetMaterialString(&material, AI_MATKEY_NAME, &name) != aiReturn_SUCCESS)
        return std::string();
    return name.C_Str();
}

ModelMesh ConvertMesh(const aiScene& scene, const aiMesh& source, bool yUp)
{
    ModelMesh mesh;
    mesh.name = source.mName.C_Str();
    // Muzzle flashes and alternative parts ("1...") start hidden; the first DrawFrame shows all
    // of them but the plain "muzzle".
    mesh.visible = !(StartsWith(mesh.name, "1") || StartsWith(mesh.name, "muzzle"));
    // A mesh without a valid material keeps an empty material name.
    if (source.mMaterialIndex < scene.mNumMaterials && scene.mMaterials[source.mMaterialIndex] != nullptr)
        mesh.materialName = MaterialName(*scene.mMaterials[source.mMaterialIndex]);

    const aiVector3D* uv = source.mTextureCoords[0];
    mesh.positions.reserve(source.mNumVertices);
    mesh.normals.reserve(source.mNumVertices);
    mesh.texCoords.reserve(source.mNumVertices);
    for (unsigned v = 0; v < source.mNumVertices; ++v) {
        // Positions are scaled but normals are not, which keeps the normals' length.
        mesh.positions.push_back(ToModelSpace(source.mVertices[v], yUp) * kImportScale);
        // Points and lines get no generated normals or coordinates; they are never drawn anyway.
        mesh.normals.push_back(source.mNormals != nullptr ? ToModelSpace(source.mNormals[v], yUp) : sf::Vector3f());
        // The sign of v is flipped: on a repeating texture, 0.25 becomes -0.25 and samples the
        // same place as 0.75.
        mesh.texCoords.push_back(uv != nullptr ? sf::Vector2f(uv[v].x, -uv[v].y) : sf::Vector2f());
    }
    mesh.indices.reserve(static_cast<std::size_t>(source.mNumFaces) * 3);
    for (unsigned f = 0; f < source.mNumFaces; ++f) {
        const aiFace& face = source.mFaces[f];
        // A mesh of points or lines thus ends up with vertices but no indices.
        if (face.mNumIndices != 3)
            continue;
        // The flipped winding is reversed once more: a face 0, 1, 2 in the file leaves the import
        // steps as 2, 1, 0 and is stored as 0, 1, 2.
        mesh.indices.insert(mesh.indices.end(), {face.mIndices[2], face.mIndices[1], face.mIndices[0]});
    }
    return mesh;
}

}  // namespace

bool AssimpModel::Load(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadDataFile(path, bytes))
        return false;
    const std::size_t dot = path.rfind('.');
    // The extension keeps its dot; a path without one gives an empty string and is read as Z-up.
    const std::string extension = dot == std::string::npos ? std::string() : path.substr(dot);
    // A ".glb" file is glTF in model space too.
    const bool yUp = extension == ".gltf" || extension == ".glb";

    const aiScene* scene = nullptr;
    std::string problem;
    if (ImportLibraries().Load()) {
        ImportFileSystem files(path, std::move(bytes));
        scene = ImportLib().aiImportFileEx(files.ModelName().c_str(), kImportSteps, files.FileIO());
        // Copied at once, as the text belongs to Assimp.
        if (scene == nullptr)
            problem = ImportLib().aiGetErrorString();
    } else {
        problem = ImportLibraries().Problem();
    }
    if (scene == nullptr) {
        std::cout << "Error importing mesh: " << problem << "\n";
        LogOnce("Model \"" + EscapedForLog(path) + "\" could not be imported (" + EscapedForLog(problem)
                + "); it is not shown\n");
        return false;
    }
    meshes.reserve(scene->mNumMeshes);
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        if (scene->mMeshes[m] != nullptr)
            meshes.push_back(ConvertMesh(*scene, *scene->mMeshes[m], yUp));
    }
    // ConvertMesh has copied what the model needs, so the scene can go.
    ImportLib().aiReleaseImport(scene);
    kind = 2;
    BuildFrame(0, 0, 0.0f);
    return true;
}
