#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// Definitions indexed by id. Maps and saves look definitions up by id, so a missing id is filled
// by the next definition, which then stands at several positions: the list hands out plain
// pointers by position and owns each distinct definition once.
template <typename Info>
class DefinitionList {
public:
    // Takes `info` and places it at `positions` (one or more) new positions at the end.
    Info* Add(std::unique_ptr<Info> info, std::size_t positions = 1)
    {
        Info* placed = info.get();
        owned_.push_back(std::move(info));
        byPosition_.insert(byPosition_.end(), positions, placed);
        return placed;
    }

    Info* operator[](std::size_t position) const { return byPosition_[position]; }
    // The first definition whose id is `id` (the file's id - 1), or null.
    template <typename Id>
    Info* WithId(Id id) const
    {
        for (Info* info : byPosition_)
            if (info && info->id == id)
                return info;
        return nullptr;
    }
    std::size_t size() const { return byPosition_.size(); }
    bool empty() const { return byPosition_.empty(); }
    auto begin() const { return byPosition_.begin(); }
    auto end() const { return byPosition_.end(); }

    // Calls `visit` once for each distinct definition, in the order they were added, however
    // many positions it stands at.
    template <typename Visit>
    void ForEachDefinition(Visit visit) const
    {
        for (const std::unique_ptr<Info>& info : owned_)
            visit(*info);
    }

    // Deletes every definition.
    void clear()
    {
        byPosition_.clear();
        owned_.clear();
    }

private:
    std::vector<std::unique_ptr<Info>> owned_;
    std::vector<Info*> byPosition_;
};

// Weapons fill no gaps: one definition per slot.
class WeaponInfo;
using WeaponList = std::vector<std::unique_ptr<WeaponInfo>>;
