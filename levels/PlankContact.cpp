#include "levels/PlankContact.h"

#include <algorithm>
#include <cmath>

namespace Controllers {
namespace {
constexpr float DegToRad = 3.14159265358979323846f / 180.0f;
constexpr float SampleStep = 0.05f;  // degrees

// The sphere's centre in the plank's own frame.
void ToPlankFrame(const PlankShape& plank, float angle, Configs::LevelPoint centre, float& x, float& y) {
    const float dx = centre.x - plank.pivotX;
    const float dy = centre.y - plank.pivotY;
    const float c = std::cos(angle * DegToRad);
    const float s = std::sin(angle * DegToRad);
    x = c * dx + s * dy;
    y = -s * dx + c * dy;
}

// Distance from the centre to the box (0 inside), and how deep inside it is.
float OutsideDistance(const PlankShape& plank, float angle, Configs::LevelPoint centre, float& insideDepth) {
    float q[3];
    ToPlankFrame(plank, angle, centre, q[0], q[1]);
    q[2] = centre.z;
    const float half[3] = {plank.halfLength, plank.halfThickness, plank.halfDepth};
    float outside = 0;
    insideDepth = half[0];
    for (int i = 0; i < 3; ++i) {
        const float excess = std::fabs(q[i]) - half[i];
        if (excess > 0) outside += excess * excess;
        insideDepth = std::min(insideDepth, -excess);
    }
    return std::sqrt(outside);
}
}  // namespace

float PlankContact::Clearance(const PlankShape& plank, float angle, Configs::LevelPoint centre, float radius) {
    float insideDepth = 0;
    const float distance = OutsideDistance(plank, angle, centre, insideDepth);
    if (distance > 0) return distance - radius;
    return -(radius + insideDepth);
}

bool PlankContact::Touches(const PlankShape& plank, float angle, Configs::LevelPoint centre, float radius) {
    float insideDepth = 0;
    return OutsideDistance(plank, angle, centre, insideDepth) < radius;
}

bool PlankContact::TouchesWhileTurning(const PlankShape& plank, float from, float to, Configs::LevelPoint centre,
                                       float radius) {
    const int samples = std::max(1, static_cast<int>(std::ceil(std::fabs(to - from) / SampleStep)));
    const float step = (to - from) / static_cast<float>(samples);
    // Between two samples the centre moves along the arc by at most this much (in the plank's
    // frame), and the distance to the box changes no faster than the centre moves.
    const float reach = std::hypot(centre.x - plank.pivotX, centre.y - plank.pivotY);
    const float slack = 0.5f * reach * std::fabs(step) * DegToRad;
    for (int i = 0; i <= samples; ++i) {
        float insideDepth = 0;
        const float angle = from + step * static_cast<float>(i);
        if (OutsideDistance(plank, angle, centre, insideDepth) < radius + slack) return true;
    }
    return false;
}

}  // namespace Controllers
