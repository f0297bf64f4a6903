#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {

// What the renderer draws for a scene object: one generated primitive, scaled by the
// object's transform (a unit box, a sphere of diameter 1, a cylinder and capsule of height 2
// and diameter 1 along y, a unit quad facing -z), in one colour.
class MeshRenderer : public Component {
public:
    enum class Mesh { Box, Sphere, Cylinder, Capsule, Quad, Disc };
    Mesh mesh = Mesh::Box;
    Color color{1, 1, 1, 1};
    bool castsShadow = true;
    bool unlit = false;

protected:
    unsigned UpdateNeeds() const override { return 0; }
};

// A text drawn in the 3-D scene, facing the camera (the mass printed on a sphere).
class TextMesh : public Component {
public:
    std::string text;
    float size = 0.5f;  // letter height in world units
    Color color{0, 0, 0, 1};
    Color outline{1, 1, 1, 0};
    bool bold = true;

protected:
    unsigned UpdateNeeds() const override { return 0; }
};

}  // namespace Platform
