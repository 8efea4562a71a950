#pragma once
// The lighting shader of a saved game and the uniform values that scripts gave each shader.
class GameResources;
struct SavedPresentation;

void CaptureShaderValues(const GameResources& store, SavedPresentation& presentation);

// Starts the shaders afresh from "default", loads every shader the records name and gives it its
// values, then makes the saved one current ("default" when no record names it).
void RestoreShaderValues(const SavedPresentation& presentation, GameResources& store);
