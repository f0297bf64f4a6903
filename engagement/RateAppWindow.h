#pragma once
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "windows/Window.h"

namespace Platform {
class GameObject;
class Text;
}  // namespace Platform

class RateStarItem;

// The rate-the-app dialogue. A star lights the stars up to it; four or five stars then send
// the player to the store page, fewer open a comment block whose button leads to the maker's
// page. "Later" postpones the prompt to another day, the second time for good.
class RateAppWindow : public Windows::Window {
public:
    static constexpr const char* StoreLinkPrefix = "market://details?id=";
    static constexpr float LaterFadeSeconds = 0.2f;
    static constexpr float CommentFadeSeconds = 0.5f;

    // Authored on the template.
    std::vector<Platform::Ref<RateStarItem>> _rateStarItems;  // one star first
    Platform::Ref<Platform::GameObject> _LaterBtnObj;         // with a canvas group
    Platform::Ref<Platform::GameObject> _commentBlock;        // hidden, with a canvas group at alpha 0
    Platform::Ref<Platform::Text> _caption;                   // thanks the player for a high rating
    std::string _packageIdentifier;                           // the store's id of this game
    std::string _commentLink;                                 // the maker's page

    // Run-time.
    int _starIndex = 0;
    std::string _storeLink;
    bool _rated = false;

    // The stars' controls; index 0 is one star. Only the first choice counts.
    void ChooseStar(int starIndex);
    // The comment block's button, and by itself after four or five stars.
    void Rate();
    void Later();

    void ShowStars();
    void ProcessResult();
    void ShowCommentBlock();
    void SendAnalyticsRateAppEvent(bool later, int starsCount);

protected:
    void Awake() override;
};
