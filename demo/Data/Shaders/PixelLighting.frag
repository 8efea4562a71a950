#version 120
// The renderer keeps each light's range in its quadratic attenuation while this shader is bound.
uniform sampler2D Texture0;
uniform sampler2D normalMap;
uniform sampler2D emissiveMap;
uniform float enabledLights;
uniform float usesNormalMap;
uniform float usesEmissiveMap;
uniform float normalFlip;
uniform float vertexLighting;
uniform vec2 resolution;

varying vec3 eyePosition;
varying vec3 eyeNormal;
varying vec4 vertexColour;

vec3 surfaceNormal()
{
    vec3 n = normalize(eyeNormal);
    if (usesNormalMap > 0.5) {
        vec3 t = texture2D(normalMap, gl_TexCoord[0].st).rgb * 2.0 - 1.0;
        t.y *= normalFlip;
        // Without stored tangents, tilt the geometric normal by the map's x and y.
        vec3 side = normalize(cross(n, abs(n.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
        vec3 up = cross(side, n);
        n = normalize(n * t.z + side * t.x + up * t.y);
    }
    return n;
}

void main()
{
    vec3 n = surfaceNormal();
    float r0 = max(gl_LightSource[0].quadraticAttenuation, 0.0001);
    vec3 light = gl_LightSource[0].ambient.rgb / r0 * 0.8;
    light += max(0.0, dot(n, normalize(gl_LightSource[0].position.xyz))) * (gl_LightSource[0].diffuse.rgb / r0 * 2.5);

    for (int i = 1; i < 8; ++i) {
        if (float(i) >= enabledLights)
            break;
        float r = gl_LightSource[i].quadraticAttenuation;
        vec3 toLight = gl_LightSource[i].position.xyz - eyePosition;
        float d = length(toLight);
        float nDotL = dot(n, normalize(toLight));
        if (nDotL <= 0.0 || r <= 0.0 || d >= r)
            continue;
        float a = nDotL * (1.0 - d / r);
        if (gl_LightSource[i].spotCutoff == 180.0) {
            light += a * (gl_LightSource[i].diffuse.rgb / r * 2.5);
        } else {
            float s = dot(normalize(gl_LightSource[i].spotDirection), -normalize(toLight));
            float inner = gl_LightSource[i].spotCosCutoff;
            float outer = inner + 0.05;
            float cone = 1.0 - clamp((s - outer) / (inner - outer), 0.0, 1.0);
            if (s > inner)
                light += gl_LightSource[i].diffuse.rgb / r * 2.5 * max(0.0, a * cone);
        }
    }
    // Baked light is in the vertex colours only while a vertex-lit level's chunks draw; otherwise
    // the colour is the current draw colour (white), not light.
    if (vertexLighting > 0.5)
        light += clamp(vertexColour.rgb * 20.0, 0.0, 2.5);

    vec4 base = texture2D(Texture0, gl_TexCoord[0].st);
    vec3 colour = base.rgb * light;
    if (usesEmissiveMap > 0.5)
        colour += texture2D(emissiveMap, gl_TexCoord[0].st).rgb;

    float depth = gl_FragCoord.z / gl_FragCoord.w;
    float fog = clamp((gl_Fog.end - depth) / max(gl_Fog.end - gl_Fog.start, 0.0001), 0.0, 1.0);
    gl_FragColor = vec4(mix(gl_Fog.color.rgb, colour, fog), base.a);
}
