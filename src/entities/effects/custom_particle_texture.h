#pragma once
// The numbered custom particle pictures of the weapons' and the enemies' CUSTOMPARTICLE actions.
#include <cstdint>

class Texture;

// The store's texture of that number, loaded the first time from "Sprites/Particles/CustomN.png"
// under the data folder, smoothed by "textureinterpolation". A failed load is kept as an empty
// entry, so that a missing file is looked for once. Null when missing or without a store.
const Texture* CustomParticleTexture(int32_t number);
