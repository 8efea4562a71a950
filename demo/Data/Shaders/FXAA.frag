#version 120
// Fast approximate anti-aliasing: finds the local edge direction from the luma of the four
// diagonal neighbours and blends along it, unless that blend leaves the local luma range.
uniform sampler2D texture;
uniform float screenSizeX;
uniform float screenSizeY;

const float reduceMin = 1.0 / 128.0;
const float reduceMul = 1.0 / 8.0;
const float spanMax = 8.0;

float Luma(vec3 colour)
{
    return dot(colour, vec3(0.299, 0.587, 0.114));
}

vec3 At(vec2 uv)
{
    return texture2D(texture, uv).rgb;
}

void main()
{
    vec2 texel = vec2(1.0 / screenSizeX, 1.0 / screenSizeY);
    vec2 uv = gl_TexCoord[0].xy;
    vec4 centre = texture2D(texture, uv);
    float lumaNW = Luma(At(uv + vec2(-1.0, -1.0) * texel));
    float lumaNE = Luma(At(uv + vec2(1.0, -1.0) * texel));
    float lumaSW = Luma(At(uv + vec2(-1.0, 1.0) * texel));
    float lumaSE = Luma(At(uv + vec2(1.0, 1.0) * texel));
    float lumaM = Luma(centre.rgb);
    float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));

    vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * 0.25 * reduceMul, reduceMin);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-spanMax), vec2(spanMax)) * texel;

    vec3 near = 0.5 * (At(uv + dir * (1.0 / 3.0 - 0.5)) + At(uv + dir * (2.0 / 3.0 - 0.5)));
    vec3 wide = near * 0.5 + 0.25 * (At(uv - dir * 0.5) + At(uv + dir * 0.5));
    float lumaWide = Luma(wide);
    gl_FragColor = vec4((lumaWide < lumaMin || lumaWide > lumaMax) ? near : wide, centre.a);
}
