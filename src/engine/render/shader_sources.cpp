/*
 * Holds the GLSL text of one vertex stage and two fragment stages, for surfaces and for
 * distance-field text. Both fragment stages take the vertex stage's four outputs by name and type,
 * so a change to one of those must be made in all three.
 */
#include "engine/render/shader_sources.hpp"

namespace engine::render::shaders {

// uUvTransform scales by xy, then shifts by zw: uv (1, 1) with (0.5, 0.5, 0.25, 0) becomes (0.75,
// 0.5). The normal leaves here without being normalised; the surface stage does that after
// interpolation.
const char* const kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Back faces flip the normal, so both sides of a surface are lit. uToLight, uUp and uCameraForward
// are used as given and must have length 1. The mirrored sky weighs 0.08 of uReflectivity seen
// head-on and all of it edge-on. The highlight fades out as diffuse falls from 0.1 to 0, so none
// shows on the side turned away from the light. Emission is added to unlit surfaces too, and alpha
// ignores lighting.
const char* const kSurfaceFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uUseVertexColor;
uniform int uLit;
uniform vec3 uEmissive;

uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uUp;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform int uOrthographic;

uniform vec3 uSpecular;
uniform float uShininess;
uniform vec3 uRim;
uniform float uRimPower;
uniform float uReflectivity;

out vec4 fragColor;

void main() {
    vec4 base = uColor * texture(uTexture, vUv) * mix(vec4(1.0), vColor, uUseVertexColor);
    vec3 rgb = base.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 toEye = uOrthographic != 0 ? -uCameraForward : normalize(uCameraPosition - vWorldPosition);
        float facing = clamp(dot(n, toEye), 0.0, 1.0);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, dot(n, uUp) * 0.5 + 0.5);
        float diffuse = max(dot(n, uToLight), 0.0);
        vec3 halfway = normalize(uToLight + toEye);
        float highlight = pow(max(dot(n, halfway), 0.0), uShininess) * smoothstep(0.0, 0.1, diffuse);
        // A glossy surface mirrors a bright sky above and the dim ground below, most at grazing angles.
        vec3 mirrored = reflect(-toEye, n);
        vec3 sky = mix(uAmbientGround, uAmbientSky * 1.8 + uLightColor * 0.25, smoothstep(-0.3, 0.6, dot(mirrored, uUp)));
        float fresnel = uReflectivity * (0.08 + 0.92 * pow(1.0 - facing, 4.0));
        rgb = base.rgb * (ambient + diffuse * uLightColor);
        rgb = mix(rgb, sky, fresnel);
        rgb += highlight * uSpecular * uLightColor + uRim * pow(1.0 - facing, uRimPower);
    }
    fragColor = vec4(rgb + uEmissive, base.a);
}
)";

const char* const kTextFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uUseVertexColor;
uniform vec4 uOutlineColor;
uniform float uOutlineWidth;
uniform vec4 uShadowColor;
uniform vec2 uShadowOffset;
uniform float uSoftness;

out vec4 fragColor;

void main() {
    vec4 face = uColor * mix(vec4(1.0), vColor, uUseVertexColor);
    float d = texture(uTexture, vUv).r;
    // Half a screen pixel of distance either side of each edge keeps it sharp at any scale.
    float aa = max(fwidth(d) * 0.7, 1e-4) + uSoftness;
    float outerEdge = 0.5 - uOutlineWidth;
    float covered = smoothstep(outerEdge - aa, outerEdge + aa, d);
    float inside = uOutlineWidth > 0.0 ? smoothstep(0.5 - aa, 0.5 + aa, d) : 1.0;
    vec4 glyph = mix(uOutlineColor, face, inside);
    glyph.a *= covered;
    float shadowField = texture(uTexture, vUv - uShadowOffset).r;
    float shadow = smoothstep(outerEdge - aa, outerEdge + aa, shadowField) * uShadowColor.a;
    float alpha = glyph.a + shadow * (1.0 - glyph.a);
    vec3 rgb = (glyph.rgb * glyph.a + uShadowColor.rgb * shadow * (1.0 - glyph.a)) / max(alpha, 1e-5);
    fragColor = vec4(rgb, alpha);
}
)";

}  // namespace engine::render::shaders
