#include <SFML/Graphics/Glsl.hpp>

#include <array>
#include <span>
#include <string>

#include "core/pack/data_pack.h"
#include "core/vars/numbers.h"
#include "definitions/store/game_resources.h"
#include "media/assets/loaders.h"
#include "media/shader/shader.h"
#include "script/commands/command_conventions.h"
#include "script/commands/command_numbers.h"
#include "script/commands/game_commands.h"
#include "script/script_engine.h"

namespace {
// "set NAME" makes a loaded shader current; "set|load NAME FILE" loads FILE into the shader NAME
// (made when missing), which stays current even when the files fail to load. The uniform table
// then goes by FILE, the name saved games reload the shader from.
int32_t ChooseShader(GameResources& store, const std::vector<std::string>& arguments)
{
    const std::string& word = arguments[0];
    if (arguments.size() < 2)
        return NotEnoughParameters("shader " + word);
    const std::string& name = arguments[1];
    if (arguments.size() == 2) {
        const auto found = store.shaders.find(name);
        if (word == "set" && found != store.shaders.end()) {
            store.currentShader = found->second.get();
            store.currentShaderName = name;
            store.shaderUniforms[name];
        }
        return 1;
    }
    std::unique_ptr<Shader>& shader = store.shaders[name];
    if (!shader)
        shader = std::make_unique<Shader>();
    store.currentShader = shader.get();
    LoadShader(*shader, false, DataFolder + "Shaders/" + arguments[2]);
    store.currentShaderName = arguments[2];
    store.shaderUniforms[arguments[2]];
    return 1;
}

// The words a uniform type needs, with its message; vec4's names vec2, as scripts have always read it.
struct UniformType {
    const char* word;
    size_t words;
    const char* message;
};
constexpr UniformType kUniformTypes[] = {
    {"float", 3, "shader float"},     {"int", 3, "shader int"},   {"bool", 3, "shader bool"},
    {"vec2", 4, "shader vec2"},       {"vec3", 5, "shader vec3"}, {"vec4", 6, "shader vec2"},
    {"texture", 3, "shader texture"},
};

// The script texture of the path as written, loaded on first use; a failed load stays null.
const Texture* ScriptTexture(GameResources& store, const std::string& path)
{
    const auto found = store.shaderTextures.find(path);
    if (found != store.shaderTextures.end())
        return found->second.get();
    return (store.shaderTextures[path] = LoadTexture(DataFolder + path)).get();
}

using UniformNumbers = std::array<float, 4>;

// The numbers of a float or vector uniform, each converted once. They must be finite: a saved game
// could not hold nan, and the shader would draw nothing sensible with it. False after the script
// error otherwise.
bool ReadUniformNumbers(const UniformType& type, const std::vector<std::string>& arguments, UniformNumbers& numbers)
{
    const std::string word = type.word;
    if (word != "float" && word != "vec2" && word != "vec3" && word != "vec4")
        return true;
    for (size_t i = 2; i < type.words; ++i)
        numbers[i - 2] = TextToFloat(arguments[i]);
    return AllFinite(std::span<const float>(numbers.data(), type.words - 2), "shader " + word);
}

void SetUniform(GameResources& store, const std::string& type, const std::vector<std::string>& arguments,
                const UniformNumbers& numbers)
{
    const std::string& name = arguments[1];
    const std::string& value = arguments[2];
    Shader* shader = store.currentShader;
    ShaderUniforms& table = store.shaderUniforms[store.currentShaderName];
    const auto number = [&numbers](size_t i) { return numbers[i - 2]; };
    if (type == "float") {
        if (shader)
            shader->setUniform(name, number(2));
        table.floats[name] = number(2);
    } else if (type == "int") {
        const int32_t whole = TextToInt(value);
        if (shader)
            shader->setUniform(name, whole);
        table.ints[name] = whole;
    } else if (type == "bool") {
        const bool on = value.rfind('1', 0) == 0 || value == "true";
        if (shader)
            shader->setUniform(name, on);
        table.bools[name] = on;
    } else if (type == "vec2") {
        const sf::Glsl::Vec2 vector(number(2), number(3));
        if (shader)
            shader->setUniform(name, vector);
        table.vec2s[name] = vector;
    } else if (type == "vec3") {
        const sf::Glsl::Vec3 vector(number(2), number(3), number(4));
        if (shader)
            shader->setUniform(name, vector);
        table.vec3s[name] = vector;
    } else if (type == "vec4") {
        const sf::Glsl::Vec4 vector(number(2), number(3), number(4), number(5));
        if (shader)
            shader->setUniform(name, vector);
        table.vec4s[name] = vector;
    } else {
        // A texture that does not load binds nothing; the path is still what the script asked for.
        const Texture* texture = ScriptTexture(store, value);
        if (shader && texture)
            shader->setUniform(name, *texture);
        table.textures[name] = value;
    }
}
}  // namespace

int32_t CmdShader(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (DeferUntilLevelBuilt("shader", arguments))
        return 1;
    if (arguments.empty())
        return NotEnoughParameters("shader");
    if (!gGameResources)
        return 1;
    const std::string& word = arguments[0];
    if (word == "set" || word == "load")
        return ChooseShader(*gGameResources, arguments);
    for (const UniformType& type : kUniformTypes) {
        if (word != type.word)
            continue;
        if (arguments.size() < type.words)
            return NotEnoughParameters(type.message);
        UniformNumbers numbers{};
        if (!ReadUniformNumbers(type, arguments, numbers))
            return 0;
        SetUniform(*gGameResources, word, arguments, numbers);
        return 1;
    }
    return 1;
}
