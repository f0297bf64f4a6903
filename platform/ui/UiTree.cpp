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

template <class T>
T* Live(const GameObject& o) {
    T* c = o.GetComponent<T>();
    return c && c->Enabled() ? c : nullptr;
}

// A canvas that draws at its own sort order inside another canvas's tree.
const Canvas* SortingOverride(const GameObject& o) {
    const Canvas* c = Live<Canvas>(o);
    return c && c->overrideSorting ? c : nullptr;
}

}  // namespace

void UiTree::Build(const std::vector<Canvas*>& canvases) {
    _layers.clear();
    _scratch.clear();
    _nodes.clear();
    for (Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled() || canvas->Owner().IsDestroying() || !canvas->IsRootCanvas()) continue;
        _layers.push_back({&canvas->Owner(), UiLayout::OfCanvas(*canvas), {}, canvas->sortOrder});
    }
    // Visiting may discover sorting overrides, which append layers of their own.
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        _layers[i].begin = _scratch.size();
        const Layer layer = _layers[i];
        _buttons.clear();
        Visit(*layer.root, layer.frame, layer.group, true);
        _layers[i].end = _scratch.size();
    }
    _order.resize(_layers.size());
    for (std::size_t i = 0; i < _order.size(); ++i) _order[i] = i;
    std::stable_sort(_order.begin(), _order.end(),
                     [this](std::size_t a, std::size_t b) { return _layers[a].sortOrder < _layers[b].sortOrder; });
    for (std::size_t i : _order)
        _nodes.insert(_nodes.end(), _scratch.begin() + static_cast<std::ptrdiff_t>(_layers[i].begin),
                      _scratch.begin() + static_cast<std::ptrdiff_t>(_layers[i].end));
}

void UiTree::Visit(GameObject& object, const UiFrame& frame, CanvasGroup::State group, bool layerRoot) {
    if (!layerRoot) {
        if (const Canvas* nested = SortingOverride(object)) {
            _layers.push_back({&object, frame, group, nested->sortOrder});
            return;
        }
    }
    if (auto* g = object.GetComponent<CanvasGroup>()) group.Add(*g);
    if (group.alpha <= 0) return;  // nothing in it can be seen or pressed

    const std::size_t pushedButtons = _buttons.size();
    if (Button* b = Live<Button>(object)) _buttons.push_back(b);

    UiNode node;
    node.object = &object;
    node.frame = frame;
    node.screen = frame.ScreenRect();
    node.group = group;
    node.image = Live<Image>(object);
    node.text = Live<Text>(object);
    node.tint = TintFor(node.image);
    node.raycastTarget = group.blocksRaycasts && ((node.image && node.image->raycastTarget) ||
                                                  (node.text && node.text->raycastTarget));
    _scratch.push_back(node);

    for (Transform* child : object.GetTransform().Children()) {
        GameObject& c = child->Owner();
        if (Visible(c)) Visit(c, UiLayout::Child(frame, c), group, false);
    }
    _buttons.resize(pushedButtons);
}

Button* UiTree::TintFor(const Image* image) const {
    if (!image) return nullptr;
    for (auto it = _buttons.rbegin(); it != _buttons.rend(); ++it)
        if ((*it)->TargetImage() == image) return *it;
    return nullptr;
}

}  // namespace Platform
