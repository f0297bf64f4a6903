#include "content/HintLayout.h"

#include <cmath>
#include <string>

#include "content/HintPlacement.h"
#include "content/InterfaceLook.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/TutorialPopup.h"

using namespace Platform;
using namespace Content::InterfaceLook;
using Language = Localization::LocalizationSystem::Language;

namespace Content {
namespace {

// Canvas units on the 1080x1920 reference screen, measured from the game's camera: the sphere
// row stands at about y 1306, the plank's sticks at about y 1025, its arms' middles at x 296
// and x 800.
constexpr float RowTop = 1235, PlankFoot = 1080;
constexpr Color ArrowColor = Color::Rgb(0xE76F51);

Image* Blob(Scene& s, Transform* parent, const char* name, Vec2 position, Vec2 size, ImageShape shape) {
    GameObject* part = Node(s, parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* image = part->AddComponent<Image>(ArrowColor);
    image->shape = shape;
    image->cornerRadius = size.y * 0.5f;
    image->outlineColor = Color::Rgb(0x8F3A28);
    image->outlineWidth = shape == ImageShape::Circle ? 3 : 0;
    image->raycastTarget = false;
    return image;
}

// A dotted trail from `from` to `to` ending in a head that points up. The interface draws no
// rotated shapes, so the head is a stack of bars narrowing to the tip.
// It stands in a frame of its own size, which the hint's placement moves and scales; the hint's
// pulse scales the arrow inside it.
GameObject* Arrow(Scene& s, Transform* parent, const char* name, Vec2 from, Vec2 to, GameObject*& frame) {
    const Vec2 middle{(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f};
    const Vec2 size{std::fabs(to.x - from.x) + 120, std::fabs(to.y - from.y) + 60};
    frame = Node(s, parent, std::string(name) + "Frame", {0, 0}, {0.5f, 0.5f}, middle, size);
    GameObject* arrow = Node(s, &frame->GetTransform(), name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    Transform* t = &arrow->GetTransform();
    auto local = [&](Vec2 p) { return Vec2{p.x - middle.x, p.y - middle.y}; };
    constexpr int Dots = 4;
    for (int i = 0; i < Dots; ++i) {
        const float k = static_cast<float>(i) / Dots;
        const Vec2 at{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k + 20};
        const float d = 16 + 4 * static_cast<float>(i);
        Blob(s, t, "Dot", local(at), {d, d}, ImageShape::Circle);
    }
    for (int bar = 0; bar < 6; ++bar) {
        const float width = 14 + 13 * static_cast<float>(bar);
        Blob(s, t, "Head", local({to.x, to.y - 22 + 9 * static_cast<float>(bar)}), {width, 12},
             ImageShape::RoundedRectangle);
    }
    return arrow;
}

Text* HintText(Scene& s, Transform* parent, const char* name, const char* key, float top) {
    GameObject* line = Node(s, parent, name, {0.5f, 0}, {0.5f, 0}, {0, top}, {980, 140});
    Text* text = LocalizedLabel(s, *line, key, 0, Palette::Ink, true);
    text->raycastTarget = false;
    return text;
}

}  // namespace

GameObject* BuildTutorialHint(Scene& s, Transform* parent) {
    GameObject* hint = Fill(s, parent, "Tutorial");
    hint->SetActive(false);
    auto* popup = hint->AddComponent<UI::TutorialPopup>();
    // Full sizes per language: the longest line must still fit in two lines.
    popup->_langSize = {{Language::English, 54}, {Language::Russian, 50}, {Language::French, 48},
                        {Language::German, 48}, {Language::Chinese, 62}};
    Transform* t = &hint->GetTransform();
    Text* balance = HintText(s, t, "HintBalance", "hint_balance", 720);
    Text* drag = HintText(s, t, "HintDrag", "hint_drag", 1395);
    popup->_texts.emplace_back(balance);
    popup->_texts.emplace_back(drag);
    GameObject *leftFrame = nullptr, *rightFrame = nullptr;
    popup->_arrows.emplace_back(Arrow(s, t, "ArrowLeft", {420, RowTop}, {300, PlankFoot}, leftFrame));
    popup->_arrows.emplace_back(Arrow(s, t, "ArrowRight", {660, RowTop}, {780, PlankFoot}, rightFrame));

    auto* place = hint->AddComponent<HintPlacement>();
    place->_balance.Reset(&RectTransform::Of(balance->Owner()));
    place->_drag.Reset(&RectTransform::Of(drag->Owner()));
    place->_leftArrow.Reset(&RectTransform::Of(*leftFrame));
    place->_rightArrow.Reset(&RectTransform::Of(*rightFrame));
    place->_arrowTail = {420, RowTop};
    place->_arrowHead = {300, PlankFoot};
    return hint;
}

}  // namespace Content
