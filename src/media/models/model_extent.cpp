/*
 * Gathers vertex bounds over any number of Add calls and turns them into a collision rectangle or
 * a height. The limits start inverted, so the first vertex replaces them all.
 */
#include "media/models/model_extent.h"

#include <algorithm>

void ModelExtent::Add(const std::vector<sf::Vector3f>& positions)
{
    for (const sf::Vector3f& p : positions) {
        minX_ = std::min(minX_, p.x);
        maxX_ = std::max(maxX_, p.x);
        minZ_ = std::min(minZ_, p.z);
        maxZ_ = std::max(maxZ_, p.z);
        maxY_ = std::max(maxY_, p.y);
    }
}

void ModelExtent::Add(const std::vector<ModelMesh>& meshes)
{
    for (const ModelMesh& mesh : meshes)
        Add(mesh.positions);
}

ModelFootprint ModelExtent::Footprint(float scale) const
{
    // Collision needs at least a 16-unit square, whatever the model's shape.
    ModelFootprint footprint;
    // Width is measured from the clamped start: x from -20 to 30 at scale 0.5 starts at -10 and is
    // 15 + 10 = 25 wide. A negative scale would swap the limits.
    footprint.x = std::min(minX_ * scale, -8.0f);
    footprint.z = std::min(minZ_ * scale, -8.0f);
    footprint.width = std::max(maxX_ * scale - footprint.x, 16.0f);
    footprint.depth = std::max(maxZ_ * scale - footprint.z, 16.0f);
    return footprint;
}
