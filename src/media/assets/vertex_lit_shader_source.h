#pragma once

// GLSL 1.20 sources of the built-in vertex-lit shader used by the world's chunk drawing.
extern const char* const VertexLitVertexSource;
extern const char* const VertexLitFragmentSource;
