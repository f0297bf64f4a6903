/*
 * Holds the small builders that the HUD and the windows are put together from. Node and Fill
 * create an object and set its rectangle, fixed or stretched; Rounded, Label and LocalizedLabel
 * add the visible component to an object that already exists. CaptionButton and WindowPanel
 * combine them. The component builders return what they added, so a caller can still adjust it,
 * for instance to switch off wrapping or presses.
 */
#include "content/InterfaceLook.h"

#include "localization/TextLocalizerUI.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Platform;

namespace Content::InterfaceLook {

GameObject* Node(Scene& scene, Transform* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 position,
                 Vec2 size) {
    GameObject* object = scene.CreateObject(name, parent);
    RectTransform& rect = RectTransform::Of(*object);
    // Both anchors are the same point, so the rectangle doesn't stretch with its parent and
    // sizeDelta is its plain size.
    rect.SetAnchors(anchor, anchor);
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

GameObject* Fill(Scene& scene, Transform* parent, const std::string& name, float inset) {
    GameObject* object = scene.CreateObject(name, parent);
    RectTransform& rect = RectTransform::Of(*object);
    rect.Stretch();
    // The far corner's offset is negative to move inward: an inset of 8 makes the rectangle 16
    // smaller than its parent each way. Stretch comes first, as the offsets are measured from the
    // anchors it sets.
    rect.SetOffsetMin({inset, inset});
    rect.SetOffsetMax({-inset, -inset});
    return object;
}

Image* Rounded(GameObject& object, Color fill, float radius, Color outline, float outlineWidth) {
    auto* image = object.AddComponent<Image>(fill);
    image->shape = ImageShape::RoundedRectangle;
    image->cornerRadius = radius;
    image->outlineColor = outline;
    image->outlineWidth = outlineWidth;
    return image;
}

Text* Label(Scene&, GameObject& object, const std::string& text, float size, Color color, bool bold) {
    auto* label = object.AddComponent<Text>(text, size);
    label->color = color;
    label->bold = bold;
    return label;
}

Text* LocalizedLabel(Scene& scene, GameObject& object, const std::string& key, float size, Color color, bool bold) {
    Text* label = Label(scene, object, "", size, color, bold);
    // The label starts empty; the localizer beside it holds the key.
    object.AddComponent<Localization::TextLocalizerUI>()->localizedString = key;
    return label;
}

Button* CaptionButton(Scene& scene, GameObject& object, const std::string& captionKey, float captionSize, Color fill,
                      Color outline) {
    // The object must already have its fixed size, since the corner radius comes from the height:
    // 160 gives 160 * 0.3 = 48.
    const Vec2 size = RectTransform::Of(object).sizeDelta;
    Rounded(object, fill, size.y * 0.3f, outline);
    auto* button = object.AddComponent<Button>();
    GameObject* caption = Fill(scene, &object.GetTransform(), "Caption", 12);
    LocalizedLabel(scene, *caption, captionKey, captionSize, Palette::Paper, true)->wrap = false;
    return button;
}

// Each child's whole subtree is searched before the next sibling, so with duplicate names a deep
// match under an earlier child wins over a later direct child. `t` itself isn't tested, and
// inactive objects are found too.
Transform* FindBelow(const Transform& t, const std::string& name) {
    for (Transform* child : t.Children()) {
        if (child->Owner().Name() == name) return child;
        if (Transform* deeper = FindBelow(*child, name)) return deeper;
    }
    return nullptr;
}

GameObject* WindowPanel(Scene& scene, Transform* window) {
    GameObject* panel = Fill(scene, window, "Panel");
    Rounded(*panel, Palette::Cream, 56, Palette::Ink);
    return panel;
}

}  // namespace Content::InterfaceLook
