#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Tween.h"

namespace Platform {
class RectTransform;
}

namespace Customization {

// Drags the shop's grid up and down when it is taller than its view, and settles on whole
// rows when the pointer lets go. The interface draws no clipping, so a row standing partly
// outside the view fades by the share of it that is outside, and a row wholly outside is
// neither drawn nor pressed. Sits on the view, whose (transparent) image catches the press.
class ShopScroll : public Platform::Component {
public:
    // Authored.
    Platform::Ref<Platform::RectTransform> _content;  // anchored at the view's top; moves by its y
    // A thumb anchored at its track's top: shows how much of the grid is in view and where.
    // The track (its parent) shows only while there is something to drag to.
    Platform::Ref<Platform::RectTransform> _bar;
    float _rowHeight = 300;

    static constexpr float DragThreshold = 24;  // screen pixels before a press becomes a drag
    static constexpr float SettleSeconds = 0.2f;

    // Height of the grid's rows in canvas units; scrolls back to the top.
    void SetContentHeight(float height);
    float ContentHeight() const { return _contentHeight; }
    float Offset() const { return _offset; }  // canvas units scrolled down from the top
    float MaxOffset() const;
    void SetOffset(float offset);  // clamped to [0, MaxOffset]
    // The press in progress has moved the grid: its release must not count as a click.
    bool Dragged() const { return _dragged; }

protected:
    void Update() override;
    void OnDisable() override;
    unsigned UpdateNeeds() const override { return NeedsUpdate; }

private:
    bool PressStartsHere(Platform::Vec2 screenPoint) const;
    float PixelsPerUnit() const;
    void Settle();
    void FadeRows();
    void PlaceBar();

    float _contentHeight = 0;
    float _offset = 0;
    bool _tracking = false, _dragged = false;
    float _pressY = 0, _pressOffset = 0;
    Platform::Tween _settle;
};

}  // namespace Customization
