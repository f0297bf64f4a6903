/*
 * Fills a promotion button from a config and handles its single press. Init has to come first,
 * because OnClick searches the links it copied and the analytics event reads the title it wrote.
 */
#include "monetization/CrossAdButton.h"

#include "monetization/CrossAdConfig.h"
#include "monetization/CrossAdPreview.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/OpenUrl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace CrossAds {

void CrossAdButton::Init(const CrossAdConfig& ad) {
    _links = ad.Urls();
    if (_videoPlayer) _videoPlayer->SetClip(ad.VideoClip());
    if (_title) _title->text = ad.GameTitle();
}

void CrossAdButton::OnClick() {
    if (_clicked) return;
    _clicked = true;
    SendAnalyticsClickCrossAdEvent();
    // The first Android entry wins; with none, no page opens but the button is still removed.
    for (const Links& entry : _links) {
        if (entry.system != System::Android) continue;
        Platform::OpenUrl::Open(entry.link);
        break;
    }
    // Greys out the press for the 0.1 seconds the object still lives.
    if (auto* button = Owner().GetComponent<Platform::Button>()) button->interactable = false;
    Owner().GetScene().Destroy(&Owner(), DestroyDelay);
}

void CrossAdButton::SendAnalyticsClickCrossAdEvent() {
    Platform::Analytics::CustomEvent("crossAdClicked", {{"game", _title ? _title->text : std::string()}});
}

}  // namespace CrossAds
