#include "definitions/weapons/weapon_image_loops.h"

#include <omp.h>

#include <string>

#include "core/pack/data_file_asker.h"
#include "core/runtime/idle_workers.h"
#include "definitions/records/entity_info.h"
#include "definitions/weapons/serialized_error_stream.h"

namespace {

std::size_t PictureWork(const WeaponImageSlot& slot)
{
    if (!slot.image)
        return 0;
    const std::size_t pixels = static_cast<std::size_t>(slot.image->getSize().x) * slot.image->getSize().y;
    return slot.compressed ? 6 * pixels : pixels;
}

// The slot lists get their full size before the loop: iterations must never resize them.
template <typename Body>
void RunImageLoop(int count, const EntityInfo& info, bool compress, WeaponImageSlots& frames,
                  WeaponImageSlots& emissive, std::size_t parallelWork, Body body)
{
    frames.clear();
    emissive.clear();
    frames.resize(static_cast<std::size_t>(count));
    emissive.resize(static_cast<std::size_t>(count));
    if (count == 0)
        return;
    const SerializedErrorStream errors;
    // A weapon's pictures are drawn alike, so the first pair stands for the rest.
    body(0, frames, emissive, info, compress);
    const bool threaded = PicturesPayForThreads(frames[0], emissive[0], count, parallelWork);
    if (threaded)
        LetIdleWorkersSleepAtOnce();
    // The file that named the pictures goes along to the workers, for a refused path's log line.
    const std::string& asker = DataFileAsker::Current();
    // Dynamic: a thread the machine holds back leaves its iterations to the others.
#pragma omp parallel for schedule(dynamic) if (threaded)
    for (int i = 1; i < count; ++i) {
        const DataFileAsker named(asker);
        body(i, frames, emissive, info, compress);
    }
    if (threaded)
        EndIdleWorkers();
}

}  // namespace

bool PicturesPayForThreads(const WeaponImageSlot& first, const WeaponImageSlot& firstEmissive, int count,
                           std::size_t parallelWork)
{
    if (count < 2)
        return false;
    const std::size_t expected =
        (PictureWork(first) + PictureWork(firstEmissive)) * static_cast<std::size_t>(count - 1);
    return expected >= parallelWork;
}

void LoadWeaponFrameImages(const EntityInfo& info, bool compress, WeaponImageSlots& frames, WeaponImageSlots& emissive,
                           std::size_t parallelWork)
{
    RunImageLoop(kWeaponFrameCount, info, compress, frames, emissive, parallelWork, WeaponFramesLoadBody);
}

void LoadWeaponStateImages(const EntityInfo& info, bool compress, WeaponImageSlots& frames, WeaponImageSlots& emissive,
                           std::size_t parallelWork)
{
    RunImageLoop(static_cast<int>(info.imageNames.size()), info, compress, frames, emissive, parallelWork,
                 WeaponCustomFramesLoadBody);
}

void SizeImageLoopTeamsByLoad()
{
    omp_set_dynamic(1);
}
