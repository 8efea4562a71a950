/*
 * Binds GLSL programs while skipping redundant switches, and keeps its own table of texture
 * uniforms so they can be bound again without a switch. The setters fill that table, and
 * BindTextures replays it from bind and RebindTextures. LastBoundShader alone is not proof that a
 * program is current, so it is checked against GL's own state. Data cached per program is dropped
 * as soon as the native handle differs.
 */
#include "media/shader/shader.h"

#include "platform/gl/gl_scope.h"

#include <GL/glew.h>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Err.hpp>

const sf::Shader* LastBoundShader = nullptr;

namespace {
uint64_t programSwitches = 0;

// The bind paths switch programs through here so that the counter stays right; a switch to program
// 0 counts too.
void UseProgram(GLuint program)
{
    glUseProgram(program);
    ++programSwitches;
}

GLuint CurrentProgram()
{
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    return static_cast<GLuint>(current);
}

bool ShadersAvailable()
{
    static const bool available = sf::Shader::isAvailable();
    return available;
}

size_t MaxTextureUnits()
{
    static GLint units = 0;
    // A query that leaves 0 is not cached, so the next call asks again.
    if (units == 0)
        glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    return static_cast<size_t>(units);
}
}  // namespace

DestroyHooks<sf::Shader>& Shader::DestroyedHooks()
{
    // Never freed: shaders held in globals may die after every other static.
    static auto* hooks = new DestroyHooks<sf::Shader>();
    return *hooks;
}

uint64_t Shader::ProgramSwitches()
{
    return programSwitches;
}

Shader::~Shader()
{
    // A later shader could be created at this address and be mistaken for the one already bound.
    if (LastBoundShader == this)
        LastBoundShader = nullptr;
    DestroyedHooks().Run(this);
}

void Shader::bind(const Shader* shader)
{
    if (!ShadersAvailable()) {
        sf::err() << "Failed to bind or unbind shader: your system doesn't support shaders "
                  << "(you should test Shader::isAvailable() before trying to use the Shader class)" << std::endl;
        return;
    }
    if (!LoadGlFunctions())
        return;

    if (!shader || shader->getNativeHandle() == 0) {
        UseProgram(0);
        LastBoundShader = shader;
        return;
    }
    // Must precede the comparison below, which reads the cached program number.
    shader->ForgetStaleProgram();
    if (shader != LastBoundShader || CurrentProgram() != shader->program)
        UseProgram(shader->program);
    shader->BindTextures();
    LastBoundShader = shader;
}

bool Shader::IsCurrent(const Shader* shader)
{
    // The handle test matters: a shader without a program would otherwise match GL's "no program",
    // as both are 0.
    if (shader == nullptr || shader != LastBoundShader || shader->getNativeHandle() == 0 || !LoadGlFunctions())
        return false;
    return CurrentProgram() == shader->getNativeHandle();
}

void Shader::RebindTextures() const
{
    if (getNativeHandle() == 0 || !LoadGlFunctions())
        return;
    // Drawing since the last bind may have left no program (the chunk pass ends with none, SFML's
    // draws unbind it): the uniforms would then fail and the draw would go without the shader.
    if (!IsCurrent(this)) {
        bind(this);
        return;
    }
    ForgetStaleProgram();
    BindTextures();
}

// Only the texture's address is recorded, so the texture must outlive its entry here.
void Shader::setUniform(const std::string& name, const sf::Texture& texture)
{
    sf::Shader::setUniform(name, texture);
    if (getNativeHandle() == 0 || !LoadGlFunctions())
        return;
    // Location looks names up in the cached program, so a stale one has to go first.
    ForgetStaleProgram();
    const int location = Location(name);
    if (location == -1)
        return;
    // Unit 0 belongs to the current texture, as in SFML's own table.
    if (textures.find(location) == textures.end() && textures.size() + 1 >= MaxTextureUnits())
        return;
    // With 16 units at most 15 textures are recorded, on units 1 to 15; replacing a known location
    // is possible even when full.
    textures[location] = &texture;
}

void Shader::setUniform(const std::string& name, CurrentTextureType current)
{
    sf::Shader::setUniform(name, current);
    if (getNativeHandle() == 0 || !LoadGlFunctions())
        return;
    ForgetStaleProgram();
    currentTexture = Location(name);
}

// Names the program lacks are cached as -1 too, so GL is asked once per name and program.
int Shader::Location(const std::string& name) const
{
    auto it = locations.find(name);
    if (it == locations.end())
        it = locations.emplace(name, glGetUniformLocation(program, name.c_str())).first;
    return it->second;
}

void Shader::ForgetStaleProgram() const
{
    if (program == getNativeHandle())
        return;
    program = getNativeHandle();
    textures.clear();
    locations.clear();
    currentTexture = -1;
}

// The program must already be current, since glUniform1i writes to the current one. Textures at
// locations 3 and 7 get units 1 and 2.
void Shader::BindTextures() const
{
    GLint unit = 1;
    for (const auto& [location, texture] : textures) {
        glUniform1i(location, unit);
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        sf::Texture::bind(texture);
        ++unit;
    }
    // Leaves unit 0 active, so that later texture binds do not overwrite the last unit used above.
    glActiveTexture(GL_TEXTURE0);
    if (currentTexture != -1)
        glUniform1i(currentTexture, 0);
}
