/*
 * Empties the HUD and shader tables, then makes the default lighting shader anew.
 */
#include "definitions/store/game_resources.h"
#include "media/shader/shader.h"

void GameResources::ResetScriptAssetsForNewGame()
{
    hudImages.clear();
    hudMasks.clear();
    hudTexts.clear();
    shaderUniforms.clear();
    // Indexing inserts an empty entry for the current name after the clear.
    shaderUniforms[currentShaderName];
    currentShader = nullptr;
    shaders.clear();
    MakeDefaultLightingShader();
}
