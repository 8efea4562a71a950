/*
 * Picks one shadow controller from the settings as they stand at the call, sets which way it reads
 * the owner's z, and gives it to the object. A later settings change does not swap it here.
 */
#include "entities/shadow/attach_shadow.h"

#include <cstdint>

#include "core/settings/settings.h"
#include "entities/enemy/enemy.h"
#include "entities/shadow/blob_shadow.h"
#include "entities/shadow/flat_shadow.h"
#include "entities/shadow/towel_shadow.h"
#include "media/models/model_info.h"

namespace {

// With a shadowScale of 1 the towel reaches 3 owner radii from centre to edge while the owner
// stands on its floor.
constexpr float kTowelSizePerScale = 3.0f;

}  // namespace

void AttachShadow(Enemy& object, const ModelInfo& entry)
{
    if (!gSettings || !gSettings->drawshadows)
        return;
    const int32_t type = gSettings->shadowstype;
    ShadowController* shadow = nullptr;
    // Tested before the plain type 2 below, so the simple blob wins over the towel.
    if (type == 0 || (type == 2 && gSettings->simpleenemiesshadows))
        shadow = new BlobShadowController("BLOBSHADOW");
    else if (type == 1)
        shadow = new FlatShadowController("FLATSHADOW", object.model);
    else if (type == 2)
        shadow = new TowelShadowController(static_cast<int32_t>(-entry.shadowDistance), "TOWELSHADOW", object.model,
                                           entry.shadowScale * kTowelSizePerScale);
    // A type of 3, say, matches no branch and leaves the object untouched.
    if (!shadow)
        return;
    // Blob and towel place themselves at the collision world's z; the flat one at the entity's.
    shadow->entityFormZ = type == 1;
    object.AddController(shadow);
    object.shadow = shadow;
}
