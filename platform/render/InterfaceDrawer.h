#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/render/DrawData.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiDrawItem.h"

namespace Platform {
class ParticleSystem;
}

namespace Platform::Render {

class Renderer;

// Turns the interface's drawing list into the renderer's flat draws: rectangles, rounded
// rectangles and circles with their outlines, sprites, and labels with their size, weight and
// alignment, in the list's order. Canvas-space particle bursts (confetti, smiles) go over it.
class InterfaceDrawer {
public:
    void SetSprite(const std::string& name, TextureId texture) { _sprites[name] = texture; }

    void Prepare(const Renderer& renderer);
    void Draw(const std::vector<UiDrawItem>& items, Renderer& renderer) const;
    // Particles of canvas-space systems: positions are canvas units from the system's
    // rectangle centre, y up, scaled like the rest of its canvas.
    void DrawScreenParticles(const std::vector<const ParticleSystem*>& systems, Renderer& renderer) const;

private:
    void DrawImage(const UiDrawItem& item, Renderer& renderer) const;
    void DrawLabel(const UiDrawItem& item, Renderer& renderer) const;

    std::map<std::string, TextureId, std::less<>> _sprites;  // looked up by view, with no copy
    int _regularFace = 0;
    Renderer::BoldLook _bold;
};

}  // namespace Platform::Render
