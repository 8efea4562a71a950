#pragma once
// "entity": moves, deletes and makes the objects of the running level. Objects painted into the
// map are found by the centre of their cell (column, row, storey), the object whose scene started
// last as "me"; new ones come from the map-object factory by name.
#include <cstdint>
#include <string>
#include <vector>

class ScriptEngine;

// "entity move C R S DX DY [DH]", "entity delete me | C R S", "entity spawn [MODE] NAME ...",
// "entity spawnat NAME C R S [YAW]", "entity spawnatpos NAME X Z Y [RX RZ RY SX SZ SY]". Always 1.
// A number that is not finite is refused with "Invalid number specified with 'entity <word>'
// command" and nothing changes.
int32_t CmdEntity(ScriptEngine& engine, std::vector<std::string>& arguments);
