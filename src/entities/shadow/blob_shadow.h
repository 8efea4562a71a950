#pragma once
// The shadow picture on a flat quad at the owner's feet, shrinking as the owner rises.
#include <string>

#include "entities/shadow/shadow_controller.h"

class BlobShadowController : public ShadowController {
public:
    static constexpr int32_t kKind = 1;
    // Each blob lies at a slightly different height, so that overlapping ones do not flicker.
    explicit BlobShadowController(std::string name);

    // With "drawshadows" on and "shadowstype" 0 or 2 only; always true.
    bool DrawShadow() override;
};
