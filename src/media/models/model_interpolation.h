#pragma once
// Whether model draws blend between two frames: the "modelsinterpolation" setting, on while there
// are no settings.
#include "core/settings/settings.h"

inline bool ModelInterpolationOn()
{
    return gSettings == nullptr || gSettings->modelsinterpolation;
}
