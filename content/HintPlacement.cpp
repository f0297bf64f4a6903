#include "content/HintPlacement.h"

#include <algorithm>
#include <cmath>

#include "content/PlankGeometry.h"
#include "gameplay/GameController.h"
#include "gameplay/SphereController.h"
#include "gameplay/StickTrigger.h"
#include "monetization/CrossAdButton.h"
#include "monetization/CrossAdsManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;
using Controllers::GameController;

namespace Content {
namespace {
Vec2 ToUnits(Vec3 screen, Vec2 origin, float scale) {
    return {(screen.x - origin.x) / scale, (screen.y - origin.y) / scale};
}

float Bottom(const Rect& r) { return r.y + r.height; }
constexpr float PulseRoom = 0.1f;  // of a button's width: more than its pulse's growth on one side
}  // namespace

void HintPlacement::OnEnable() {
    // Told from the first show on: the level under way now, then each one built.
    if (_built.Active()) return;
    GameController* game = GameController::Instance();
    if (!game) return;  // a scene without the level flow: the hint stays as authored
    _built = game->LevelBuilt.Connect([this, from = Ref<GameController>(game)] { TakePieces(from.Get()); });
    TakePieces(game);
}

void HintPlacement::TakePieces(const GameController* game) {
    _pieces = {};
    if (!game) return;
    for (auto* stick : game->LeftTriggers()) _pieces.left.emplace_back(stick);
    for (auto* stick : game->RightTriggers()) _pieces.right.emplace_back(stick);
    for (auto* sphere : game->Spheres()) _pieces.spheres.emplace_back(sphere);
}

bool HintPlacement::Measure(Scene& s) const {
    Camera* cam = Camera::Main();
    Canvas* canvas = Canvas::Main();
    auto* self = Owner().GetComponent<RectTransform>();
    if (!cam || !canvas || !self || _pieces.spheres.empty() || _pieces.left.size() < 2 || _pieces.right.size() < 2)
        return false;
    // Pieces gone since (a level torn down before the next is built) place nothing.
    for (const auto* arm : {&_pieces.left, &_pieces.right})
        for (const auto& stick : *arm)
            if (!stick) return false;
    for (const auto& sphere : _pieces.spheres)
        if (!sphere) return false;
    s.scale = std::max(canvas->ScaleFactor(), 1e-3f);
    const Rect area = self->ScreenRect();
    s.origin = {area.x, area.y};
    s.width = area.width / s.scale;
    s.height = area.height / s.scale;
    auto units = [&](Vec3 world) { return ToUnits(cam->WorldToScreenPoint(world), s.origin, s.scale); };

    const float radius = PlankGeometry::SphereRadius;
    s.plankTop = 1e9f;
    s.plankBottom = -1e9f;
    for (const auto* arm : {&_pieces.left, &_pieces.right})
        for (const auto& stick : *arm) {
            const Vec3 glue = stick->GetTransform().TransformPoint(stick->_offset);
            s.plankTop = std::min(s.plankTop, units(glue + Vec3{0, radius, 0}).y);
            s.plankBottom = std::max(s.plankBottom, units(glue - Vec3{0, PlankGeometry::GlueHeight * 2, 0}).y);
        }
    // The arrows end on the middle pegs, where a sphere goes: at the foot of the seat a glued
    // sphere takes, just over the board.
    const auto arm = [&](const Controllers::StickTrigger* stick) {
        return units(stick->GetTransform().TransformPoint(stick->_offset) - Vec3{0, radius, 0});
    };
    s.leftArm = arm(_pieces.left[1].Get());
    s.rightArm = arm(_pieces.right[1].Get());

    s.rowTop = 1e9f;
    s.rowBottom = -1e9f;
    s.rowLeft = {1e9f, 0};
    s.rowRight = {-1e9f, 0};
    for (const auto& sphere : _pieces.spheres) {
        const Vec2 top = units(sphere->_startPos + Vec3{0, radius, 0});
        const Vec2 bottom = units(sphere->_startPos - Vec3{0, radius, 0});
        s.rowTop = std::min(s.rowTop, top.y);
        s.rowBottom = std::max(s.rowBottom, bottom.y);
        if (top.x < s.rowLeft.x) s.rowLeft = top;
        if (top.x > s.rowRight.x) s.rowRight = top;
    }

    s.topLimit = 0;
    if (const RectTransform* bar = _topBar.Get())
        s.topLimit = std::max(s.topLimit, (Bottom(bar->ScreenRect()) - s.origin.y) / s.scale);
    // What else may stand in the upper part: the bomb tip across it, the cross-promotion card
    // in its right column.
    s.tipAtFoot = false;
    for (const RectTransform* extra : {_bombTip.Get(), _stuckHint.Get()}) {
        if (!extra || !extra->Owner().ActiveInHierarchy()) continue;
        const Rect r = extra->ScreenRect();
        if ((r.y - s.origin.y) / s.scale > 0.5f * s.height) {
            s.tipAtFoot = true;  // the bomb tip between the bottom buttons
            continue;
        }
        s.topLimit = std::max(s.topLimit, (Bottom(r) - s.origin.y) / s.scale);
    }
    // The right column under the shop button: the coin counter, and the cross-promotion card
    // when one shows. The lines keep to its left.
    s.aside = {};
    auto addAside = [&s](const Rect& r) {
        const Rect units{(r.x - s.origin.x) / s.scale, (r.y - s.origin.y) / s.scale, r.width / s.scale, r.height / s.scale};
        if (s.aside.width <= 0) {
            s.aside = units;
            return;
        }
        const float x0 = std::min(s.aside.x, units.x), y0 = std::min(s.aside.y, units.y);
        const float x1 = std::max(s.aside.x + s.aside.width, units.x + units.width);
        const float y1 = std::max(s.aside.y + s.aside.height, units.y + units.height);
        s.aside = {x0, y0, x1 - x0, y1 - y0};
    };
    if (const RectTransform* coins = _coins.Get()) addAside(coins->ScreenRect());
    if (CrossAds::CrossAdsManager::HasInstance())
        if (const CrossAds::CrossAdButton* ad = CrossAds::CrossAdsManager::Instance()->CurrentButton())
            addAside(RectTransform::Of(ad->Owner()).ScreenRect());
    s.bottomLimit = s.height;
    for (const auto* rect : {_restart.Get(), _skip.Get()})
        if (rect) s.bottomLimit = std::min(s.bottomLimit, (rect->ScreenRect().y - s.origin.y) / s.scale);
    return true;
}

void HintPlacement::LateUpdate() {
    Scene scene;
    if (!Measure(scene)) return;
    PlaceLines(scene);
    // The left arrow as authored; the right one is its mirror image.
    const Vec2 left{_arrowHead.x - _arrowTail.x, _arrowHead.y - _arrowTail.y};
    if (RectTransform* frame = _leftArrow.Get())
        PlaceArrow(*frame, {scene.rowLeft.x, scene.rowTop}, scene.leftArm, left, scene);
    if (RectTransform* frame = _rightArrow.Get())
        PlaceArrow(*frame, {scene.rowRight.x, scene.rowTop}, scene.rightArm, {-left.x, left.y}, scene);
}

void HintPlacement::PlaceLines(const Scene& s) {
    RectTransform* balance = _balance.Get();
    RectTransform* drag = _drag.Get();
    // The balance line: above the plank with room for a sphere on a peg, under the top bar.
    // A screen with no room there (a landscape one) shows the drag line alone.
    float balanceTop = s.plankTop - _gap - _lineHeight;
    const bool balanceFits = balanceTop >= s.topLimit + _gap;
    balanceTop = std::max(balanceTop, s.topLimit + _gap);
    if (balance) {
        balance->anchoredPosition.y = balanceTop;
        balance->sizeDelta.x = ClearOfAside(s, balanceTop, std::min(980.0f, s.width - 2 * _gap));
        if (balance->Owner().ActiveSelf() != balanceFits) balance->Owner().SetActive(balanceFits);
    }
    if (!drag) return;
    // The drag line: under the row when it fits above the buttons; else between the buttons;
    // else above the balance line; else it is left out.
    const float under = s.rowBottom + _gap;
    float width = std::min(980.0f, s.width - 2 * _gap);
    float top = under;
    bool shown = true;
    if (under + _lineHeight > s.bottomLimit - _gap) {
        // Room between the buttons at their largest (the skip button pulses about its middle),
        // the same on every frame so the line never re-wraps.
        float between = 0;
        if (_skip && _restart) {
            const float skipLeft = (_skip->ScreenRect().Center().x - s.origin.x) / s.scale -
                                   (0.5f + PulseRoom) * _skip->Size().x;
            const float restartRight = (_restart->ScreenRect().Center().x - s.origin.x) / s.scale +
                                       (0.5f + PulseRoom) * _restart->Size().x;
            between = skipLeft - restartRight - 2 * _gap;
        }
        if (between >= 420 && under + _lineHeight <= s.height - _gap && !s.tipAtFoot) {
            width = between;
        } else if (balanceFits && balanceTop - _gap - _lineHeight >= s.topLimit + _gap) {
            top = balanceTop - _gap - _lineHeight;
        } else {
            shown = false;
        }
    }
    drag->anchoredPosition.y = top;
    drag->sizeDelta.x = ClearOfAside(s, top, width);
    if (drag->Owner().ActiveSelf() != shown) drag->Owner().SetActive(shown);
}

// A centred line `width` wide at `top` narrowed to keep clear of the card aside (if the card
// stands at its height).
float HintPlacement::ClearOfAside(const Scene& s, float top, float width) const {
    const Rect& r = s.aside;
    if (r.width <= 0 || top > r.y + r.height || top + _lineHeight < r.y) return width;
    const float centre = 0.5f * s.width;
    const float half = r.x >= centre ? r.x - _gap - centre : centre - (r.x + r.width) - _gap;
    return std::clamp(2 * half, 0.0f, width);
}

// The arrow keeps its authored shape (`authored`: tail to head), scaled to the height from the
// row to the arm; its frame is moved so the head lands under the arm.
void HintPlacement::PlaceArrow(RectTransform& frame, Vec2 tail, Vec2 head, Vec2 authored, const Scene& s) {
    // Scaled to span the height from the row's top to the arm: the tail then stands over the row.
    const float rise = tail.y - head.y;
    const float scale = std::clamp(rise / std::max(std::fabs(authored.y), 1.0f), 0.3f, 1.6f);
    frame.GetTransform().SetLocalScale(Vec3{scale, scale, 1});
    // The frame's centre is the arrow's middle; the head stands half the arrow's span from it.
    const Vec2 half{0.5f * authored.x, 0.5f * authored.y};
    Vec2 centre{head.x - half.x * scale, head.y - half.y * scale};
    centre.x = std::clamp(centre.x, 0.0f, s.width);
    centre.y = std::clamp(centre.y, 0.0f, s.height);
    frame.anchoredPosition = centre;
}

}  // namespace Content
