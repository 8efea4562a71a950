// Least Steam wrapper: start-up and shutdown call it; without the client library it only logs.
#pragma once

void SteamInit();
void SteamShutdown();
