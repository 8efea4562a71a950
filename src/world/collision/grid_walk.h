// The cells a segment cast visits, in order: a grid walk from the start cell along the segment's
// x-z direction that goes on until its distance in cells exceeds the segment's length in units.
#pragma once

#include <SFML/System/Vector3.hpp>
#include <cstdint>

namespace Collision {

class GridWalk {
public:
    // Both points must be finite.
    GridWalk(const sf::Vector3f& from, const sf::Vector3f& to);

    // The next visited cell inside the grid; false once no further cell of the grid can come.
    bool Next(int32_t& column, int32_t& row);

private:
    void Step();
    bool PastLength() const;
    // True when the walk stands outside the grid on an axis that never brings it back.
    bool LeftForGood() const;
    // Jumps over the cells far outside the grid to where the walk comes within reach of it.
    void SkipTowardsGrid();
    bool InGrid() const;

    // Cells are doubles holding whole numbers, so a start far outside the grid stays exact and defined.
    double startColumn_ = 0.0;
    double startRow_ = 0.0;
    double column_ = 0.0;
    double row_ = 0.0;
    int32_t stepX_ = 0;
    int32_t stepZ_ = 0;
    float tMaxX_ = 0.0f;
    float tMaxZ_ = 0.0f;
    float tDeltaX_ = 0.0f;
    float tDeltaZ_ = 0.0f;
    float lengthSquared_ = 0.0f;
    bool moves_ = false;
    bool done_ = false;
};

}  // namespace Collision
