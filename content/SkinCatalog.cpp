/*
 * Keeps the table of the runner's skins and turns each entry into a config that can be found by
 * its uid. RegisterSkins walks the table in order and makes both the runner template and the shop
 * figure from the same look, so their colours cannot drift apart. The library is given plain
 * pointers while the returned vector owns the configs, so dropping the vector early leaves the
 * library pointing at freed objects.
 */
#include "content/SkinCatalog.h"

#include <memory>

#include "content/InterfaceLook.h"
#include "customization/SkinConfig.h"
#include "foundation/ConfigLibrary.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"

using namespace Platform;
using namespace Content::InterfaceLook;

namespace Content {
namespace {

// Fills RunnerLook by position, so the order here must follow the order of its fields; swapping
// two colour fields there would compile and mix up the colours.
RunnerLook Look(int body, int skin, int legs, bool cap) {
    return {Color::Rgb(body), Color::Rgb(skin), Color::Rgb(legs), cap};
}

// A shape of the figure that lets presses through to the skin's button.
Image* Shape(Scene& s, Transform* parent, const char* name, Vec2 position, Vec2 size, Color color, ImageShape shape,
             float radius = 0) {
    GameObject* part = Node(s, parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* image = part->AddComponent<Image>(color);
    image->shape = shape;
    image->cornerRadius = radius;
    image->outlineColor = Color::Rgb(0x1B2A33, 0.55f);
    image->outlineWidth = 3;
    image->raycastTarget = false;
    return image;
}

}  // namespace

const std::vector<SkinLook>& SkinLooks() {
    // The position in this list becomes the skin's numeric id, so a row inserted in the middle
    // shifts the ids after it, while the uids stay as they are.
    static const std::vector<SkinLook> looks = {
        {"skin_classic", RunnerLook{}, 0},
        {"skin_lime", Look(0x7CB518, 0xF2C7A5, 0x3D405B, true), 20},
        {"skin_ocean", Look(0x1982C4, 0xE0AC8A, 0x1B263B, false), 40},
        {"skin_sunny", Look(0xFFC43D, 0xC68B59, 0x6A4C93, true), 70},
        {"skin_berry", Look(0x9B5DE5, 0xF2C7A5, 0xD9418C, false), 100},
        {"skin_mint", Look(0x2EC4B6, 0x8D5524, 0xF77F00, true), 140},
        {"skin_night", Look(0x2B2D42, 0xF2C7A5, 0x8D99AE, true), 200},
        {"skin_candy", Look(0xFF70A6, 0xFFD6A5, 0x3A86FF, false), 300},
    };
    return looks;
}

std::vector<std::unique_ptr<Customization::SkinConfig>> RegisterSkins(CoreConfigs::Configs::ConfigLibrary& library) {
    std::vector<std::unique_ptr<Customization::SkinConfig>> skins;
    const auto& looks = SkinLooks();
    for (std::size_t i = 0; i < looks.size(); ++i) {
        auto skin = std::make_unique<Customization::SkinConfig>();
        skin->_uid = looks[i].uid;
        skin->_id = static_cast<int>(i);
        skin->_price = looks[i].price;
        skin->_character = std::make_shared<const Template>(RunnerTemplate(looks[i].look));
        skin->_preview = std::make_shared<const Template>(SkinPreviewTemplate(looks[i].look));
        // The pointer is taken before the move below. Moving a unique_ptr leaves the config at its
        // address, so the pointer stays good even when the vector grows.
        library.AddConfig(skin->Uid(), skin.get());
        skins.push_back(std::move(skin));
    }
    return skins;
}

Template SkinPreviewTemplate(RunnerLook look) {
    // The look is captured by value because the builder runs after this function has returned.
    return {"SkinPreview", [look](Scene& s) {
                GameObject* root = Fill(s, nullptr, "SkinPreview");
                Transform* t = &root->GetTransform();
                // Drawn back to front: legs and arms behind the body, the cap over the head.
                Shape(s, t, "LegL", {-22, 62}, {30, 92}, look.legs, ImageShape::RoundedRectangle, 14);
                Shape(s, t, "LegR", {22, 62}, {30, 92}, look.legs, ImageShape::RoundedRectangle, 14);
                Shape(s, t, "ArmL", {-58, -10}, {22, 84}, look.skin, ImageShape::RoundedRectangle, 11);
                Shape(s, t, "ArmR", {58, -10}, {22, 84}, look.skin, ImageShape::RoundedRectangle, 11);
                Shape(s, t, "Body", {0, -8}, {92, 106}, look.body, ImageShape::RoundedRectangle, 36);
                Shape(s, t, "Head", {0, -92}, {74, 76}, look.skin, ImageShape::Circle);
                if (look.cap) Shape(s, t, "Cap", {0, -124}, {80, 28}, look.body, ImageShape::RoundedRectangle, 12);
                return root;
            }};
}

}  // namespace Content
