/*
 * Moves a graphic's object from the default layer to the interface layer, leaving other layers
 * alone.
 */
#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"
#include "platform/Layers.h"

namespace Platform {

void Graphic::Awake() {
    if (Owner().Layer() == Layers::Default) Owner().SetLayer(Layers::UI);
}

}  // namespace Platform
