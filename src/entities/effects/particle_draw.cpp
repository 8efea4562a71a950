/*
 * Draws a particle's quad through fixed-function OpenGL, straight from the mesh's lists in client
 * memory and turned by the renderer's yaw and pitch. The matrix is pushed before and popped after,
 * so the caller's transform survives.
 */
#include <GL/glew.h>

#include "entities/effects/particle.h"
#include "media/lights/gl_light_state.h"
#include "media/mesh/mesh.h"
#include "media/mesh/mesh_validity.h"
#include "media/renderer/renderer.h"

void Particle::Draw()
{
    // glDrawElements does not check indices against client arrays, so they are held against all
    // three list sizes first.
    if (!quad || quad->drawIndices.empty()
        || !IndicesFitLists(quad->drawIndices, {quad->positions.size(), quad->normals.size(), quad->texCoords.size()}))
        return;
    glPushMatrix();
    // The flipped quad stands on its origin: starting half its height lower centres it on the particle.
    glTranslatef(position.x, position.y - height * 0.5f, -position.z);
    if (gRenderer) {
        glRotatef(gRenderer->yaw, 0.0f, 1.0f, 0.0f);
        glRotatef(gRenderer->pitch, 1.0f, 0.0f, 0.0f);
    }
    // The call nearest the draw acts on the vertices first: flip, pitch, yaw, then the move to the
    // particle's place.
    glScalef(1.0f, -1.0f, -1.0f);
    BindTextureOnce(texture);
    // With a buffer still bound, the pointers below would be read as offsets into it instead of as
    // memory addresses.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexPointer(3, GL_FLOAT, 0, quad->positions.data());
    glNormalPointer(GL_FLOAT, 0, quad->normals.data());
    glTexCoordPointer(2, GL_FLOAT, 0, quad->texCoords.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quad->drawIndices.size()), GL_UNSIGNED_INT,
                   quad->drawIndices.data());
    glPopMatrix();
}
