// The shadow volume of a model for one light: the triangles facing the light as the front cap,
// the others pushed away from the light as the back cap, and a quad along every silhouette edge.
#include <cmath>
#include <array>
#include <cstddef>

#include "media/models/model.h"

namespace {

// Follows the right-hand order, so the X axis crossed with the Y axis gives Z; swapping the
// arguments flips the sign, and with it which cap a triangle lands in.
sf::Vector3f Cross(const sf::Vector3f& a, const sf::Vector3f& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const sf::Vector3f& a, const sf::Vector3f& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Holds the light's data for one UpdateMesh call, so that the back cap and the side quads push a
// given point to exactly the same place and meet without gaps.
struct Extrusion {
    sf::Vector3f lightPosition;
    sf::Vector3f meshPosition;
    sf::Vector3f step;  // length times the light direction
    float length;
    bool directional;

    // A point light pushes along the way from the light, measured with the mesh's y mirrored.
    sf::Vector3f Move(const sf::Vector3f& p) const
    {
        // A directional light moves all points by one vector, so neither position is read here.
        if (directional)
            return p + step;
        // The way is measured in world axes, where the point's height is meshPosition.y - p.y;
        // that is why y is subtracted on return. With the light at (0, 10, 0), the mesh at the
        // origin and length 5, p.y = -2 becomes 3: the height goes from 2 to -3, five units
        // further from the light.
        sf::Vector3f d(p.x + meshPosition.x - lightPosition.x, meshPosition.y - p.y - lightPosition.y,
                       p.z + meshPosition.z - lightPosition.z);
        const float size = std::sqrt(Dot(d, d));
        // A point exactly at the light has no direction; it stays where it is instead of being
        // divided by zero.
        if (size != 0.0f)
            d /= size;
        return {p.x + length * d.x, p.y - length * d.y, p.z + length * d.z};
    }
};

// Direction is ignored because neighbouring triangles may walk a common edge opposite ways.
// Positions are compared rather than indices, so vertices duplicated at one place still match.
bool SameEdge(const sf::Vector3f& a, const sf::Vector3f& b, const sf::Vector3f& c, const sf::Vector3f& d)
{
    return (a == c && b == d) || (a == d && b == c);
}

void AppendTriangle(Mesh& mesh, const sf::Vector3f (&corners)[3], float facing)
{
    // Taken before the appends, so n is the first new corner. Triangles never share vertices here,
    // and the empty normals and texture coordinates keep the three lists equally long.
    const auto n = static_cast<std::uint32_t>(mesh.positions.size());
    for (const sf::Vector3f& p : corners) {
        mesh.positions.push_back(p);
        mesh.normals.emplace_back();
        mesh.texCoords.emplace_back();
    }
    mesh.AppendPart(n, n + 1, n + 2);
    mesh.parts.back().facing = facing;
}

void AppendSideQuad(Mesh& mesh, const MeshEdge& edge, const Extrusion& extrusion)
{
    const auto n = static_cast<std::uint32_t>(mesh.positions.size());
    for (const sf::Vector3f& p : {edge.a, edge.b, extrusion.Move(edge.a), extrusion.Move(edge.b)}) {
        mesh.positions.push_back(p);
        mesh.normals.emplace_back();
        mesh.texCoords.emplace_back();
    }
    // The corners are n = a, n + 1 = b, n + 2 = moved a and n + 3 = moved b; the two triangles
    // share the diagonal from a to moved b.
    mesh.AppendPart(n, n + 2, n + 3);
    mesh.AppendPart(n, n + 3, n + 1);
}

}  // namespace

void Model::BuildMesh()
{
    // A second call would append every triangle again, so an existing mesh ends it.
    if (mesh != nullptr)
        return;
    mesh = std::make_unique<Mesh>();
    // Incomplete triples at the end are dropped: 7 indices give 2 triangles. The indices are not
    // checked against the positions until UpdateMesh.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        MeshPart part;
        part.corners[0] = indices[i];
        part.corners[1] = indices[i + 1];
        part.corners[2] = indices[i + 2];
        triangles.push_back(std::move(part));
    }
}

// Rebuilds the whole volume from the current positions, and does nothing before BuildMesh has run.
// Every triangle is classified first, because both caps and the silhouette search depend on the
// final facing values.
void Model::UpdateMesh(const sf::Vector3f& lightPosition, const sf::Vector3f& lightDirection, float length,
                       bool directional)
{
    if (mesh == nullptr)
        return;
    mesh->positions.clear();
    mesh->normals.clear();
    mesh->texCoords.clear();
    mesh->parts.clear();
    mesh->drawIndices.clear();
    const Extrusion extrusion{lightPosition, mesh->position, lightDirection * length, length, directional};

    // A triangle naming a vertex the lists lack belongs to neither cap.
    std::vector<bool> usable(triangles.size(), false);
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        MeshPart& part = triangles[t];
        part.edges.clear();
        part.faceNormal = {};
        part.facing = 0.0f;
        usable[t] = part.corners[0] < positions.size() && part.corners[1] < positions.size()
                    && part.corners[2] < positions.size();
        if (!usable[t])
            continue;
        const sf::Vector3f& p0 = positions[part.corners[0]];
        const sf::Vector3f& p1 = positions[part.corners[1]];
        const sf::Vector3f& p2 = positions[part.corners[2]];
        // For p0 = (1, 0, 0), p1 = (0, 0, 0) and p2 = (0, 1, 0) the normal is (0, 0, 1); a light
        // direction of (0, 0, 1) then gives facing 1, the front cap.
        sf::Vector3f normal = Cross(p0 - p1, p2 - p1);
        const float size = std::sqrt(Dot(normal, normal));
        // A triangle without area keeps a zero normal, so its facing is 0 and it goes to the back
        // cap.
        if (size != 0.0f)
            normal /= size;
        part.faceNormal = normal;
        part.facing = Dot(normal, lightDirection);
    }
    auto corners = [&](const MeshPart& part) {
        return std::array<sf::Vector3f, 3>{positions[part.corners[0]], positions[part.corners[1]],
                                           positions[part.corners[2]]};
    };

    for (std::size_t t = 0; t < triangles.size(); ++t) {
        if (!usable[t] || !(triangles[t].facing > 0.0f))
            continue;
        const auto p = corners(triangles[t]);
        AppendTriangle(*mesh, {p[0], p[1], p[2]}, triangles[t].facing);
    }
    // Front cap parts come first in the list, so this count marks where they end; it must be taken
    // before the back cap is appended.
    const std::size_t frontCount = mesh->parts.size();
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        if (!usable[t] || triangles[t].facing > 0.0f)
            continue;
        const auto p = corners(triangles[t]);
        AppendTriangle(*mesh, {extrusion.Move(p[0]), extrusion.Move(p[1]), extrusion.Move(p[2])}, 0.0f);
    }

    // An edge of a front triangle is on the silhouette when a triangle of the back group has it
    // too. Each edge searches the triangle list until a match: 100 front triangles in a mesh of
    // 200 mean up to 300 x 200 visits.
    for (std::size_t f = 0; f < frontCount; ++f) {
        MeshPart& front = mesh->parts[f];
        const sf::Vector3f a = mesh->positions[front.corners[0]];
        const sf::Vector3f b = mesh->positions[front.corners[1]];
        const sf::Vector3f c = mesh->positions[front.corners[2]];
        for (const MeshEdge& edge : {MeshEdge{a, b}, MeshEdge{b, c}, MeshEdge{c, a}}) {
            bool shared = false;
            for (std::size_t t = 0; t < triangles.size() && !shared; ++t) {
                if (!usable[t] || triangles[t].facing > 0.0f)
                    continue;
                const auto p = corners(triangles[t]);
                shared = SameEdge(edge.a, edge.b, p[0], p[1]) || SameEdge(edge.a, edge.b, p[1], p[2])
                         || SameEdge(edge.a, edge.b, p[2], p[0]);
            }
            if (shared)
                front.edges.push_back(edge);
        }
    }

    for (std::size_t f = 0; f < frontCount; ++f) {
        // Appending parts may move the list, so the edges are taken by value.
        const std::vector<MeshEdge> edges = mesh->parts[f].edges;
        for (const MeshEdge& edge : edges)
            AppendSideQuad(*mesh, edge, extrusion);
    }
}
