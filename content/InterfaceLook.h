#pragma once
#include <string>

#include "platform/Math.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
class Transform;
}  // namespace Platform

// The interface's look in one place: a friendly casual palette (rounded shapes, white bold
// captions on saturated buttons, dark text on light panels, every pair at least 4:1 contrast)
// and the few builders the HUD and the window templates are made of. Sizes are canvas units
// of the 1080x1920 reference screen, where 48 dp of a phone is about 130 units.
namespace Content::InterfaceLook {

namespace Palette {
constexpr Platform::Color Ink = Platform::Color::Rgb(0x264653);        // text on light
constexpr Platform::Color Cream = Platform::Color::Rgb(0xFFF4E0);      // window panels
constexpr Platform::Color Paper = Platform::Color::Rgb(0xFFFFFF);
constexpr Platform::Color Teal = Platform::Color::Rgb(0x178074);       // go on: skip, retry, close
constexpr Platform::Color TealDeep = Platform::Color::Rgb(0x0F5C53);
constexpr Platform::Color Coral = Platform::Color::Rgb(0xC8553D);      // start over
constexpr Platform::Color CoralDeep = Platform::Color::Rgb(0x8F3A28);
constexpr Platform::Color Blue = Platform::Color::Rgb(0x2F6FCB);
constexpr Platform::Color BlueDeep = Platform::Color::Rgb(0x1F4C8F);
constexpr Platform::Color Sun = Platform::Color::Rgb(0xFFD166);
constexpr Platform::Color Shade{0.05f, 0.07f, 0.12f, 0.6f};            // behind windows
}  // namespace Palette

constexpr float Margin = 36;
constexpr float OutlineWidth = 6;
constexpr float MinTouch = 130;

// A rectangle at `anchor` of its parent, its `pivot` placed `position` away from it.
Platform::GameObject* Node(Platform::Scene& scene, Platform::Transform* parent, const std::string& name,
                           Platform::Vec2 anchor, Platform::Vec2 pivot, Platform::Vec2 position, Platform::Vec2 size);
// A rectangle filling its parent, `inset` units in from every edge.
Platform::GameObject* Fill(Platform::Scene& scene, Platform::Transform* parent, const std::string& name,
                           float inset = 0);

Platform::Image* Rounded(Platform::GameObject& object, Platform::Color fill, float radius,
                         Platform::Color outline, float outlineWidth = OutlineWidth);
// A label filling `object`'s rectangle. Labels let presses through.
Platform::Text* Label(Platform::Scene& scene, Platform::GameObject& object, const std::string& text, float size,
                      Platform::Color color, bool bold);
// Adds a TextLocalizerUI so the label shows `key`'s text when it starts.
Platform::Text* LocalizedLabel(Platform::Scene& scene, Platform::GameObject& object, const std::string& key,
                               float size, Platform::Color color, bool bold);
// A rounded button with a localised white caption.
Platform::Button* CaptionButton(Platform::Scene& scene, Platform::GameObject& object, const std::string& captionKey,
                                float captionSize, Platform::Color fill, Platform::Color outline);
// The first descendant of `t` named `name`, depth first; null when there is none.
Platform::Transform* FindBelow(const Platform::Transform& t, const std::string& name);

// A window panel: the rounded light card the content of every window sits on.
Platform::GameObject* WindowPanel(Platform::Scene& scene, Platform::Transform* window);

}  // namespace Content::InterfaceLook
