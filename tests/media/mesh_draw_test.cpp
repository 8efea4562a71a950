/*
 * Draws a Mesh into a GL test context, from its own lists and from a vertex buffer, and reads
 * pixels, buffer bytes or GL state back. The tests start from one window-filling quad, change
 * something in it and compare what comes out. GL state outlives a draw, so the clears and unbinds
 * between draws are part of each check: without them an old picture or an old binding could pass
 * for a new one.
 */
#include "media/shader/shader.h"
#include <SFML/Graphics/Texture.hpp>
#include <cstring>

#include "gl_test_context.h"
#include "mesh_test_helpers.h"
#include "media/mesh/mesh.h"

namespace {

// A quad over the whole window (identity matrices), one colour per corner.
Mesh WindowQuad()
{
    Mesh quad;
    const sf::Vector3f corners[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    const sf::Vector3f colours[4] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        quad.positions.push_back(corners[i]);
        quad.normals.emplace_back(0, 0, 1);
        // Maps the corner range -1..1 to 0..1: x = -1 gives u = 0 and x = 1 gives u = 1.
        quad.texCoords.emplace_back(corners[i].x * 0.5f + 0.5f, corners[i].y * 0.5f + 0.5f);
        quad.colours.push_back(colours[i]);
    }
    quad.AppendPart(0, 1, 2);
    quad.AppendPart(0, 2, 3);
    // Names the same two triangles as the parts above. The drawing and the buffer upload tested
    // here depend on this list, so a test that wants another order changes only this one.
    quad.drawIndices = {0, 1, 2, 0, 2, 3};
    return quad;
}

// Compares alpha too, since sf::Color::Black is opaque: a transparent black pixel counts as not
// black. An image without pixels counts as black.
bool AllBlack(const sf::Image& image)
{
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            if (image.getPixel(x, y) != sf::Color::Black)
                return false;
    return true;
}

class MeshDraw : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        // With texturing off the corner colours alone decide the pixels, while texture names can
        // still be bound and queried. The colour array stays on, which is what makes a mesh
        // without colours invalid below.
        glDisable(GL_TEXTURE_2D);
        glEnableClientState(GL_COLOR_ARRAY);
    }
};

}  // namespace

TEST_F(MeshDraw, StaticBufferHoldsFortyFourByteVerticesInDrawOrder)
{
    Mesh quad = WindowQuad();
    // An order other than 0, 1, 2 shows that slot k holds vertex drawIndices[k]: the first 44
    // bytes must describe corner 2.
    quad.drawIndices = {2, 0, 3};
    UploadStaticVertexBuffer(quad);
    ASSERT_NE(quad.vertexBuffer.Name(), 0u);
    EXPECT_EQ(quad.vertexBuffer.VertexCount(), 3u);

    // A vertex is 11 floats: position at byte 0, normal at 12, texture coordinates at 24 and
    // colour at 32, so 3 + 3 + 2 + 3 floats of 4 bytes make 44.
    std::vector<unsigned char> bytes(3 * 44);
    glBindBuffer(GL_ARRAY_BUFFER, quad.vertexBuffer.Name());
    GLint size = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, 3 * 44);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes.size()), bytes.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    auto at = [&](int vertex, int byte) {
        float value;
        // Copying the four bytes avoids reading a float through a byte pointer. Vertex 1, byte 24
        // starts at 68.
        std::memcpy(&value, &bytes[static_cast<std::size_t>(vertex * 44 + byte)], 4);
        return value;
    };
    for (int k = 0; k < 3; ++k) {
        const std::uint32_t i = quad.drawIndices[static_cast<std::size_t>(k)];
        EXPECT_EQ(at(k, 0), quad.positions[i].x);
        EXPECT_EQ(at(k, 8), quad.positions[i].z);
        EXPECT_EQ(at(k, 20), quad.normals[i].z);
        EXPECT_EQ(at(k, 24), quad.texCoords[i].x);
        EXPECT_EQ(at(k, 28), quad.texCoords[i].y);
        EXPECT_EQ(at(k, 32), quad.colours[i].x);
        EXPECT_EQ(at(k, 40), quad.colours[i].z);
    }

    Mesh outside = WindowQuad();
    // The quad has vertices 0 to 3, so index 4 is the first one outside. Packing then yields
    // nothing and no buffer is made.
    outside.drawIndices = {0, 1, 4};
    EXPECT_TRUE(PackMeshVertices(outside).empty());
    UploadStaticVertexBuffer(outside);
    EXPECT_EQ(outside.vertexBuffer.Name(), 0u);
}

TEST_F(MeshDraw, BufferDrawMatchesListDraw)
{
    Mesh quad = WindowQuad();
    quad.Draw();
    const sf::Image fromLists = ReadBack();
    EXPECT_FALSE(AllBlack(fromLists));

    glClear(GL_COLOR_BUFFER_BIT);
    UploadStaticVertexBuffer(quad);
    quad.Draw();
    EXPECT_EQ(MaxChannelDifference(fromLists, ReadBack()), 0);
    // Starts at -1 so that the 0 must come from GL. A buffer left bound would turn the pointers of
    // a later list draw into offsets within that buffer.
    GLint bound = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
}

// Fault mended: copies of a mesh used to share a buffer name that each deleted.
TEST_F(MeshDraw, CopiesShareTheBufferAndTheLastOneDeletesIt)
{
    // Held by pointer so that the first owner can be destroyed while its copies live on.
    auto original = std::make_unique<Mesh>(WindowQuad());
    UploadStaticVertexBuffer(*original);
    const GLuint name = original->vertexBuffer.Name();
    Mesh copy = *original;
    Mesh assigned;
    assigned = *original;
    EXPECT_EQ(copy.vertexBuffer.Name(), name);
    EXPECT_EQ(assigned.vertexBuffer.Name(), name);

    original.reset();
    EXPECT_EQ(glIsBuffer(name), GL_TRUE);
    copy.Draw();
    EXPECT_FALSE(AllBlack(ReadBack()));

    // Assigning an empty mesh gives up one share. The copy is then the last owner, so its
    // Release() deletes the name.
    assigned = Mesh();
    EXPECT_EQ(glIsBuffer(name), GL_TRUE);
    copy.vertexBuffer.Release();
    EXPECT_EQ(glIsBuffer(name), GL_FALSE);
    EXPECT_EQ(copy.vertexBuffer.Name(), 0u);
}

TEST_F(MeshDraw, InvalidListMeshesDrawNothing)
{
    const MeshSpoiler cases[] = {
        {"no normals", [](Mesh& m) { m.normals.clear(); }},
        {"no texture coordinates", [](Mesh& m) { m.texCoords.clear(); }},
        {"no draw indices", [](Mesh& m) { m.drawIndices.clear(); }},
        {"index past the positions", [](Mesh& m) { m.drawIndices.back() = 4; }},
        {"colour array on without colours", [](Mesh& m) { m.colours.clear(); }},
    };
    for (const MeshSpoiler& c : cases) {
        Mesh quad = WindowQuad();
        c.spoil(quad);
        glClear(GL_COLOR_BUFFER_BIT);
        quad.Draw();
        EXPECT_TRUE(AllBlack(ReadBack())) << c.what;
    }
}

TEST_F(MeshDraw, SameTextureIsBoundOnce)
{
    sf::Texture first, second;
    ASSERT_TRUE(first.create(1, 1));
    ASSERT_TRUE(second.create(1, 1));
    Mesh a = WindowQuad(), b = WindowQuad(), c = WindowQuad();
    a.texture = b.texture = &first;
    c.texture = &second;
    auto binding = [] {
        GLint name = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        return name;
    };
    a.Draw();
    EXPECT_EQ(binding(), static_cast<GLint>(first.getNativeHandle()));
    glBindTexture(GL_TEXTURE_2D, 0);  // only a second bind would change it back
    // The first draw made this texture the remembered one, so the bind is skipped although GL now
    // holds 0.
    b.Draw();
    EXPECT_EQ(binding(), 0);
    c.Draw();
    EXPECT_EQ(binding(), static_cast<GLint>(second.getNativeHandle()));
    EXPECT_EQ(LastBoundTexture, &second);
}

TEST_F(MeshDraw, MapUniformsOnlyWithPerPixelLighting)
{
    Shader shader;
    ASSERT_TRUE(LoadTestLightingShader(shader));
    sf::Texture normalMap;
    ASSERT_TRUE(normalMap.create(1, 1));
    Mesh quad = WindowQuad();
    quad.normalMap = &normalMap;
    environment().lightingShader = &shader;

    // A shader and a normal map alone send nothing: per-pixel lighting must be on as well.
    quad.Draw();
    EXPECT_EQ(gLightingCounters.uniformsSent, 0u);

    environment().perPixelLighting = true;
    quad.Draw();
    EXPECT_EQ(UniformValue(shader, "usesNormalMap"), 1.0f);
    EXPECT_EQ(UniformValue(shader, "normalFlip"), 1.0f);  // told on first use, not left at GLSL's 0
    quad.normalFlip = true;
    quad.Draw();
    EXPECT_EQ(UniformValue(shader, "normalFlip"), -1.0f);
    EXPECT_EQ(UniformValue(shader, "usesEmissiveMap"), 0.0f);
    const auto sent = gLightingCounters.uniformsSent;
    // Rules out that the equal counts below are merely 0 and 0.
    EXPECT_GT(sent, 0u);
    quad.Draw();  // nothing changed: nothing sent
    EXPECT_EQ(gLightingCounters.uniformsSent, sent);
}
