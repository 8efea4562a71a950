#pragma once
// The extent of a model's vertices, from which every kind measures its footprint and height.
#include <SFML/System/Vector3.hpp>
#include <vector>

#include "media/models/model.h"

class ModelExtent {
public:
    void Add(const std::vector<sf::Vector3f>& positions);
    // The positions of every mesh, shown or hidden.
    void Add(const std::vector<ModelMesh>& meshes);
    // The x-z rectangle of the vertices times scale, starting at -8 or lower and at least 16 wide
    // and deep; (-8, -8, 16, 16) without vertices.
    ModelFootprint Footprint(float scale) const;
    // The largest y; -999999 without vertices.
    float Height() const { return maxY_; }

    // The footprint and the height of one set of vertices, positions or meshes.
    template <typename Vertices>
    static ModelFootprint FootprintOf(const Vertices& vertices, float scale)
    {
        ModelExtent extent;
        extent.Add(vertices);
        return extent.Footprint(scale);
    }
    template <typename Vertices>
    static float HeightOf(const Vertices& vertices)
    {
        ModelExtent extent;
        extent.Add(vertices);
        return extent.Height();
    }

private:
    float minX_ = 999999.0f;
    float minZ_ = 999999.0f;
    float maxX_ = -999999.0f;
    float maxZ_ = -999999.0f;
    float maxY_ = -999999.0f;
};
