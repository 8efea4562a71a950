/*
 * Measures the model over its meshes: the footprint first builds the requested frame, while the
 * height takes the meshes as they stand.
 */
#include "media/models/assimp_model.h"

#include "media/models/model_extent.h"

ModelFootprint AssimpModel::GetFootprint(float scale, std::int32_t frameA, std::int32_t frameB, float t)
{
    BuildFrame(frameA, frameB, t);
    return ModelExtent::FootprintOf(meshes, scale);
}

float AssimpModel::GetHeight()
{
    return ModelExtent::HeightOf(meshes);
}
