#include "definitions/weapons/weapon_image_loops.h"

#include "definitions/records/entity_info.h"
#include "definitions/weapons/serialized_error_stream.h"

namespace {

// The slot lists get their full size before the loop: iterations must never resize them.
template <typename Body>
void RunImageLoop(int count, const EntityInfo& info, bool compress, WeaponImageSlots& frames,
                  WeaponImageSlots& emissive, Body body)
{
    frames.clear();
    emissive.clear();
    frames.resize(static_cast<std::size_t>(count));
    emissive.resize(static_cast<std::size_t>(count));
    const SerializedErrorStream errors;
#pragma omp parallel for schedule(static)
    for (int i = 0; i < count; ++i)
        body(i, frames, emissive, info, compress);
}

} // namespace

void LoadWeaponFrameImages(const EntityInfo& info, bool compress, WeaponImageSlots& frames,
                           WeaponImageSlots& emissive)
{
    RunImageLoop(kWeaponFrameCount, info, compress, frames, emissive, WeaponFramesLoadBody);
}

void LoadWeaponStateImages(const EntityInfo& info, bool compress, WeaponImageSlots& frames,
                           WeaponImageSlots& emissive)
{
    RunImageLoop(static_cast<int>(info.imageNames.size()), info, compress, frames, emissive,
                 WeaponCustomFramesLoadBody);
}
