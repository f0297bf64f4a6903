#pragma once
#include <string>
#include <utility>

#include "platform/ui/Graphic.h"

namespace Platform {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

// A UTF-8 label laid out in its object's rectangle. Labels let presses through by default, so
// a caption never hides the button under it.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 40;  // canvas units
    HorizontalAlignment alignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    bool bold = false;
    bool wrap = true;  // break lines to stay inside the rectangle's width
    float wrapSize = 0;  // when larger than fontSize: break lines as at this size (a pulsing text)

    Text() : Graphic(false) {}
    explicit Text(std::string t, float size = 40) : Graphic(false), text(std::move(t)), fontSize(size) {}

    float FontSize() const { return fontSize; }  // for size tweens
    void SetFontSize(float size) { fontSize = size; }

    Kind UiKind() const override { return Kind::Text; }
};

}  // namespace Platform
