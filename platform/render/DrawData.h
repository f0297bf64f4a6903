#pragma once
#include <string_view>

#include "platform/Math.h"
#include "platform/render/Mat4.h"
#include "platform/render/TextLayout.h"

namespace Platform::Render {

// Plain values a frame is described with; the renderer keeps no scene of its own.

using MeshId = int;     // from Renderer::AddMesh or Renderer::Mesh(Primitive)
using TextureId = int;  // from Renderer::AddTexture; 0 is a white texel

enum class Primitive { Box, Sphere, Cylinder, Capsule, Quad, Disc };

struct Camera {
    Mat4 view;
    Mat4 projection;
    Vec3 position;  // world position, for the rim and highlight
};

struct Lighting {
    Vec3 direction = Vec3{-0.35f, -1.0f, 0.55f}.Normalized();  // the way the light travels
    Color color{0.66f, 0.64f, 0.60f};
    Color skyAmbient{0.52f, 0.54f, 0.60f};
    Color groundAmbient{0.40f, 0.38f, 0.36f};
    Color rim{0.22f, 0.24f, 0.28f};
    float rimPower = 3.0f;
    float specular = 0.12f;
};

struct SkyGradient {
    Color top{0.36f, 0.62f, 0.92f};
    Color bottom{0.80f, 0.91f, 0.98f};
    // Height on the viewport (0 bottom .. 1 top) where the bottom colour is reached: the haze
    // sits on the horizon wherever the camera puts it, and everything below is that colour.
    float horizon = 0;
};

struct MeshDraw {
    MeshId mesh = 0;
    Mat4 model;
    Color color;           // alpha below 1 draws it see-through, sorted back to front
    float emission = 0;    // 0 lit, 1 flat colour (fire, glowing parts)
    bool doubleSided = false;
};

enum class ParticleShape { Dot, Square, Glow };

struct Particle {
    Vec3 position;
    float size = 0.1f;      // world units across
    float rotation = 0;     // degrees, about the view direction
    Color color;
    ParticleShape shape = ParticleShape::Dot;
    float glow = 0;         // 0 covers what is behind, 1 adds light to it
};

// Interface draws are in screen pixels, origin top-left, y down, and keep their order.
struct RectDraw {
    Rect rect;
    Color color;
    float cornerRadius = 0;
    float borderWidth = 0;
    Color borderColor{0, 0, 0, 1};
};

struct ImageDraw {
    Rect rect;
    TextureId texture = 0;
    Rect uv{0, 0, 1, 1};
    Color color;
};

struct TextDraw {
    std::string_view text;
    Rect rect;
    TextStyle style;
    Color color;
    float outlineWidth = 0;  // pixels
    Color outlineColor{0, 0, 0, 1};
    float weight = 0;        // -1 thinner .. 1 much bolder, by moving the outline threshold
};

// Text standing in the world (a number printed on a ball): laid out around the model's origin
// in its xy plane, facing -z, `size` world units per em.
struct WorldTextDraw {
    std::string_view text;
    Mat4 model;
    float size = 0.5f;
    int face = 0;
    Color color;
    float outlineWidth = 0;  // fraction of the em
    Color outlineColor{0, 0, 0, 1};
    float weight = 0;
};

}  // namespace Platform::Render
