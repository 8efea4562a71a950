/*
 * Defines the tile's special members where Mesh is complete, as its unique_ptr needs for deletion.
 */
#include "definitions/records/plain_records_stub.h"

#include "media/mesh/mesh.h"

CustomTile::CustomTile() = default;
CustomTile::CustomTile(CustomTile&&) noexcept = default;
CustomTile& CustomTile::operator=(CustomTile&&) noexcept = default;
CustomTile::~CustomTile() = default;
