#pragma once
// Linear blending that is exact at both ends, so that a finished blend holds its target without
// rounding drift and an unstarted one its start.

// `from` when the ends agree or the weight is 0, `to` when it is 1, else from + (to - from) x weight.
inline float ExactBlend(float from, float to, float weight)
{
    if (from == to || weight == 0.0f)
        return from;
    if (weight == 1.0f)
        return to;
    return from + (to - from) * weight;
}
