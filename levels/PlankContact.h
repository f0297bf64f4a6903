#pragma once
#include "gameplay/LevelData.h"

namespace Controllers {

// The plank's body as the bombs see it: a box centred on the pivot, turned about the depth axis.
struct PlankShape {
    float pivotX = 0, pivotY = 0;  // pivot, relative to the level origin
    float halfLength = 0, halfThickness = 0, halfDepth = 0;
};

// Contact between the plank's box and a bomb's trigger sphere, both in level space.
class PlankContact {
public:
    // Signed clearance: the gap between box and sphere when positive, minus the overlap depth
    // when negative. The box is turned by angle degrees (positive lowers the left arm).
    static float Clearance(const PlankShape& plank, float angle, Configs::LevelPoint centre, float radius);

    // Box and sphere overlap (an exact box-sphere test; surfaces that only touch do not count).
    static bool Touches(const PlankShape& plank, float angle, Configs::LevelPoint centre, float radius);

    // Whether the plank touches the sphere anywhere while it turns from one angle to another.
    // Tweens ease without overshoot, so a turn sweeps exactly the arc between the two angles; the
    // arc is sampled finely and a near miss closer than the distance between samples counts as a
    // touch, so a contact can never slip between two samples.
    static bool TouchesWhileTurning(const PlankShape& plank, float from, float to, Configs::LevelPoint centre,
                                    float radius);
};

}  // namespace Controllers
