/*
 * Rebuilds the flat node list from scratch on each Build. Root canvases become layers first; each
 * layer is then walked depth first into _scratch, and a canvas that overrides sorting is queued as
 * a further layer instead of being walked in place. Once all layers have their ranges, the ranges
 * are copied to _nodes by sort order. During a walk, _buttons holds the buttons from the layer's
 * root down to the current object, which is how an image finds the button that tints it.
 */
#include "platform/ui/UiTree.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

bool Visible(const GameObject& o) { return o.ActiveInHierarchy() && !o.IsDestroying(); }

// The live interface parts of an object, found in one pass (the first of each kind counts).
struct Parts {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;
};

template <class T>
void Keep(T*& slot, UiComponent* c) {
    if (!slot) slot = static_cast<T*>(c);
}

// Disabled parts are skipped before Keep sees them, so an enabled component can stand in for a
// disabled one of the same kind ahead of it. The static_cast in Keep relies on UiKind matching the
// real class.
Parts PartsOf(const GameObject& o) {
    Parts parts;
    for (const auto& component : o.Components()) {
        auto* c = dynamic_cast<UiComponent*>(component.get());
        if (!c || !c->IsActiveAndEnabled()) continue;
        switch (c->UiKind()) {
            case UiComponent::Kind::Canvas: Keep(parts.canvas, c); break;
            case UiComponent::Kind::Group: Keep(parts.group, c); break;
            case UiComponent::Kind::Image: Keep(parts.image, c); break;
            case UiComponent::Kind::Text: Keep(parts.text, c); break;
            case UiComponent::Kind::Button: Keep(parts.button, c); break;
            case UiComponent::Kind::Rect: break;  // read by the layout
        }
    }
    return parts;
}

}  // namespace

void UiTree::Build(const std::vector<Canvas*>& canvases) {
    _layers.clear();
    _scratch.clear();
    _nodes.clear();
    for (Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled() || canvas->Owner().IsDestroying() || !canvas->IsRootCanvas()) continue;
        const Transform* above = canvas->GetTransform().Parent();
        // A root canvas can still sit below plain objects that carry canvas groups, so their
        // combined state is what the walk starts from.
        const CanvasGroup::State group = above ? CanvasGroup::Compose(above->Owner()) : CanvasGroup::State{};
        _layers.push_back({&canvas->Owner(), UiLayout::OfCanvas(*canvas), group, canvas->sortOrder});
    }
    // Visiting may discover sorting overrides, which append layers of their own.
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        _layers[i].begin = _scratch.size();
        // A copy, because Visit may append to _layers and move its elements while the root and
        // frame are still in use. For the same reason the end is written through the index
        // afterwards.
        const Layer layer = _layers[i];
        _buttons.clear();
        Visit(*layer.root, layer.frame, layer.group, true);
        _layers[i].end = _scratch.size();
    }
    _order.resize(_layers.size());
    for (std::size_t i = 0; i < _order.size(); ++i) _order[i] = i;
    // Stable, so layers with equal sort order keep their discovery order: orders 5, 0, 5 are drawn
    // as layers 1, 0, 2.
    std::stable_sort(_order.begin(), _order.end(),
                     [this](std::size_t a, std::size_t b) { return _layers[a].sortOrder < _layers[b].sortOrder; });
    for (std::size_t i : _order)
        _nodes.insert(_nodes.end(), _scratch.begin() + static_cast<std::ptrdiff_t>(_layers[i].begin),
                      _scratch.begin() + static_cast<std::ptrdiff_t>(_layers[i].end));
}

void UiTree::Visit(GameObject& object, const UiFrame& frame, CanvasGroup::State group, bool layerRoot) {
    const Parts parts = PartsOf(object);
    // The layer gets the frame and group state reached so far; the object's own group is added
    // when it is visited as a root. The layerRoot flag keeps it from being queued again then.
    if (!layerRoot && parts.canvas && parts.canvas->overrideSorting) {
        _layers.push_back({&object, frame, group, parts.canvas->sortOrder});
        return;
    }
    if (parts.group) group.Add(*parts.group);
    // Returning here drops the whole subtree, including canvases below that would have become
    // layers of their own.
    if (group.alpha <= 0) return;  // nothing in it can be seen or pressed

    const std::size_t pushedButtons = _buttons.size();
    UiNode node;
    node.object = &object;
    node.frame = frame;
    node.screen = frame.ScreenRect();
    node.group = group;
    node.image = parts.image;
    node.text = parts.text;
    if (Button* b = parts.button) {
        node.button = b;
        node.buttonInteractable = b->interactable && group.interactable;
        const Image* target = b->targetGraphic.Get();
        // Pushed before the tint lookup, so a button can tint the image on its own object. Without
        // a target graphic it falls back to that image.
        _buttons.push_back({b, target ? target : parts.image, node.buttonInteractable});
    }
    if (const Tinter* t = TintFor(node.image)) {
        node.tint = t->button;
        node.tintInteractable = t->interactable;
    }
    node.raycastTarget = group.blocksRaycasts && ((node.image && node.image->raycastTarget) ||
                                                  (node.text && node.text->raycastTarget));
    _scratch.push_back(node);

    for (Transform* child : object.GetTransform().Children()) {
        GameObject& c = child->Owner();
        if (Visible(c)) Visit(c, UiLayout::Child(frame, c), group, false);
    }
    // Siblings must not see this object's button, so the path is cut back to its length on entry.
    _buttons.resize(pushedButtons);
}

// Searches from the innermost button outwards, so when two buttons on the path name the same
// image, the nearer one tints it.
const UiTree::Tinter* UiTree::TintFor(const Image* image) const {
    if (!image) return nullptr;
    for (auto it = _buttons.rbegin(); it != _buttons.rend(); ++it)
        if (it->target == image) return &*it;
    return nullptr;
}

}  // namespace Platform
