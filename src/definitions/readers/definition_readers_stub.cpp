/*
 * Gives the two weapon readers empty bodies, so calling them changes nothing.
 */
#include "definitions/readers/definition_readers_stub.h"

void LoadWeaponInfos() {}
void ReloadWeaponInfos() {}
