/*
 * Turns pointer movement into a scroll offset for the grid. Update follows a press from start to
 * release, and every change of offset, whether from a drag, the settling tween or a caller, goes
 * through SetOffset, which clamps it, moves the content, fades the rows and places the bar.
 * Positions count downwards from the view's top, so scrolling down gives the content a negative y.
 */
#include "customization/ShopScroll.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/CanvasSystem.h"

using namespace Platform;

namespace Customization {

void ShopScroll::SetContentHeight(float height) {
    _contentHeight = std::max(0.0f, height);
    // A settling tween still running would drag the new content towards a row of the old one.
    _settle.Kill();
    SetOffset(0);
}

float ShopScroll::MaxOffset() const {
    const float view = RectTransform::Of(Owner()).Size().y;
    return std::max(0.0f, _contentHeight - view);
}

void ShopScroll::SetOffset(float offset) {
    _offset = std::clamp(offset, 0.0f, MaxOffset());
    if (RectTransform* content = _content.Get()) content->anchoredPosition.y = -_offset;
    FadeRows();
    PlaceBar();
}

void ShopScroll::PlaceBar() {
    RectTransform* bar = _bar.Get();
    if (!bar) return;
    const float maxOffset = MaxOffset();
    if (Transform* track = bar->GetTransform().Parent()) track->Owner().SetActive(maxOffset > 0);
    if (maxOffset <= 0) return;
    const float view = RectTransform::Of(Owner()).Size().y;
    // The thumb takes the same share of the track as the view takes of the content. With a view of
    // 600 and content of 900 it is 400 long, and offset 150 of 300 puts it at 100.
    const float thumb = view * view / _contentHeight;
    bar->sizeDelta.y = thumb;
    bar->anchoredPosition.y = _offset / maxOffset * (view - thumb);
}

void ShopScroll::FadeRows() {
    RectTransform* content = _content.Get();
    if (!content) return;
    const float view = RectTransform::Of(Owner()).Size().y;
    for (Transform* child : content->GetTransform().Children()) {
        GameObject& item = child->Owner();
        const RectTransform& rect = RectTransform::Of(item);
        const float height = rect.Size().y;
        const float top = rect.anchoredPosition.y - _offset;
        // A 300-high row whose top is at -75 shows 225, a share of 0.75 and an alpha of about
        // 0.56. A row wholly outside gives a negative number, which the clamp turns into 0.
        const float shown = std::min(top + height, view) - std::max(top, 0.0f);
        const float share = height > 0 ? std::clamp(shown / height, 0.0f, 1.0f) : 1.0f;
        auto* group = item.GetComponent<CanvasGroup>();
        if (!group) group = item.AddComponent<CanvasGroup>();
        group->alpha = share * share;
        group->interactable = group->blocksRaycasts = share >= 0.5f;
    }
}

float ShopScroll::PixelsPerUnit() const {
    const RectTransform& view = RectTransform::Of(Owner());
    const float units = view.Size().y;
    // Update divides by this, so a view without height yields 1 instead of zero.
    return units > 0 ? view.ScreenRect().height / units : 1.0f;
}

bool ShopScroll::PressStartsHere(Vec2 screenPoint) const {
    if (!RectTransform::Of(Owner()).ScreenRect().Contains(screenPoint)) return false;
    // Only a press that reaches the grid: not one on a pop-up opened over the shop.
    std::vector<GameObject*> hits;
    CanvasSystem::Current().RaycastAll(screenPoint, hits);
    return !hits.empty() && hits.front()->GetTransform().IsChildOf(&GetTransform());
}

void ShopScroll::Update() {
    const Input& input = Engine::Current().GetInput();
    if (input.WentDown()) {
        _dragged = false;
        _tracking = MaxOffset() > 0 && PressStartsHere(input.Position());
        if (_tracking) {
            _settle.Kill();
            _pressY = input.Position().y;
            _pressOffset = _offset;
        }
    }
    if (_tracking && input.Held()) {
        const float moved = input.Position().y - _pressY;
        if (!_dragged && std::fabs(moved) >= DragThreshold) _dragged = true;
        // Measured from the press, not from the last frame, so clamping at an end adds no drift.
        // At a scale of 2, moving 60 pixels towards the top scrolls 30 units down.
        if (_dragged) SetOffset(_pressOffset - moved / PixelsPerUnit());
    }
    if (input.WentUp() || input.Cancelled()) {
        if (_dragged) Settle();
        _tracking = _dragged = false;
    }
}

void ShopScroll::Settle() {
    const float row = _rowHeight > 0 ? _rowHeight : 1.0f;
    // With rows of 300 and a maximum of 500, offset 400 settles at 300, while 460 rounds to 600
    // and stops at 500.
    const float target = std::clamp(std::round(_offset / row) * row, 0.0f, MaxOffset());
    Ref<ShopScroll> self(this);
    _settle = Tweens().Value(
        _offset, target,
        [self](float offset) {
            if (self) self->SetOffset(offset);
        },
        SettleSeconds, Ref<GameObject>(&Owner()));
}

void ShopScroll::OnDisable() {
    _tracking = _dragged = false;
    _settle.Kill();
}

}  // namespace Customization
