// The sprite shader effect: the seven passes the effect sprites draw through.
// T is the sprite's texel, V its vertex colour, T2 the stage-1 texel, v4Arg0
// and v4Arg1 the colour parameters. Passes 4 to 6 cover magenta-keyed texels
// with the stage-1 picture, placed by the vertex stage at 1/256 of a texture
// per pixel from ("x", "y") over ("width", "height").
#include "platform/Gfx.h"

namespace platform::gfx {

namespace {

constexpr char kSpriteEffect[] = R"(technique SampleTexhnique
param float4 v4Arg0
param float4 v4Arg1
param float width
param float height
param float x
param float y

# Colour added to the texel, clamped, then tinted by the vertex colour.
pass 0 pshaderMask
pixel
    R = saturate(T + v4Arg0) * V;
end

# The texel's colour moved toward v4Arg0.rgb by v4Arg0.a.
pass 1 pshaderFlash
pixel
    R = vec4(mix(T.rgb, v4Arg0.rgb, v4Arg0.a), T.a) * V;
end

# The texel's colour weighted into one grey by v4Arg0.rgb.
pass 2 pshaderDP
pixel
    R = vec4(vec3(dot(T.rgb, v4Arg0.rgb)), T.a) * V;
end

# Grey as pass 2, then moved toward v4Arg1.rgb by v4Arg1.a.
pass 3 pshaderDPFlash
pixel
    R = vec4(mix(vec3(dot(T.rgb, v4Arg0.rgb)), v4Arg1.rgb, v4Arg1.a), T.a) * V;
end

# Magenta-like texels show the stage-1 picture.
pass 4 pshaderEx0
vertex
    CLIP = vec4(P.x / 320.0 - 1.0, 1.0 - P.y / 240.0, P.z, P.w);
    OUV1 = vec2(x / 256.0 + UV0.x * width / 256.0, y / 256.0 + UV0.y * height / 256.0);
end
pixel
    vec4 S = (0.26 * T.r - T.g + 0.26 * T.b > 0.5) ? T2 : T;
    R = S * V;
end

# Pass 4, then the colour of pass 0; the vertex colour is applied twice.
pass 5 pshaderEx0Mask
vertex
    CLIP = vec4(P.x / 320.0 - 1.0, 1.0 - P.y / 240.0, P.z, P.w);
    OUV1 = vec2(x / 256.0 + UV0.x * width / 256.0, y / 256.0 + UV0.y * height / 256.0);
end
pixel
    vec4 S = (0.26 * T.r - T.g + 0.26 * T.b > 0.5) ? T2 : T;
    R = saturate(S * V + v4Arg0) * V;
end

# Pass 4, then the grey of pass 2; the vertex colour is applied twice.
pass 6 pshaderEx0DP
vertex
    CLIP = vec4(P.x / 320.0 - 1.0, 1.0 - P.y / 240.0, P.z, P.w);
    OUV1 = vec2(x / 256.0 + UV0.x * width / 256.0, y / 256.0 + UV0.y * height / 256.0);
end
pixel
    vec4 S = (0.26 * T.r - T.g + 0.26 * T.b > 0.5) ? T2 : T;
    vec4 SV = S * V;
    R = vec4(vec3(dot(SV.rgb, v4Arg0.rgb)), SV.a) * V;
end
)";

}  // namespace

std::string_view SpriteEffectSource() { return {kSpriteEffect, sizeof kSpriteEffect - 1}; }

}  // namespace platform::gfx
