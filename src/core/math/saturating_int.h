#pragma once
// A float or a wide sum as a 32-bit integer without the undefined conversion of a value out of range.
#include <cstdint>

// Truncated toward zero; held at the ends of the 32-bit range (the infinities too), 0 for nan.
int32_t SaturatingInt32(float value);

// Held at the ends of the 32-bit range: sums of two 32-bit values are made in 64 bits, then brought back.
int32_t ClampedInt32(int64_t value);
