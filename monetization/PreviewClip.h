#pragma once
#include <vector>

#include "platform/Math.h"
#include "platform/ui/Image.h"

namespace CrossAds {

// What the promotion button plays in place of a video: a few coloured pieces hopping over a
// backdrop, one after another, in a loop. Enough to tell the promoted games apart at a glance.
struct PreviewClip {
    Platform::Color backdrop{0.15f, 0.27f, 0.33f, 1};
    std::vector<Platform::Color> pieces;
    Platform::ImageShape shape = Platform::ImageShape::Circle;
    float period = 0.8f;  // seconds of one hop, up and down
    float hop = 34;       // canvas units
};

}  // namespace CrossAds
