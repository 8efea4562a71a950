#pragma once
// The script command "tile check texture X Y S VAR": VAR becomes the name of the texture of the
// wall or floor tile at column X, row Y of storey S, as "Textures.dat" writes it without its
// extension ("walls/Brick"), or "None" for no tile; a cell outside the level gives "None" and a
// warning. Status 0 while no level runs (nothing else happens), else 1.
#include <cstdint>
#include <string>
#include <vector>

class ScriptEngine;

int32_t CmdTile(ScriptEngine& engine, std::vector<std::string>& arguments);
