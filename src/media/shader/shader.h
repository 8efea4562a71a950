#pragma once
// The engine's GLSL program: SFML's shader whose bind skips the program switch when the shader
// asked for is already current, and which can re-bind its texture uniforms alone. Both serve the
// per-draw lighting path, which binds one shader thousands of times a frame. Main thread only.
#include "media/texture/destroy_hooks.h"

#include <SFML/Graphics/Shader.hpp>

#include <cstdint>
#include <map>
#include <string>

class Shader;

// The shader that Shader::bind bound last (null: none). It only identifies the shader.
extern const sf::Shader* LastBoundShader;

class Shader : public sf::Shader {
public:
    Shader() = default;
    ~Shader();

    // Makes shader current (null or a shader without program: no program) and binds its textures.
    // The program switch is skipped when shader is the one bound last and GL still has its program
    // current (SFML's own draws and state resets unbind programs behind this record).
    static void bind(const Shader* shader);

    // Whether shader is the one bind bound last and GL still has its program current: SFML's own
    // draws and state resets, and a bind of no shader, leave no program behind.
    static bool IsCurrent(const Shader* shader);

    // Binds the texture uniforms to their units (1, 2, ... in location order) and the current
    // texture to unit 0, without touching the program while this shader is current; when drawing
    // left another program or none, binds this shader first.
    void RebindTextures() const;

    // SFML's setters; the texture forms are also recorded for bind and RebindTextures.
    using sf::Shader::setUniform;
    void setUniform(const std::string& name, const sf::Texture& texture);
    void setUniform(const std::string& name, CurrentTextureType);

    // Run with the address of each engine shader as it is destroyed (after LastBoundShader is cleared).
    static DestroyHooks<sf::Shader>& DestroyedHooks();

    // How many times bind made a program current; lets tests and benchmarks see skipped switches.
    static uint64_t ProgramSwitches();

private:
    int Location(const std::string& name) const;
    void ForgetStaleProgram() const;
    void BindTextures() const;

    // Texture uniforms by location, and the location of the current-texture sampler (-1: none),
    // valid for the program `program`; a reload (which SFML does behind this class) resets them.
    mutable std::map<int, const sf::Texture*> textures;
    mutable std::map<std::string, int> locations;
    mutable int currentTexture = -1;
    mutable unsigned program = 0;
};
