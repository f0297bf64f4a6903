#include "content/BombTip.h"

#include <algorithm>

#include "content/InterfaceLook.h"
#include "monetization/CrossAdButton.h"
#include "monetization/CrossAdsManager.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelConfig.h"
#include "platform/Fail.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Platform;
using namespace Content::InterfaceLook;
using Controllers::GameController;

namespace Content {

// Returns the level's index, or -1 when there is no game or no level has bombs; null levels and
// those without a bomb list are passed over.
int BombTip::FirstBombLevel() {
    GameController* game = GameController::Instance();
    if (!game) return -1;
    for (std::size_t i = 0; i < game->_levels.size(); ++i)
        if (auto bombs = game->_levels[i] ? game->_levels[i]->Bombs() : std::nullopt; bombs && !bombs->empty())
            return static_cast<int>(i);
    return -1;
}

void BombTip::Start() {
    GameController* game = GameController::Instance();
    FULCRUM_FAIL_IF_NULL(game, "The bomb tip has no level flow to follow");
    _game.Reset(game);
    _first = FirstBombLevel();  // the level list is fixed for the run
    // A level's number changes only while the flow is between phases, so each move shows the
    // tip's answer for the phase and level it leads to.
    _phase = game->PhaseChanged.Connect([this](Controllers::LevelPhase) { Show(); });
    Show();
}

void BombTip::Show() {
    GameObject* line = _line.Get();
    GameController* game = _game.Get();
    if (!line) return;
    const bool show = game && !game->DebriefingIsOn() && game->LevelId() == _first;
    if (line->ActiveSelf() != show) line->SetActive(show);
    if (show) Place(RectTransform::Of(*line));
}

void BombTip::LateUpdate() {
    if (GameObject* line = _line.Get(); line && line->ActiveSelf()) Place(RectTransform::Of(*line));
}

void BombTip::Place(RectTransform& card) const {
    const Transform* parent = card.GetTransform().Parent();
    if (!parent) return;
    const Vec2 area = RectTransform::Of(parent->Owner()).Size();
    const float width = area.x;
    // A landscape screen has no room above the plank: the tip goes between the bottom buttons.
    if (const RectTransform* restart = _restart.Get(); restart && area.x > area.y) {
        const RectTransform* skip = _skip.Get();
        const float buttonReach = Margin + restart->Size().x * (1 + PulseGrowth);
        const float room = area.x - 2 * buttonReach - 2 * _gap;
        if (room >= MinBetween) {
            const float w = std::min(room, _width);
            const float middle = skip ? 0.5f * (restart->anchoredPosition.y + skip->anchoredPosition.y)
                                      : restart->anchoredPosition.y;
            card.anchoredPosition = {0, area.y + middle - 0.5f * _height};  // the buttons hang from the bottom
            card.sizeDelta = {w, _height};
            return;
        }
    }
    // The cross-promotion card stands in the top-right column under the coin counter: the tip
    // keeps to the left of it.
    float right = width - Margin;
    if (CrossAds::CrossAdsManager::HasInstance())
        if (CrossAds::CrossAdButton* ad = CrossAds::CrossAdsManager::Instance()->CurrentButton()) {
            const RectTransform& r = RectTransform::Of(ad->Owner());
            right = std::min(right, width + r.anchoredPosition.x - r.Size().x - _gap);
        }
    const float left = Margin;
    // Under the stuck player's hint button while it shows.
    card.anchoredPosition.y = _top;
    if (const RectTransform* hint = _hintButton.Get(); hint && hint->Owner().ActiveInHierarchy())
        card.anchoredPosition.y = std::max(_top, hint->anchoredPosition.y + hint->sizeDelta.y + _gap);
    const float w = std::clamp(right - left, 200.0f, _width);
    card.anchoredPosition.x = 0.5f * (left + right) - 0.5f * width;
    card.sizeDelta.x = w;
    // Narrower, the line takes a third row.
    card.sizeDelta.y = w < 0.85f * _width ? _tallHeight : _height;
}

void BuildBombTip(Scene& s, Transform* area) {
    GameObject* object = s.CreateObject("BombTip", area);
    auto* tip = object->AddComponent<BombTip>();
    // Below the top bar (150 units) and the coin counter under it (86 units).
    GameObject* card = Node(s, area, "BombTipLine", {0.5f, 0}, {0.5f, 0}, {0, Margin + 150 + 20 + 86 + 24},
                            {tip->_width, tip->_height});
    Rounded(*card, Color::Rgb(0xFFF4E0, 0.92f), 30, Color::Rgb(0xC8553D), 4)->raycastTarget = false;
    GameObject* textObject = Fill(s, &card->GetTransform(), "Text", 14);
    Text* text = LocalizedLabel(s, *textObject, "bomb_tip", 40, Palette::Ink, true);
    text->raycastTarget = false;
    card->SetActive(false);
    tip->_line.Reset(card);
    tip->_top = RectTransform::Of(*card).anchoredPosition.y;
}

}  // namespace Content
