#pragma once
// Shader bodies, written to the GLSL subset shared by "330 core" and "300 es".

namespace platform::render::shaders {

// The curved-world bend: uBend = (bendX, bendY, biasX, biasY) already scaled
// by 1/1000 in x and y, zero when the world is flat.
#define VELORA_BEND_GLSL                                             \
  "uniform vec4 uBend;\n"                                            \
  "uniform vec3 uEye;\n"                                             \
  "vec3 Bend(vec3 p) {\n"                                            \
  "  float d = p.z - uEye.z;\n"                                      \
  "  float dx = max(d - uBend.z, 0.0);\n"                            \
  "  float dy = max(d - uBend.w, 0.0);\n"                            \
  "  return p + vec3(uBend.x * dx * dx, -uBend.y * dy * dy, 0.0);\n" \
  "}\n"

#define VELORA_FOG_GLSL                                               \
  "uniform vec3 uFogColor;\n"                                         \
  "uniform vec3 uFog;\n" /* start, 1 / (end - start), on */           \
  "vec3 Fog(vec3 c, float dist) {\n"                                  \
  "  float f = clamp((dist - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;\n" \
  "  return mix(c, uFogColor, f);\n"                                  \
  "}\n"

// Lit meshes: per-vertex light (one directional light plus ambient), fog per pixel.
inline constexpr const char* kMeshVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "uniform mat4 uViewProjection;\n"
    "uniform mat4 uModel;\n"
    "uniform mat3 uNormalMatrix;\n"
    "uniform vec4 uTint;\n"
    "uniform float uEmission;\n"
    "uniform vec3 uLightDirection;\n"  // towards the light
    "uniform vec3 uLightColor;\n"
    "uniform vec3 uAmbient;\n" VELORA_BEND_GLSL
    "out vec4 vColor;\n"
    "out float vDistance;\n"
    "void main() {\n"
    "  vec3 world = Bend((uModel * vec4(aPosition, 1.0)).xyz);\n"
    "  vec3 n = normalize(uNormalMatrix * aNormal);\n"
    "  vec4 base = aColor * uTint;\n"
    "  vec3 lit = base.rgb * (uAmbient + uLightColor * max(dot(n, uLightDirection), 0.0));\n"
    "  vColor = vec4(mix(lit, base.rgb, uEmission), base.a);\n"
    "  vDistance = length(world - uEye);\n"
    "  gl_Position = uViewProjection * vec4(world, 1.0);\n"
    "}\n";

inline constexpr const char* kMeshFragment =
    "in vec4 vColor;\n"
    "in float vDistance;\n" VELORA_FOG_GLSL
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  fragColor = vec4(Fog(vColor.rgb, vDistance), vColor.a);\n"
    "}\n";

// Sky: a grid of cells over the screen at the far plane. Each corner takes the
// colour of its view ray (a gradient from the horizon up and down, and a band
// of soft clouds that turns with uRotation) and the pixels between blend the
// corners, so a pixel of sky costs no more than one of flat colour.
inline constexpr const char* kSkyVertex =
    "uniform vec2 uCells;\n"  // columns, rows
    "uniform vec3 uForward;\n"
    "uniform vec3 uRight;\n"  // scaled by tan(fov/2) * aspect
    "uniform vec3 uUp;\n"     // scaled by tan(fov/2)
    "uniform vec3 uTop;\n"
    "uniform vec3 uHorizon;\n"
    "uniform vec3 uBottom;\n"
    "uniform vec3 uCloud;\n"
    "uniform float uClouds;\n"
    "uniform float uRotation;\n"  // radians
    "out vec3 vColor;\n"
    "void main() {\n"
    "  int cell = gl_VertexID / 6, corner = gl_VertexID - cell * 6;\n"
    "  int columns = int(uCells.x);\n"
    "  vec2 at = vec2(float(cell - cell / columns * columns), float(cell / columns));\n"
    "  at += vec2(corner == 1 || corner == 2 || corner == 4 ? 1.0 : 0.0,\n"
    "             corner == 2 || corner == 4 || corner == 5 ? 1.0 : 0.0);\n"
    "  vec2 p = at / uCells * 2.0 - 1.0;\n"
    "  vec3 dir = normalize(uForward + p.x * uRight + p.y * uUp);\n"
    "  float e = dir.y;\n"
    "  vec3 c = e >= 0.0 ? mix(uHorizon, uTop, pow(smoothstep(0.0, 0.7, e), 0.7))\n"
    "                    : mix(uHorizon, uBottom, smoothstep(0.0, 0.3, -e));\n"
    "  float az = atan(dir.x, dir.z) + uRotation;\n"
    "  float n = 0.5 * sin(az * 3.0 + 1.7) + 0.35 * sin(az * 7.0 + 0.3 + sin(az * 2.0))\n"
    "          + 0.15 * sin(az * 13.0 + e * 25.0);\n"
    "  float band = smoothstep(0.03, 0.12, e) * (1.0 - smoothstep(0.22, 0.45, e));\n"
    "  float cloud = smoothstep(0.55, 0.85, n * 0.5 + 0.5) * band * uClouds;\n"
    "  vColor = mix(c, uCloud, cloud * 0.8);\n"
    "  gl_Position = vec4(p, 1.0, 1.0);\n"
    "}\n";

inline constexpr const char* kSkyFragment =
    "in vec3 vColor;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  fragColor = vec4(vColor, 1.0);\n"
    "}\n";

// A texture over the whole screen (texture unit 0): a rectangle of two
// triangles with texture coordinates from 0 to 1.
inline constexpr const char* kScreenVertex =
    "out vec2 vUv;\n"
    "void main() {\n"
    "  int c = gl_VertexID;\n"
    "  vUv = vec2(c == 1 || c == 2 || c == 4 ? 1.0 : 0.0, c == 2 || c == 4 || c == 5 ? 1.0 : 0.0);\n"
    "  gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);\n"
    "}\n";

inline constexpr const char* kScreenFragment =
    "in vec2 vUv;\n"
    "uniform sampler2D uTexture;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  fragColor = texture(uTexture, vUv);\n"
    "}\n";

// Particles: soft round billboards, positions already in world space.
inline constexpr const char* kParticleVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec2 aUv;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "uniform mat4 uViewProjection;\n" VELORA_BEND_GLSL
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "out float vDistance;\n"
    "void main() {\n"
    "  vec3 world = Bend(aPosition);\n"
    "  vUv = aUv;\n"
    "  vColor = aColor;\n"
    "  vDistance = length(world - uEye);\n"
    "  gl_Position = uViewProjection * vec4(world, 1.0);\n"
    "}\n";

inline constexpr const char* kParticleFragment =
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "in float vDistance;\n"
    "uniform float uAdditive;\n" VELORA_FOG_GLSL
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  float r = length(vUv * 2.0 - 1.0);\n"
    "  float a = vColor.a * (1.0 - smoothstep(0.3, 1.0, r));\n"
    "  if (a <= 0.003) discard;\n"
    "  float f = clamp((vDistance - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;\n"
    "  vec3 c = uAdditive > 0.5 ? vColor.rgb : Fog(vColor.rgb, vDistance);\n"
    "  fragColor = vec4(c, a * (uAdditive > 0.5 ? 1.0 - f : 1.0));\n"
    "}\n";

// UI quads in screen pixels: a texture (white for flat panels) times a colour,
// an optional rounded-rectangle mask or soft shadow, and an optional radial fill.
inline constexpr const char* kUiVertex =
    "layout(location = 0) in vec2 aPosition;\n"
    "layout(location = 1) in vec2 aUv;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "layout(location = 3) in vec2 aLocal;\n"
    "layout(location = 4) in vec4 aRect;\n"    // half width, half height, corner radius, shadow softness
    "layout(location = 5) in vec2 aRadial;\n"  // fill amount, direction (+1 clockwise, -1, 0 none)
    "uniform vec2 uScreen;\n"
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "out vec2 vLocal;\n"
    "out vec4 vRect;\n"
    "out vec2 vRadial;\n"
    "void main() {\n"
    "  vUv = aUv; vColor = aColor; vLocal = aLocal; vRect = aRect; vRadial = aRadial;\n"
    "  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);\n"
    "}\n";

// A quad without a shape: the texture times the vertex colour.
inline constexpr const char* kUiPlainFragment =
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "uniform sampler2D uTexture;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  fragColor = texture(uTexture, vUv) * vColor;\n"
    "}\n";

// A rounded rectangle or soft shadow cut from its quad by a distance field,
// and a radial fill.
inline constexpr const char* kUiShapeFragment =
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "in vec2 vLocal;\n"
    "in vec4 vRect;\n"
    "in vec2 vRadial;\n"
    "uniform sampler2D uTexture;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec4 c = texture(uTexture, vUv) * vColor;\n"
    "  if (vRect.z > 0.0 || vRect.w > 0.0) {\n"
    "    vec2 q = abs(vLocal) - vRect.xy + vec2(vRect.z);\n"
    "    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRect.z;\n"
    "    float w = vRect.w > 0.0 ? vRect.w : max(fwidth(d) * 0.5, 0.0001);\n"
    "    c.a *= 1.0 - smoothstep(-w, w, d);\n"
    "  }\n"
    "  if (vRadial.y != 0.0) {\n"
    // The angle from the top in the fill's direction, then how far the pixel
    // lies inside the filled sector (negative: outside), in pixels, as its cover.
    "    float a = atan(vLocal.x * vRadial.y, vLocal.y);\n"
    "    if (a < 0.0) a += 6.28318530718;\n"
    "    float end = vRadial.x * 6.28318530718;\n"
    "    float turn = a <= end ? min(a, end - a) : -min(a - end, 6.28318530718 - a);\n"
    "    float inside = length(vLocal) * sin(clamp(turn, -1.5707963, 1.5707963));\n"
    "    c.a *= clamp(0.5 + inside / max(fwidth(vLocal.x), 0.0001), 0.0, 1.0);\n"
    "  }\n"
    "  if (c.a <= 0.0) discard;\n"
    "  fragColor = c;\n"
    "}\n";

#undef VELORA_BEND_GLSL
#undef VELORA_FOG_GLSL

}  // namespace platform::render::shaders
