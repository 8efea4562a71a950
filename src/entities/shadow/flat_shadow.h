#pragma once
// The owner's model squashed onto its floor and counted into the stencil buffer, then darkened by
// one quad over the whole window.
#include <string>

#include "entities/shadow/shadow_controller.h"

class Model;

class FlatShadowController : public ShadowController {
public:
    static constexpr int32_t kKind = 2;
    FlatShadowController(std::string name, Model* model) : ShadowController(std::move(name), kKind), model(model) {}

    // With "drawshadows" on and "shadowstype" 1 only, at the model's last placement; the model's
    // own values are given back afterwards. Always true.
    bool DrawShadow() override;

    Model* model;  // the owner's, not owned
};
