// The occlusion query of a render chunk as the chunk drawing reads it.
#pragma once

struct MapChunk;

// Stores the chunk's query result when GL has it; never waits. Until then, and before its first
// query, the last stored result stands (0 for a new level, so its first frame draws nothing).
void ReadOcclusionResult(MapChunk& chunk);
