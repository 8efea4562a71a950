#pragma once
#include "definitions/records/definition_list.h"

class EnemyInfo;

// Reads DataFolder + "Enemies.dat" into the enemy list of gGameResources.
void LoadEnemyInfos();

// Reads DataFolder + "Enemies.dat", appending to `enemies`: blocks of 13 lines, id gaps filled by the
// next definition (which then stands at several positions), then each entry's state file read and
// its enemy state handlers bound by name. Logs to "Startup.log".
void ReadEnemyInfos(DefinitionList<EnemyInfo>& enemies);
