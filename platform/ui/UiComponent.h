#pragma once
#include "platform/Component.h"

namespace Platform {

// Base of the interface's own components, so the interface can sort out an object's parts in
// one pass over its components instead of one search per kind.
class UiComponent : public Component {
public:
    enum class Kind { Rect, Canvas, Group, Image, Text, Button };
    virtual Kind UiKind() const = 0;

protected:
    UiComponent() = default;
    unsigned UpdateNeeds() const override { return 0; }
};

}  // namespace Platform
