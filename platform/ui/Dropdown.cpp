/*
 * Opens the options as a temporary subtree of the drop-down's own object and takes the choice back
 * from it. Show builds a full-screen blocker and, one sort order above it, the list. A click on an
 * item goes through Select to SetValue and then Hide; a click on the blocker goes to Hide alone.
 * Whether the drop-down is open is read from _list, not from a separate flag. The click callbacks
 * hold a Ref and check it, because they may outlive the drop-down.
 */
#include "platform/ui/Dropdown.h"

#include <cmath>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace Platform {

void Dropdown::SetOptions(std::vector<std::string> options) {
    const bool wasOpen = IsOpen();
    // The items of an open list carry the old texts and indices, so the list is closed here and
    // built again from the new options below.
    if (wasOpen) Hide();
    _options = std::move(options);
    // The fall back to the first option raises no event: with value 4 and three new options the
    // value becomes 0 and listeners are not told.
    if (_value >= static_cast<int>(_options.size())) _value = 0;
    RefreshShownValue();
    if (wasOpen) Show();
}

bool Dropdown::Accept(int index) const {
    if (index >= 0 && index < static_cast<int>(_options.size())) return true;
    Log::Warning("Drop-down \"" + Owner().Name() + "\" has no option " + std::to_string(index) + " of " +
                 std::to_string(_options.size()));
    return false;
}

void Dropdown::SetValue(int index) {
    if (!Accept(index) || index == _value) return;
    _value = index;
    RefreshShownValue();
    // Raised last, so listeners already find the new value and caption in place.
    OnValueChanged.Raise(index);
}

void Dropdown::SetValueWithoutNotify(int index) {
    if (!Accept(index)) return;
    _value = index;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // With no options the value is 0 and 0 < 0 fails, so the caption goes blank.
    if (Text* caption = captionText.Get())
        caption->text = _value < static_cast<int>(_options.size()) ? _options[static_cast<std::size_t>(_value)] : "";
}

bool Dropdown::IsOpen() const {
    const GameObject* list = _list.Get();
    // A hidden list exists until the end of the frame. Counting it as closed lets SetOptions hide
    // and show within one call.
    return list && !list->IsDestroying();
}

void Dropdown::OnClicked() {
    if (IsOpen())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsOpen() || _options.empty() || !IsActiveAndEnabled()) return;
    Ref<Dropdown> self(this);
    _blocker.Reset(BuildBlocker(self));
    _list.Reset(BuildList(self));
}

void Dropdown::Hide() {
    for (Ref<GameObject>* part : {&_list, &_blocker}) {
        GameObject* o = part->Get();
        // Emptied before the object is switched off, so code that runs during the switch no longer
        // finds this part through the drop-down.
        part->Reset();
        if (!o || o->IsDestroying()) continue;  // going with the drop-down itself
        o->SetActive(false);  // out of the interface at once; the object goes at the end of the frame
        o->GetScene().Destroy(o);
    }
}

void Dropdown::OnDisable() {
    Button::OnDisable();
    // The list is a child of this object, so left in place it would reappear when the drop-down is
    // enabled again.
    Hide();
}

void Dropdown::Select(int index) {
    // Choosing the current option raises no event but still closes the list.
    SetValue(index);
    Hide();
}

GameObject* Dropdown::BuildBlocker(Ref<Dropdown> self) {
    GameObject* blocker = Owner().GetScene().CreateObject("Blocker", &GetTransform());
    auto* canvas = blocker->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortOrder = ListSortOrder - 1;
    // Cover the whole screen, whatever scale the drop-down sits at.
    const UiFrame own = UiLayout::Of(Owner());
    const UiFrame screen = UiLayout::Screen();
    const Vec2 topLeft = own.space.FromScreen({screen.rect.x, screen.rect.y});
    const Vec2 bottomRight = own.space.FromScreen({screen.rect.x + screen.rect.width, screen.rect.y + screen.rect.height});
    auto& rt = RectTransform::Of(*blocker);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.pivot = {0, 0};
    // Anchors and pivot sit at the top-left, so the position is the screen corner relative to the
    // drop-down's own corner: with the drop-down at (200, 300) and the screen corner at (0, 0) it
    // is (-200, -300).
    rt.anchoredPosition = topLeft - Vec2{own.rect.x, own.rect.y};
    rt.sizeDelta = bottomRight - topLeft;
    // Zero alpha in the image's own colour hides it but leaves it a raycast target; fading it with
    // a canvas group would also stop it from taking presses.
    blocker->AddComponent<Image>(Color{0, 0, 0, 0});
    blocker->AddComponent<Button>()->OnClick.Subscribe([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });
    return blocker;
}

GameObject* Dropdown::BuildList(Ref<Dropdown> self) {
    GameObject* list = Owner().GetScene().CreateObject("Dropdown List", &GetTransform());
    auto* canvas = list->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortOrder = ListSortOrder;
    const float height = itemHeight * static_cast<float>(_options.size());
    auto& rt = RectTransform::Of(*list);
    // Below the drop-down, unless it would run off the screen where there is room above.
    const UiFrame own = UiLayout::Of(Owner());
    const Rect shown = own.ScreenRect();
    const float pixels = height * std::fabs(own.space.scale.y);
    const float screenHeight = UiLayout::Screen().rect.height;
    // Five items of 100 units at scale 0.5 need 250 pixels. Under a button whose bottom is at 1800
    // on a 1920 screen they would end at 2050, so the list opens above if the button's top is at
    // 250 or lower down. When neither side has room it opens below.
    const bool above = shown.y + shown.height + pixels > screenHeight && shown.y - pixels >= 0;
    rt.SetAnchors({0, above ? 0.0f : 1.0f}, {1, above ? 0.0f : 1.0f});
    // The pivot is the list's edge that touches the drop-down, so its height extends away from the
    // button.
    rt.pivot = {0.5f, above ? 1.0f : 0.0f};
    rt.anchoredPosition = {};
    rt.sizeDelta = {0, height};
    list->AddComponent<Image>(listColor);
    for (int i = 0; i < static_cast<int>(_options.size()); ++i) BuildItem(*list, i, self);
    return list;
}

void Dropdown::BuildItem(GameObject& list, int index, const Ref<Dropdown>& self) {
    Scene& scene = Owner().GetScene();
    GameObject* item = scene.CreateObject("Item" + std::to_string(index), &list.GetTransform());
    auto& rt = RectTransform::Of(*item);
    rt.SetAnchors({0, 0}, {1, 0});
    rt.pivot = {0.5f, 0};
    rt.anchoredPosition = {0, itemHeight * static_cast<float>(index)};
    rt.sizeDelta = {0, itemHeight};
    // The highlight is fixed when the list is built; a SetValue while it is open does not recolour
    // the items.
    item->AddComponent<Image>(index == _value ? selectedItemColor : itemColor);
    item->AddComponent<Button>()->OnClick.Subscribe([self, index] {
        if (Dropdown* d = self.Get()) d->Select(index);
    });

    GameObject* label = scene.CreateObject("Item Label", &item->GetTransform());
    auto& lrt = RectTransform::Of(*label);
    lrt.Stretch();
    // Stretch has zeroed the offsets, so these two inset the label by 20 units at each side: 360
    // wide in an item of 400.
    lrt.SetOffsetMin({20, 0});
    lrt.SetOffsetMax({-20, 0});
    auto* text = label->AddComponent<Text>(_options[static_cast<std::size_t>(index)], itemFontSize);
    text->color = itemTextColor;
    text->alignment = HorizontalAlignment::Left;
}

}  // namespace Platform
