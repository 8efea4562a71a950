#pragma once
// A float as a 32-bit integer without the undefined conversion of a value out of range.
#include <cstdint>

// Truncated toward zero; held at the ends of the 32-bit range (the infinities too), 0 for nan.
int32_t SaturatingInt32(float value);
