#pragma once
// The one way every generator adds a four-vertex face, so winding and vertex order stay uniform.
#include <SFML/System/Vector2.hpp>
#include <SFML/System/Vector3.hpp>

class Mesh;

struct FaceCorner {
    sf::Vector3f position;
    sf::Vector2f texCoord;
};

enum class Winding { Forward, Reversed };

// Appends the four corners with one normal and two triangles over them: Forward gives
// (b, b+1, b+2), (b, b+2, b+3); Reversed gives (b+2, b+1, b), (b+3, b+2, b).
void AppendFace(Mesh& mesh, const sf::Vector3f& normal, const FaceCorner (&corners)[4],
                Winding winding = Winding::Forward);
