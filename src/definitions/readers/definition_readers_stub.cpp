#include "definitions/readers/definition_readers_stub.h"

void LoadTextureDefinitions() {}
void LoadWeaponInfos() {}
void LoadDecorationInfos() {}
void ReloadWeaponInfos() {}
