/*
 * Lights the world per vertex and textures and fogs it per pixel; the vertex stage sums the light
 * into finalColor, which the fragment stage multiplies with the texel. Light 0 is directional and
 * is divided by its attenuation, so that must not be 0. Lights 1 up to enabledLights fade linearly
 * with range r: at distance 16 of 64 the factor is 0.75, and r = 0 skips the light. Lights 1 and 2
 * always take the cone branch, later ones only when their cutoff is not 180. The vertex colour
 * adds glow, reaching its cap of 2.5 at 0.125.
 */
#include "media/assets/vertex_lit_shader_source.h"

// Lights are computed per vertex from the fixed-function light state, so the world's chunks
// stay cheap; the renderer keeps each light's range in its quadratic attenuation.
const char* const VertexLitVertexSource = R"(#version 120
uniform float enabledLights;
varying vec4 finalColor;

void main()
{
    vec3 position = vec3(gl_ModelViewMatrix * gl_Vertex);
    vec3 normal = normalize(gl_NormalMatrix * gl_Normal);
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
    gl_Position = ftransform();

    finalColor = gl_LightSource[0].ambient / gl_LightSource[0].quadraticAttenuation * 0.8;
    finalColor += max(0.0, dot(normal, normalize(gl_LightSource[0].position.xyz)))
        * (gl_LightSource[0].diffuse / gl_LightSource[0].quadraticAttenuation * 2.5);

    for (int i = 1; i < 8; ++i) {
        if (float(i) >= enabledLights)
            break;
        vec3 toLight = gl_LightSource[i].position.xyz - position;
        float d = length(toLight);
        float nDotL = dot(normal, normalize(toLight));
        float r = gl_LightSource[i].quadraticAttenuation;
        if (nDotL > 0.0 && r > 0.0) {
            float a = nDotL * (1.0 - d / r);
            if (gl_LightSource[i].spotCutoff == 180.0 && i > 2) {
                if (d < r)
                    finalColor += a * (gl_LightSource[i].diffuse / r * 2.5);
            } else {
                float s = dot(normalize(gl_LightSource[i].spotDirection), -normalize(toLight));
                float outer = gl_LightSource[i].spotCosCutoff + 0.05;
                float inner = gl_LightSource[i].spotCosCutoff;
                float c = 1.0 - clamp((s - outer) / (inner - outer), 0.0, 1.0);
                if (s > gl_LightSource[i].spotCosCutoff) {
                    vec4 strength = gl_LightSource[i].diffuse / r * 2.5
                        * ((0.01 / gl_LightSource[i].linearAttenuation) / (d * 0.002));
                    finalColor += min(strength, vec4(2.5)) * max(0.0, a * c);
                }
            }
        }
    }
    finalColor += clamp(gl_Color * 20.0, 0.0, 2.5);
    finalColor.a = 1.0;
}
)";

// The fog factor is 1 up to the fog start and 0 from its end: with start 10 and end 50, depth 30
// mixes half and half. The fog colour borrows the texel's alpha, so transparent parts stay
// transparent in fog.
const char* const VertexLitFragmentSource = R"(#version 120
uniform sampler2D Texture0;
varying vec4 finalColor;

void main()
{
    vec4 texel = texture2D(Texture0, gl_TexCoord[0].st);
    float depth = gl_FragCoord.z / gl_FragCoord.w;
    float fog = clamp((gl_Fog.end - depth) / (gl_Fog.end - gl_Fog.start), 0.0, 1.0);
    vec4 fogColour = vec4(gl_Fog.color.rgb, texel.a);
    gl_FragColor = mix(fogColour, texel * finalColor, fog);
}
)";
