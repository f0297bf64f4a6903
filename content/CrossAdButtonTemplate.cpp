// The cross-promotion button: a small card with a caption, the promoted game's preview, its
// title and a "Play" pill. Its anchors put it in the top-right corner of its parent.
#include "content/PromoTemplates.h"
#include "content/InterfaceLook.h"
#include "monetization/CrossAdButton.h"
#include "monetization/CrossAdPreview.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Platform;
using namespace Content::InterfaceLook;

namespace Content {

// The template pairs a name with a function that builds the card in the scene it is given; the
// root object carries the same name. The root holds both the Button and the CrossAdButton, and the
// children are laid out by hand for a card of 240 by 330.
Template CrossAdButtonTemplate() {
    return {PromoTemplates::CrossAdButtonName, [](Scene& s) {
                GameObject* root = Node(s, nullptr, PromoTemplates::CrossAdButtonName, {1, 0}, {1, 0}, {0, 0},
                                        {240, 330});
                Rounded(*root, Palette::Paper, 36, Palette::Ink, 5);
                auto* button = root->AddComponent<Button>();
                auto* ad = root->AddComponent<CrossAds::CrossAdButton>();
                Transform* t = &root->GetTransform();

                // Positions count down from the card's top edge: the caption takes 10 to 68, the
                // preview 72 to 202 and the title 206 to 256. Making one taller means moving those
                // under it.
                GameObject* caption = Node(s, t, "Caption", {0.5f, 0}, {0.5f, 0}, {0, 10}, {224, 58});
                LocalizedLabel(s, *caption, "cross_promo_caption", 22, Palette::Ink, true);

                GameObject* preview = Node(s, t, "Preview", {0.5f, 0}, {0.5f, 0}, {0, 72}, {212, 130});
                // Not a raycast target, so the picture does not take the tap meant for the card's
                // own button.
                Rounded(*preview, Palette::Ink, 20, Palette::Ink, 0)->raycastTarget = false;
                ad->_videoPlayer.Reset(preview->AddComponent<CrossAds::CrossAdPreview>());

                GameObject* title = Node(s, t, "Title", {0.5f, 0}, {0.5f, 0}, {0, 206}, {228, 50});
                Text* label = Label(s, *title, "", 28, Palette::Ink, true);
                label->wrap = false;
                ad->_title.Reset(label);

                // Placed from the bottom edge: 12 above it and 56 high, the pill spans 262 to 318,
                // which leaves 6 under the title.
                GameObject* play = Node(s, t, "Play", {0.5f, 1}, {0.5f, 1}, {0, -12}, {176, 56});
                Rounded(*play, Palette::Teal, 28, Palette::TealDeep, 4)->raycastTarget = false;
                GameObject* playCaption = Fill(s, &play->GetTransform(), "Caption", 4);
                LocalizedLabel(s, *playCaption, "cross_promo_play", 30, Palette::Paper, true)->wrap = false;

                // The handler holds a Ref and tests it, so a click after the component is gone
                // does nothing.
                Ref<CrossAds::CrossAdButton> self(ad);
                button->OnClick.Subscribe([self] {
                    if (self) self->OnClick();
                });
                return root;
            }};
}

}  // namespace Content
