#include "content/BombTip.h"

#include "content/InterfaceLook.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelConfig.h"
#include "platform/Fail.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Platform;
using namespace Content::InterfaceLook;
using Controllers::GameController;

namespace Content {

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
}

void BuildBombTip(Scene& s, Transform* area) {
    GameObject* object = s.CreateObject("BombTip", area);
    auto* tip = object->AddComponent<BombTip>();
    // Below the top bar (150 units) and the coin counter under it (86 units).
    GameObject* card = Node(s, area, "BombTipLine", {0.5f, 0}, {0.5f, 0}, {0, Margin + 150 + 20 + 86 + 24}, {900, 130});
    Rounded(*card, Color::Rgb(0xFFF4E0, 0.92f), 30, Color::Rgb(0xC8553D), 4)->raycastTarget = false;
    GameObject* textObject = Fill(s, &card->GetTransform(), "Text", 14);
    Text* text = LocalizedLabel(s, *textObject, "bomb_tip", 40, Palette::Ink, true);
    text->raycastTarget = false;
    card->SetActive(false);
    tip->_line.Reset(card);
}

}  // namespace Content
