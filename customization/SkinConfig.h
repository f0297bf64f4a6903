#pragma once
#include <memory>

#include "foundation/ConfigBase.h"
#include "platform/Template.h"

namespace Customization {

// One character skin as authored: its id (its position in the skin list), its price, the
// interface figure the shop shows for it and the template of the runner wearing it. The
// customization controller works on copies (Clone), so the owned and selected flags never
// touch the authored asset.
class SkinConfig : public CoreConfigs::Configs::ConfigBase {
public:
    int _id = 0;
    int _price = 0;  // coins
    // Shared so that copies, and objects built from them, never outlive the factories.
    std::shared_ptr<const Platform::Template> _preview;    // an interface subtree
    std::shared_ptr<const Platform::Template> _character;  // the runner's scene object
    bool _selected = false;
    bool _purchased = false;

    int ID() const { return _id; }
    int Price() const { return _price; }
    bool Purchased() const { return _purchased; }
    bool Selected() const { return _selected; }
    const Platform::Template* Preview() const { return _preview.get(); }
    const Platform::Template* Character() const { return _character.get(); }

    void SetState(bool purchased, bool selected) {
        _purchased = purchased;
        _selected = selected;
    }

    // A run-time copy with the same authored values and flags.
    std::unique_ptr<SkinConfig> Clone() const;
};

}  // namespace Customization
