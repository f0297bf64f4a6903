#include "platform/render/Shaders.h"

namespace Platform::Render {

// Fragment stages ask for high precision where the device has it: interface rectangles measure
// distances in pixels, which medium precision resolves to only about half a pixel at 1000.
#define FRAGMENT_PRECISION                 \
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"  \
    "precision highp float;\n"             \
    "#else\n"                              \
    "precision mediump float;\n"           \
    "#endif\n"

// Placements come in a uniform array, seven rows each: the model matrix's three rows (an
// affine map), the normal matrix's three rows (emission in the first one's w) and the colour.
// The pass puts "#version 100" and the number of PLACEMENTS in front.
const char* const Shaders::LitVertex = R"(
attribute vec3 a_position;
attribute vec3 a_normal;
attribute float a_copy;
uniform mat4 u_viewProjection;
uniform vec4 u_placements[PLACEMENTS * 7];
varying vec3 v_normal;
varying vec3 v_world;
varying vec4 v_color;
varying float v_emission;
void main() {
    int i = int(a_copy + 0.5) * 7;
    vec4 p = vec4(a_position, 1.0);
    vec3 world = vec3(dot(u_placements[i], p), dot(u_placements[i + 1], p), dot(u_placements[i + 2], p));
    vec4 n0 = u_placements[i + 3];
    vec4 n1 = u_placements[i + 4];
    vec4 n2 = u_placements[i + 5];
    v_normal = vec3(dot(n0.xyz, a_normal), dot(n1.xyz, a_normal), dot(n2.xyz, a_normal));
    v_emission = n0.w;
    v_color = u_placements[i + 6];
    v_world = world;
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// One directional light with a soft wrap, a sky/ground ambient, a faint highlight and a rim
// that lifts silhouettes off the background. Emission blends towards the flat colour (fire, glow).
const char* const Shaders::LitFragment = "#version 100\n" FRAGMENT_PRECISION R"(
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform vec3 u_rimColor;
uniform float u_rimPower;
uniform float u_specular;
uniform vec3 u_cameraPosition;
varying vec3 v_normal;
varying vec3 v_world;
varying vec4 v_color;
varying float v_emission;
void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(u_cameraPosition - v_world);
    float diffuse = max(dot(n, u_toLight) * 0.85 + 0.15, 0.0);
    vec3 ambient = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);
    float facing = max(dot(n, toEye), 0.0);
    float rim = pow(1.0 - facing, u_rimPower);
    float highlight = pow(max(dot(n, normalize(u_toLight + toEye)), 0.0), 40.0) * u_specular;
    vec3 lit = v_color.rgb * (ambient + u_lightColor * diffuse) + u_rimColor * rim + u_lightColor * highlight;
    gl_FragColor = vec4(mix(lit, v_color.rgb, v_emission), v_color.a);
}
)";

const char* const Shaders::SkyVertex = R"(#version 100
attribute vec2 a_position;
varying float v_height;
varying vec2 v_screen;
void main() {
    v_height = a_position.y * 0.5 + 0.5;
    v_screen = a_position;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// A little noise keeps the long, shallow gradient from banding into stripes.
const char* const Shaders::SkyFragment = "#version 100\n" FRAGMENT_PRECISION R"(
uniform vec3 u_top;
uniform vec3 u_bottom;
uniform vec2 u_resolution;
uniform float u_horizon;
varying float v_height;
varying vec2 v_screen;
void main() {
    float t = smoothstep(u_horizon, 1.0, v_height);
    vec2 pixel = floor((v_screen * 0.5 + 0.5) * u_resolution);
    float noise = fract(sin(dot(pixel, vec2(12.9898, 78.233))) * 43758.5453) - 0.5;
    gl_FragColor = vec4(mix(u_bottom, u_top, t) + noise / 255.0, 1.0);
}
)";

const char* const Shaders::ParticleVertex = R"(#version 100
attribute vec3 a_center;
attribute vec2 a_corner;
attribute vec3 a_sizeTurnGlow;
attribute vec4 a_color;
attribute float a_shape;
uniform mat4 u_viewProjection;
uniform vec3 u_right;
uniform vec3 u_up;
varying vec2 v_corner;
varying vec4 v_color;
varying float v_shape;
varying float v_glow;
void main() {
    float c = cos(a_sizeTurnGlow.y);
    float s = sin(a_sizeTurnGlow.y);
    vec2 q = vec2(c * a_corner.x - s * a_corner.y, s * a_corner.x + c * a_corner.y) * (0.5 * a_sizeTurnGlow.x);
    vec3 world = a_center + u_right * q.x + u_up * q.y;
    v_corner = a_corner;
    v_color = a_color;
    v_shape = a_shape;
    v_glow = a_sizeTurnGlow.z;
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// Shapes: 0 a round dot with a soft rim, 1 a flat square (confetti), 2 a soft glow.
// Output is premultiplied; glow 1 adds light instead of covering (fire, sparks).
const char* const Shaders::ParticleFragment = "#version 100\n" FRAGMENT_PRECISION R"(
varying vec2 v_corner;
varying vec4 v_color;
varying float v_shape;
varying float v_glow;
void main() {
    float r = length(v_corner);
    float mask = 1.0;
    if (v_shape < 0.5) mask = 1.0 - smoothstep(0.8, 1.0, r);
    else if (v_shape > 1.5) mask = pow(max(1.0 - r, 0.0), 1.6);
    float a = v_color.a * mask;
    if (a <= 0.002) discard;
    gl_FragColor = vec4(v_color.rgb * a, a * (1.0 - v_glow));
}
)";

const char* const Shaders::RectVertex = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_local;
attribute vec4 a_color;
attribute vec4 a_borderColor;
attribute vec4 a_shape;
uniform mat4 u_matrix;
varying vec2 v_local;
varying vec4 v_color;
varying vec4 v_borderColor;
varying vec4 v_shape;
void main() {
    v_local = a_local;
    v_color = a_color;
    v_borderColor = a_borderColor;
    v_shape = a_shape;
    gl_Position = u_matrix * vec4(a_position, 0.0, 1.0);
}
)";

// A rounded rectangle by its signed distance in pixels: one-pixel antialiased edges at any size,
// and a border as a second threshold. v_shape: half width, half height, corner radius, border.
const char* const Shaders::RectFragment = "#version 100\n" FRAGMENT_PRECISION R"(
varying vec2 v_local;
varying vec4 v_color;
varying vec4 v_borderColor;
varying vec4 v_shape;
void main() {
    vec2 q = abs(v_local) - (v_shape.xy - vec2(v_shape.z));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_shape.z;
    float cover = clamp(0.5 - d, 0.0, 1.0);
    float fill = v_shape.w > 0.0 ? clamp(0.5 - (d + v_shape.w), 0.0, 1.0) : 1.0;
    vec4 color = mix(v_borderColor, v_color, fill);
    gl_FragColor = vec4(color.rgb, color.a * cover);
}
)";

// Interface glyphs lie in the screen's plane (z 0); world labels come placed in the world.
const char* const Shaders::GlyphVertex = R"(#version 100
attribute vec3 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute vec4 a_outlineColor;
attribute vec3 a_edge;
uniform mat4 u_matrix;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_outlineColor;
varying vec3 v_edge;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_outlineColor = a_outlineColor;
    v_edge = a_edge;
    gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

// Distance-field text. v_edge: fill threshold, outline threshold, half the antialiasing width
// (all in the atlas's 0..1 distance units, computed from the drawn size on the CPU, since
// derivatives need an extension on WebGL 1).
const char* const Shaders::GlyphFragment = "#version 100\n" FRAGMENT_PRECISION R"(
uniform sampler2D u_atlas;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_outlineColor;
varying vec3 v_edge;
void main() {
    float d = texture2D(u_atlas, v_uv).a;
    float fill = smoothstep(v_edge.x - v_edge.z, v_edge.x + v_edge.z, d);
    float outer = smoothstep(v_edge.y - v_edge.z, v_edge.y + v_edge.z, d);
    vec4 color = mix(v_outlineColor, v_color, fill);
    float a = color.a * outer;
    if (a <= 0.002) discard;
    gl_FragColor = vec4(color.rgb, a);
}
)";

const char* const Shaders::ImageVertex = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform mat4 u_matrix;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_matrix * vec4(a_position, 0.0, 1.0);
}
)";

const char* const Shaders::ImageFragment = "#version 100\n" FRAGMENT_PRECISION R"(
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

#undef FRAGMENT_PRECISION

}  // namespace Platform::Render
