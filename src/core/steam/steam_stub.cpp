/*
 * Logs that Steam is not loaded, at start-up and at shutdown.
 */
#include "core/steam/steam_stub.h"

#include "core/text/log.h"

void SteamInit()
{
    Log("Initialising steam interface...\n");
    Log("steam_api.dll not loaded!\n");
}

void SteamShutdown() { Log("Steam isn't loaded!\n"); }
