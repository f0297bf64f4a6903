#pragma once
#include <string>

#include "platform/Component.h"

namespace Content {

// An interface label showing a localised text with its "{0}" filled in ("Version {0}"). Like
// the plain localised labels it is filled once, when it starts, in the language of the scene.
class FormattedLabel : public Platform::Component {
public:
    std::string _key;    // authored
    std::string _value;  // put in place of "{0}"

protected:
    void Start() override;
    unsigned UpdateNeeds() const override { return 0; }
};

}  // namespace Content
