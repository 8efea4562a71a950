#pragma once
// Back faces for parts that are seen from both sides.
class Mesh;

// Appends a copy of every vertex with its normal negated, then every triangle again, wound the
// other way over the copies, so each face shows from behind too.
void AppendFlippedFaces(Mesh& mesh);
