#pragma once
// The three factors the heads-up display sizes its parts by: the layout was made for a
// 1280 x 720 window.

struct HudScales {
    float x = 1.0f;   // settings' uiScaleX: width / 1280
    float y = 1.0f;   // settings' uiScaleY: height / 720
    float ui = 1.0f;  // the renderer's interfaceScale: window width (desktop width in full screen) / 1280
};
