/*
 * Leaves the table untouched, so an empty one stays empty.
 */
#include "media/models/vertex_normal_table_stub.h"

void FillVertexNormalTable(std::vector<sf::Vector3f>&) {}
