/*
 * Delivers presses to buttons and lists what the canvases draw. Each query goes through Nodes(),
 * which hands the enabled canvases to the tree and returns its nodes in drawing order; hit tests
 * walk them backwards, so the topmost wins. PointerPhase remembers the pressed button in _pressed
 * from one frame to the next and sets the two flags that give the button its pressed look. Node
 * pointers belong to the shared tree, so use them before the next query and do not keep them.
 */
#include "platform/ui/CanvasSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace Platform {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Radii and outlines need a single factor, so the smaller axis is taken: at scale (2, 0.5) a
// radius of 10 becomes 5. The absolute value keeps lengths positive on a mirrored node.
float PixelScale(const UiNode& node) {
    return std::min(std::fabs(node.frame.space.scale.x), std::fabs(node.frame.space.scale.y));
}

UiDrawItem ImageItem(const UiNode& node) {
    const Image& image = *node.image;
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Image;
    item.object = node.object;
    item.rect = node.screen;
    item.color = image.color;
    if (node.tint) {
        item.color = Multiply(item.color, node.tint->TintWhen(node.tintInteractable));
        item.pressed = node.tint->IsPressed();
        item.disabled = !node.tintInteractable;
    }
    // Group fading comes on top of the tint: a white image on a disabled button with the default
    // colours has alpha 0.5, and in a group at 0.5 it ends at 0.25.
    item.color.a *= node.group.alpha;
    item.shape = image.shape;
    item.cornerRadius = image.cornerRadius * PixelScale(node);
    item.outlineColor = image.outlineColor;
    item.outlineColor.a *= node.group.alpha;
    item.outlineWidth = image.outlineWidth * PixelScale(node);
    item.sprite = image.sprite;
    return item;
}

UiDrawItem TextItem(const UiNode& node) {
    const Text& text = *node.text;
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.object = node.object;
    item.rect = node.screen;
    item.color = text.color;
    item.color.a *= node.group.alpha;
    item.text = text.text;
    item.fontSize = text.fontSize * std::fabs(node.frame.space.scale.y);
    item.alignment = text.alignment;
    item.verticalAlignment = text.verticalAlignment;
    item.bold = text.bold;
    item.wrap = text.wrap;
    item.wrapFontSize = text.wrapSize * std::fabs(node.frame.space.scale.y);
    return item;
}

}  // namespace

CanvasSystem& CanvasSystem::Current() { return Engine::Current().System<CanvasSystem>(); }

void CanvasSystem::Register(Canvas& canvas) {
    // A canvas that is already listed keeps its place, since the order of this list decides
    // between equal sort orders.
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) _canvases.push_back(&canvas);
}

void CanvasSystem::Unregister(Canvas& canvas) { std::erase(_canvases, &canvas); }

const std::vector<UiNode>& CanvasSystem::Nodes() const {
    _tree.Build(_canvases);
    return _tree.Nodes();
}

const UiNode* CanvasSystem::TopmostAt(Vec2 p) const {
    const auto& nodes = Nodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->raycastTarget && it->screen.Contains(p)) return &*it;
    return nullptr;
}

Button* CanvasSystem::HandlerOf(const UiNode* node) {
    if (!node) return nullptr;
    // Inactive buttons are passed over, but an active one that is not interactable still ends the
    // walk, so a press on it never reaches a button further up the hierarchy.
    for (const Transform* t = &node->object->GetTransform(); t; t = t->Parent())
        if (Button* b = t->Owner().GetComponent<Button>(); b && b->IsActiveAndEnabled()) return b;
    return nullptr;
}

void CanvasSystem::PointerPhase() {
    Input& input = Engine::Current().GetInput();
    const Vec2 p = input.Position();
    if (input.WentUp()) {
        Button* b = _pressed.Get();
        // Let go before Click() runs, so a listener that asks for PressedButton() gets null.
        _pressed.Reset();
        if (b) {
            // Read before the flags are cleared. Button::OnDisable drops _held, so a button
            // disabled in mid-press does not click, even if it was enabled again before the
            // release.
            const bool held = b->_held;
            b->_held = b->_pointerInside = false;
            // A cancelled touch and a release elsewhere end the press without a click.
            if (held && !input.Cancelled() && HandlerOf(TopmostAt(p)) == b) b->Click();
        }
    } else if (Button* b = _pressed.Get(); b && input.Held()) {
        // Sliding off the button removes the pressed look and sliding back restores it, while the
        // press itself stays alive.
        b->_pointerInside = b->_held && HandlerOf(TopmostAt(p)) == b;
    }
    // Not an else branch: a release and a new press in the same frame are both handled, the
    // release first.
    if (!input.WentDown()) return;
    const UiNode* top = TopmostAt(p);
    if (!top) return;
    // Taken before a handler is looked for, so a plain panel or a locked button also keeps the
    // press from the objects behind it.
    input.ConsumePress();
    Button* b = HandlerOf(top);
    // An earlier press that never saw its release would otherwise leave its button looking held.
    if (Button* old = _pressed.Get()) old->_held = old->_pointerInside = false;
    _pressed.Reset();
    if (!b || !b->IsInteractable()) return;
    _pressed.Reset(b);
    b->_held = b->_pointerInside = true;
}

bool CanvasSystem::IsPointerOverUi() const {
    if (!Engine::Exists()) return false;
    return IsPointOverUi(Engine::Current().GetInput().Position());
}

bool CanvasSystem::IsPointOverUi(Vec2 p) const { return TopmostAt(p) != nullptr; }

void CanvasSystem::RaycastAll(Vec2 p, std::vector<GameObject*>& hits) const {
    hits.clear();
    const auto& nodes = Nodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->raycastTarget && it->screen.Contains(p)) hits.push_back(it->object);
}

void CanvasSystem::CollectDrawables(std::vector<UiDrawItem>& out) const {
    out.clear();
    const auto& nodes = Nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].image) out.push_back(ImageItem(nodes[i]));
        if (nodes[i].text) out.push_back(TextItem(nodes[i]));
        if (nodes[i].image || nodes[i].text) out.back().order = i;
        // A node with both an image and a text has just added two items, the text last, so the
        // image is the second from the end. Both carry the node's index as their order.
        if (nodes[i].image && nodes[i].text) out[out.size() - 2].order = i;
    }
}

std::size_t CanvasSystem::DrawingOrder(const GameObject& object) const {
    const auto& nodes = Nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].object == &object) return i;
    return std::numeric_limits<std::size_t>::max();
}

void CanvasSystem::CollectButtons(std::vector<UiButtonInfo>& out) const {
    out.clear();
    for (const UiNode& node : Nodes())
        if (node.button) out.push_back({node.button, node.screen, node.buttonInteractable});
}

Button* CanvasSystem::FindButton(std::string_view name) const {
    const auto& nodes = Nodes();
    // The topmost of equally named buttons is the one a player would see.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->button && it->object->Name() == name) return it->button;
    return nullptr;
}

}  // namespace Platform
