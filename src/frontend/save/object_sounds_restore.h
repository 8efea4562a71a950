#pragma once
// The sounds that the level's enemies and decorations play, saved with their playback cursors.
class Map;
struct SavedPresentation;

void CaptureObjectSounds(const Map& map, SavedPresentation& presentation);

// Raises the next sound number past the saved one and starts each saved sound again from its
// cursor on the object of its id, in the slot it played from.
void RestoreObjectSounds(const SavedPresentation& presentation, Map& map);
