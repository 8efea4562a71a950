#pragma once
#include "definitions/records/definition_list.h"

class DecorationInfo;

// Reads DataFolder + "Decorations.dat" into the decoration list of gGameResources.
void LoadDecorationInfos();

// Reads DataFolder + "Decorations.dat", appending to `decorations`: blocks of 8 lines, id gaps
// filled silently by the next definition (which then stands at several positions), then each
// entry's state file read and its "IDLE", "DEATH" and "DEAD" states bound. Ids above kMaxDefinitionId are refused with
// a log line. Logs to "Startup.log".
void ReadDecorationInfos(DefinitionList<DecorationInfo>& decorations);
