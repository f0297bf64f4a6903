/*
 * Translates a list of interface items, and the particles of canvas-space systems, into rectangle,
 * image and text draws on a Renderer. Draw walks the items in order, converts those with a visible
 * area and drops what would not show. Labels use font choices cached by Prepare, so Prepare has to
 * run before Draw. DrawScreenParticles needs neither of them and places its shapes around the
 * rectangle of each system's owner.
 */
#include "platform/render/InterfaceDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/render/ParticleLook.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiLayout.h"

namespace Platform::Render {

namespace {

// A control that cannot act loses most of its colour as well as its strength, so it reads
// as "off" rather than merely darker.
Color Faded(Color c) {
    // Pulls each channel 45% of the way to the colour's brightness and leaves alpha alone: pure
    // red has a grey of 0.2126 and becomes about (0.65, 0.10, 0.10).
    float grey = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    constexpr float k = 0.45f;
    return {c.r + (grey - c.r) * k, c.g + (grey - c.g) * k, c.b + (grey - c.b) * k, c.a};
}

TextAlign Align(HorizontalAlignment a) {
    switch (a) {
        case HorizontalAlignment::Left: return TextAlign::Left;
        case HorizontalAlignment::Right: return TextAlign::Right;
        default: return TextAlign::Center;
    }
}

TextVerticalAlign Align(VerticalAlignment a) {
    switch (a) {
        case VerticalAlignment::Top: return TextVerticalAlign::Top;
        case VerticalAlignment::Bottom: return TextVerticalAlign::Bottom;
        default: return TextVerticalAlign::Middle;
    }
}

RectDraw Disc(Vec2 centre, float radius, Color color) {
    RectDraw d;
    d.rect = {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
    d.color = color;
    d.cornerRadius = radius;
    return d;
}

}  // namespace

void InterfaceDrawer::Prepare(const Renderer& renderer) {
    _bold = renderer.Bold();
    _regularFace = renderer.FontFace("Regular");
}

void InterfaceDrawer::Draw(const std::vector<UiDrawItem>& items, Renderer& renderer) const {
    for (const UiDrawItem& item : items) {
        if (item.rect.width <= 0 || item.rect.height <= 0) continue;
        if (item.kind == UiDrawItem::Kind::Image)
            DrawImage(item, renderer);
        else
            DrawLabel(item, renderer);
    }
}

void InterfaceDrawer::DrawImage(const UiDrawItem& item, Renderer& renderer) const {
    Color color = item.disabled ? Faded(item.color) : item.color;
    Color outline = item.disabled ? Faded(item.outlineColor) : item.outlineColor;
    // A registered sprite replaces the shape altogether: corners and outline are ignored, and a
    // fully transparent one draws nothing. A name not registered falls through to the plain shape.
    if (!item.sprite.empty() && !_sprites.empty()) {
        auto found = _sprites.find(item.sprite);
        if (found != _sprites.end()) {
            if (color.a > 0) renderer.DrawImage({item.rect, found->second, Rect{0, 0, 1, 1}, color});
            return;
        }
    }
    if (color.a <= 0 && (outline.a <= 0 || item.outlineWidth <= 0)) return;
    // Half the shorter side is the largest radius that fits: in a 40 by 20 box a corner radius of
    // 16 becomes 10. For the same reason Circle in an oblong box gives a pill with round ends.
    const float half = 0.5f * std::min(item.rect.width, item.rect.height);
    RectDraw draw;
    draw.rect = item.rect;
    draw.color = color;
    switch (item.shape) {
        case ImageShape::Rectangle: draw.cornerRadius = 0; break;
        case ImageShape::RoundedRectangle: draw.cornerRadius = std::clamp(item.cornerRadius, 0.0f, half); break;
        case ImageShape::Circle: draw.cornerRadius = half; break;
    }
    if (item.outlineWidth > 0 && outline.a > 0) {
        draw.borderWidth = item.outlineWidth;
        draw.borderColor = outline;
    }
    renderer.DrawRect(draw);
}

void InterfaceDrawer::DrawLabel(const UiDrawItem& item, Renderer& renderer) const {
    if (item.text.empty() || item.fontSize <= 0 || item.color.a <= 0) return;
    TextDraw draw;
    draw.text = item.text;
    draw.rect = item.rect;
    draw.color = item.color;
    draw.style.fontSize = item.fontSize;
    // Bold is more than a face: weight and tracking come from the same look, while a regular label
    // keeps the draw's defaults.
    draw.style.face = item.bold ? _bold.face : _regularFace;
    if (item.bold) {
        draw.weight = _bold.weight;
        draw.style.tracking = _bold.tracking;
    }
    draw.style.align = Align(item.alignment);
    draw.style.verticalAlign = Align(item.verticalAlignment);
    draw.style.wrap = item.wrap;
    draw.style.wrapFontSize = item.wrapFontSize;
    // A longer translation shrinks a little rather than spilling out of its button.
    draw.style.shrinkToFit = true;
    // The floor is 60% of the asked size but at least 8: 30 may shrink to 18, while 12 stops at 8
    // instead of 7.2.
    draw.style.minFontSize = std::max(8.0f, item.fontSize * 0.6f);
    renderer.DrawText(draw);
}

void InterfaceDrawer::DrawScreenParticles(const std::vector<const ParticleSystem*>& systems,
                                          Renderer& renderer) const {
    for (const ParticleSystem* system : systems) {
        const UiFrame frame = UiLayout::Of(system->Owner());
        const Vec2 centre = frame.ScreenRect().Center();
        // The sign is dropped so that a mirrored canvas cannot give negative sizes; the x scale
        // serves both axes.
        const float scale = std::fabs(frame.space.scale.x);
        const auto shape = system->settings.shape;
        for (const auto& p : system->Particles()) {
            Color color = p.color;
            color.a *= ParticleLook::Alpha(p, system->settings.fade);
            if (color.a <= 0.002f) continue;
            // Particles count y upwards and the screen downwards, hence the minus.
            const Vec2 at{centre.x + p.position.x * scale, centre.y - p.position.y * scale};
            const float size = p.size * scale;
            if (shape == ParticleSystem::Shape::Square) {
                // A paper slip tumbling: its width swings with its turn.
                float w = size * std::max(0.25f, std::fabs(std::cos(p.rotation * Deg2Rad))), h = size * 0.62f;
                RectDraw slip;
                slip.rect = {at.x - 0.5f * w, at.y - 0.5f * h, w, h};
                slip.color = color;
                // Edge-on, a slip of size 10 is 2.5 wide and 6.2 high, so its corners take 1.25
                // rather than 1.5 to stay within half the width.
                slip.cornerRadius = std::min(1.5f, 0.5f * w);
                renderer.DrawRect(slip);
            } else if (shape == ParticleSystem::Shape::Smile) {
                const float radius = 0.5f * size;
                const float tilt = ParticleLook::SmileTilt(p.rotation) * Deg2Rad;
                const float c = std::cos(tilt), s = std::sin(tilt);
                // Smile's first part has to be the face itself, since only the first gets an inked
                // rim; the later ones are drawn over it.
                bool face = true;
                for (const auto& part : ParticleLook::Smile()) {
                    // Offsets are in units of the face's radius with y up: turned by the tilt
                    // here, then scaled and flipped for the screen below.
                    Vec2 o{c * part.offset.x - s * part.offset.y, s * part.offset.x + c * part.offset.y};
                    RectDraw d = Disc({at.x + o.x * radius, at.y - o.y * radius}, part.radius * radius,
                                      part.ink ? ParticleLook::Ink.WithAlpha(color.a) : color);
                    if (face) {
                        d.borderWidth = std::max(1.5f, 0.07f * radius);
                        d.borderColor = ParticleLook::Ink.WithAlpha(color.a * 0.8f);
                        face = false;
                    }
                    renderer.DrawRect(d);
                }
            } else {
                renderer.DrawRect(Disc(at, 0.5f * size, color));
            }
        }
    }
}

}  // namespace Platform::Render
