#pragma once
#include <cstddef>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiLayout.h"

namespace Platform {

class Button;
class Canvas;
class GameObject;
class Image;
class Text;

// One visible interface object, placed and with its canvas groups composed.
struct UiNode {
    GameObject* object = nullptr;
    UiFrame frame;
    Rect screen;  // frame.ScreenRect()
    CanvasGroup::State group;
    Image* image = nullptr;    // active and enabled, or null
    Text* text = nullptr;      // active and enabled, or null
    Button* button = nullptr;  // active and enabled, or null
    Button* tint = nullptr;    // the button whose target image this node's image is
    bool buttonInteractable = false;
    bool tintInteractable = false;
    bool raycastTarget = false;  // takes presses: a target graphic, not let through by a group
};

// Flattens every visible interface tree into drawing order: canvases (and sorting overrides)
// by ascending sort order, and inside each a parent before its children and earlier siblings
// before later ones. The last node under a point is therefore the topmost.
class UiTree {
public:
    void Build(const std::vector<Canvas*>& canvases);
    const std::vector<UiNode>& Nodes() const { return _nodes; }

private:
    struct Layer {
        GameObject* root;
        UiFrame frame;
        CanvasGroup::State group;  // composed above the layer's root
        int sortOrder;
        std::size_t begin = 0, end = 0;
    };
    struct Tinter {
        Button* button;
        const Image* target;
        bool interactable;
    };
    void Visit(GameObject& object, const UiFrame& frame, CanvasGroup::State group, bool layerRoot);
    const Tinter* TintFor(const Image* image) const;

    std::vector<Layer> _layers;
    std::vector<std::size_t> _order;
    std::vector<UiNode> _scratch;  // layers in discovery order
    std::vector<UiNode> _nodes;    // drawing order
    std::vector<Tinter> _buttons;  // buttons on the path being visited
};

}  // namespace Platform
