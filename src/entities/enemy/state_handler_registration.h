#pragma once
// Hands the enemy behaviours down to the definition readers, which bind them by state name.

// Fills the enemy and decoration state-handler tables; start-up calls it before the readers run.
void RegisterEntityStateHandlers();
