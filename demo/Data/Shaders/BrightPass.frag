#version 120
// Bloom source: what is brighter than the threshold, scaled by the bloom intensity.
uniform sampler2D texture;
uniform float intensity;

const float threshold = 0.7;

void main()
{
    vec3 colour = texture2D(texture, gl_TexCoord[0].xy).rgb;
    gl_FragColor = vec4(max(colour - vec3(threshold), 0.0) * intensity, 1.0);
}
