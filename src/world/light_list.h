// The level's lights. It owns them but keeps them as a plain pointer list: the light binding reads
// and sorts one list type, whether it binds the level's lights or the nearest lights of a chunk or
// an object.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "media/lights/light.h"

class LightList {
public:
    LightList() = default;
    LightList(const LightList&) = delete;
    LightList& operator=(const LightList&) = delete;
    ~LightList() { Clear(); }

    Light* Add(std::unique_ptr<Light> light)
    {
        pointers_.push_back(light.get());  // the unique_ptr still owns it should this throw
        return light.release();
    }
    // Deletes every light.
    void Clear()
    {
        for (Light* light : pointers_)
            delete light;
        pointers_.clear();
    }

    // The list itself: its order may change, its entries must stay.
    std::vector<Light*>& Pointers() { return pointers_; }
    const std::vector<Light*>& Pointers() const { return pointers_; }

    std::size_t size() const { return pointers_.size(); }
    bool empty() const { return pointers_.empty(); }
    Light* operator[](std::size_t i) const { return pointers_[i]; }
    auto begin() const { return pointers_.begin(); }
    auto end() const { return pointers_.end(); }

private:
    std::vector<Light*> pointers_;
};
