/*
 * Keeps one installed source function and asks it afresh on every call.
 */
#include "media/assets/store_view.h"

namespace {
StoreViewSource gSource = nullptr;
}  // namespace

void SetStoreViewSource(StoreViewSource source)
{
    gSource = source;
}

StoreView CurrentStoreView()
{
    return gSource ? gSource() : StoreView();
}
