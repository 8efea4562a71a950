#pragma once
// Least interface the asset loaders need of the model base until the model kinds land.
class Model {
public:
    virtual ~Model() = default;
    float outlineWidth = 0.0f;
};
