#pragma once
#include "platform/Template.h"

// Factories of the pooled level pieces: ground, plank with its six sticks, bomb, and one
// sphere per kind.
namespace Content {

Platform::Template GroundTemplate();
Platform::Template PlankTemplate();
Platform::Template BombTemplate();
Platform::Template SphereTemplate(int kindIndex);

}  // namespace Content
