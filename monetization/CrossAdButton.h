#pragma once
#include <vector>

#include "monetization/Links.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Platform {
class Text;
}

namespace CrossAds {

class CrossAdConfig;
class CrossAdPreview;

// The button promoting one of the maker's games: a preview, the title, and a press that
// reports the click and opens the game's Android store page.
class CrossAdButton : public Platform::Component {
public:
    static constexpr float DestroyDelay = 0.1f;  // the press shows before the button goes

    // Authored on the template.
    Platform::Ref<CrossAdPreview> _videoPlayer;
    Platform::Ref<Platform::Text> _title;

    // The shown game's links.
    std::vector<Links> _links;

    // Fills the button from a promoted game's config.
    void Init(const CrossAdConfig& ad);
    // Bound to the button's press. Only the first press acts: the button is on its way out.
    void OnClick();
    // "crossAdClicked" with the title as shown.
    void SendAnalyticsClickCrossAdEvent();

    bool Clicked() const { return _clicked; }

protected:
    unsigned UpdateNeeds() const override { return 0; }

private:
    bool _clicked = false;
};

}  // namespace CrossAds
