#pragma once
#include <cstddef>
#include <string_view>

#include "platform/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Platform {

class GameObject;

// One thing for a renderer to draw, in screen pixels, with tints and canvas-group alpha already
// applied. The views point into the interface components: use an item before the scene changes.
struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    const GameObject* object = nullptr;
    std::size_t order = 0;  // the object's place in the interface's drawing order
    Rect rect;    // screen pixels, top-left origin
    Color color;  // final colour; alpha includes every canvas group above

    // Images.
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 0;  // pixels
    Color outlineColor;      // alpha composed like color
    float outlineWidth = 0;  // pixels
    std::string_view sprite;

    // Texts.
    std::string_view text;
    float fontSize = 0;  // pixels
    HorizontalAlignment alignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    bool bold = false;
    bool wrap = true;
    float wrapFontSize = 0;  // pixels; see Text::wrapSize

    // The button this image belongs to, if any: held down / not interactable.
    bool pressed = false;
    bool disabled = false;
};

}  // namespace Platform
