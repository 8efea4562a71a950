/*
 * Measures the base model's vertices; GetFootprint first rebuilds them for the requested frames,
 * while GetHeight takes the current ones.
 */
#include "media/models/model.h"
#include "media/models/model_extent.h"

ModelFootprint Model::GetFootprint(float scale, std::int32_t frameA, std::int32_t frameB, float t)
{
    BuildFrame(frameA, frameB, t);
    return ModelExtent::FootprintOf(positions, scale);
}

float Model::GetHeight()
{
    return ModelExtent::HeightOf(positions);
}
