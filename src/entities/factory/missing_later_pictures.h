#pragma once
// A later picture of an enemy or decoration that is missing leaves the object showing the picture
// before it in that frame: the object is made, so without a line the game maker sees only a frame
// that does not change. One line per definition lists them all: any picture its states file names,
// or, without one, the gaps in a numbered set of more than one picture.
#include <string_view>
#include <vector>

#include "definitions/records/entity_info.h"

// pictures: the definition's loaded pictures (nothing is said when the first is missing); file, folder and kind as for
// LogMissingFirstPicture ("Enemies.dat", "Sprites/Enemies/", "enemy").
void LogMissingLaterPictures(const EntityInfo& info, const std::vector<TextureSlot>& pictures, std::string_view file,
                             std::string_view folder, std::string_view kind);
