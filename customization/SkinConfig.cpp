/*
 * Copies a skin field by field; a new field not added here would keep its default value in the
 * copy.
 */
#include "customization/SkinConfig.h"

namespace Customization {

std::unique_ptr<SkinConfig> SkinConfig::Clone() const {
    auto copy = std::make_unique<SkinConfig>();
    copy->_uid = _uid;
    copy->_id = _id;
    copy->_price = _price;
    copy->_preview = _preview;
    copy->_character = _character;
    copy->_selected = _selected;
    copy->_purchased = _purchased;
    return copy;
}

}  // namespace Customization
