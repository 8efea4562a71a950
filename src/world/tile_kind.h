// The kind of a tile texture (2 solid wall block, 3 floor or ceiling plate) by its slot, the tile
// value of a cell minus 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// -1 for a negative slot or when there are no tile lines; a slot past the last tile texture
// reads slot 0.
int32_t GetTileKind(const std::vector<int32_t>& tileKinds, std::size_t tileCount, int32_t slot);

// The same over the asset store's tile lists; -1 without a store.
int32_t GetTileKind(int32_t slot);
