#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace Platform {

enum class ImageShape { Rectangle, RoundedRectangle, Circle };

// A filled rectangle, rounded rectangle or circle (an ellipse in a non-square rectangle),
// optionally showing a named sprite and drawn with an outline. Takes presses by default.
class Image : public Graphic {
public:
    std::string sprite;  // empty: plain colour
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 0;  // canvas units, for RoundedRectangle
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;  // canvas units; 0 draws no outline

    Image() = default;
    explicit Image(Color c) { color = c; }

    Kind UiKind() const override { return Kind::Image; }
};

}  // namespace Platform
