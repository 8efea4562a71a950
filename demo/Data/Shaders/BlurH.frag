#version 120
// One axis of a nine-tap Gaussian blur; screenSizeX sets the distance between taps.
uniform sampler2D texture;
uniform float screenSizeX;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    float tap = 1.0 / screenSizeX;
    vec2 offset = vec2(tap, 0.0);
    vec3 sum = texture2D(texture, uv).rgb * 0.227027;
    sum += (texture2D(texture, uv + offset).rgb + texture2D(texture, uv - offset).rgb) * 0.1945946;
    sum += (texture2D(texture, uv + 2.0 * offset).rgb + texture2D(texture, uv - 2.0 * offset).rgb) * 0.1216216;
    sum += (texture2D(texture, uv + 3.0 * offset).rgb + texture2D(texture, uv - 3.0 * offset).rgb) * 0.054054;
    sum += (texture2D(texture, uv + 4.0 * offset).rgb + texture2D(texture, uv - 4.0 * offset).rgb) * 0.016216;
    gl_FragColor = vec4(sum, 1.0);
}
