/*
 * Copies the shader uniforms and the current shader's name out of the store, and rebuilds the
 * store's shaders from such a copy. Restoring empties the shaders and their uniform records, makes
 * the default shader, then loads each saved shader and gives every value both to the record and to
 * the shader, so that a later capture finds what the shader was sent. What cannot be restored is
 * logged and left out, and the load goes on. The textures already in the store are kept and used
 * again.
 */
#include "frontend/save/shader_values_restore.h"

#include "core/pack/data_pack.h"
#include "core/pack/relative_name_check.h"
#include "definitions/store/game_resources.h"
#include "frontend/save/saved_log.h"
#include "frontend/save/saved_presentation.h"
#include "media/assets/loaders.h"
#include "media/lights/lighting_uniforms.h"
#include "media/shader/shader.h"

namespace {

// The shader's texture for the path, loaded once; null (and not kept) when it does not load.
const Texture* ShaderTexture(GameResources& store, const std::string& path)
{
    // The store owns the texture, and the pointer returned is good only while its entry stays. An
    // entry that holds null counts as not loaded and is tried again.
    const auto found = store.shaderTextures.find(path);
    if (found != store.shaderTextures.end() && found->second)
        return found->second.get();
    std::unique_ptr<Texture> texture = LoadTexture(DataFolder + path);
    if (!texture) {
        store.shaderTextures.erase(path);
        return nullptr;
    }
    return (store.shaderTextures[path] = std::move(texture)).get();
}

void SetTextures(const SavedShaderValues& saved, Shader& shader, ShaderUniforms& table, GameResources& store)
{
    for (const auto& [name, path] : saved.uniforms.textures) {
        // The record keeps what the script asked for, as the "shader" command keeps it.
        table.textures[name] = path;
        // The name is checked before anything is opened; a refused path and a failed load end the
        // same way, with the uniform logged and not set on the shader.
        const Texture* texture = RelativeNameStaysInside(path) ? ShaderTexture(store, path) : nullptr;
        if (!texture) {
            LogLeftOut("texture \"" + path + "\" of uniform \"" + name + "\" of shader \"" + saved.name
                       + "\", which does not load");
            continue;
        }
        shader.setUniform(name, *texture);
    }
}

template <typename Values, typename Table>
void SetValues(const Values& values, Table& table, Shader& shader)
{
    for (const auto& [name, value] : values) {
        table[name] = value;
        shader.setUniform(name, value);
    }
}

void RestoreShader(const SavedShaderValues& saved, GameResources& store)
{
    // The default shader is exempt from the name check and from loading by file, since "default"
    // names no file under Shaders.
    const bool builtIn = saved.name == "default";
    if (!builtIn && !RelativeNameStaysInside(saved.name)) {
        LogLeftOut("shader \"" + saved.name + "\", whose name leaves the data folder");
        return;
    }
    // A reference into the map, so the shader made below is stored at once. A shader already
    // there, as the default one is, is kept and only gets its values.
    std::unique_ptr<Shader>& shader = store.shaders[saved.name];
    if (!shader) {
        shader = std::make_unique<Shader>();
        if (!builtIn)
            LoadShader(*shader, false, DataFolder + "Shaders/" + saved.name);
    }
    ShaderUniforms& table = store.shaderUniforms[saved.name];
    const ShaderUniforms& u = saved.uniforms;
    SetValues(u.floats, table.floats, *shader);
    SetValues(u.ints, table.ints, *shader);
    SetValues(u.bools, table.bools, *shader);
    SetValues(u.vec2s, table.vec2s, *shader);
    SetValues(u.vec3s, table.vec3s, *shader);
    SetValues(u.vec4s, table.vec4s, *shader);
    SetTextures(saved, *shader, table, store);
}

}  // namespace

void CaptureShaderValues(const GameResources& store, SavedPresentation& presentation)
{
    presentation.shaderName = store.currentShaderName;
    presentation.shaders.clear();
    for (const auto& [name, uniforms] : store.shaderUniforms)
        presentation.shaders.push_back({name, uniforms});
}

void RestoreShaderValues(const SavedPresentation& presentation, GameResources& store)
{
    store.shaderUniforms.clear();
    // currentShader points at a shader that the map owns, so it is reset before the map is emptied
    // and would otherwise dangle.
    store.currentShader = nullptr;
    store.shaders.clear();
    store.MakeDefaultLightingShader();
    for (const std::string& note : presentation.uniformNotes)
        LogSavedGame(note);
    if (!presentation.shaderName.empty()) {
        store.currentShaderName = presentation.shaderName;
        for (const SavedShaderValues& saved : presentation.shaders)
            RestoreShader(saved, store);
    }
    // A shader is loaded only by way of its uniform record, so a current name without a record, or
    // with one that was refused, is not found here. The fallback relies on the default shader made
    // above.
    auto current = store.shaders.find(store.currentShaderName);
    if (current == store.shaders.end()) {
        LogSavedGame("the lighting shader \"" + store.currentShaderName
                     + "\" has no uniform record to load it by; \"default\" is used");
        store.currentShaderName = "default";
        current = store.shaders.find("default");
    }
    store.currentShader = current->second.get();
    // The lookup creates an empty record when there is none. Without it the next capture would not
    // list the current shader, and that save could not load it again.
    store.shaderUniforms[store.currentShaderName];
    // The lighting path caches what it sent: the new shaders get every value afresh.
    ApplyLightingUniforms(store.currentShader);
    ApplyLightingUniforms(nullptr);
    ApplyLightingUniforms(store.currentShader);
}
