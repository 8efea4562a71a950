/*
 * Copies a light's fields into one fixed-function GL light and switches it on.
 */
#include "media/lights/light.h"

#include <GL/glew.h>

#include "core/math/random_percent.h"
#include "media/lights/gl_light_state.h"

Light::Light() : sortBias(static_cast<float>(RandomPercent()) * 0.02f - 1.0f) {}

void Light::BindToGL(int index)
{
    if (index < 0 || index > 7)
        return;
    const GLenum light = GL_LIGHT0 + index;
    // The vertex-lit shader divides by range again, so range sets the reach and not the
    // brightness: 0.5 at range 64 is sent as 32.
    const GLfloat diffuse[4] = {colour.x * range, colour.y * range, colour.z * range, 1.0f};
    const sf::Vector3f at = position + offset;
    const GLfloat where[4] = {at.x, at.y, at.z, 1.0f};
    glLightfv(light, GL_DIFFUSE, diffuse);
    glLightf(light, GL_LINEAR_ATTENUATION, 0.01f);
    glLightf(light, GL_QUADRATIC_ATTENUATION, 0.01f);
    glLightfv(light, GL_POSITION, where);
    EnableGLLight(index);
    // Replaces the random bias with one derived from position: (100, 20, 30) gives 1.023.
    sortBias = position.x * 0.01f + position.y * 0.001f + position.z * 0.0001f;
}
