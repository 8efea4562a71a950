#include "definitions/records/plain_records_stub.h"

#include "media/mesh/mesh.h"

CustomTile::~CustomTile() = default;
