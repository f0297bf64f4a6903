#pragma once
#include "gameplay/LevelPhase.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Controllers {
class GameController;
}

namespace Content {

// Tells a screen reader what a sighted player sees happen in the level flow, in the player's
// language: the number of a level as it begins (again, after a restart), its win and its
// loss; and keeps the reader's language that of the texts. The level flow and the language
// choice tell it their news (it reads nothing every frame), and it changes nothing of the game.
class Announcer : public Platform::Component {
public:
    static constexpr const char* WonKey = "a11y_level_won";
    static constexpr const char* LostKey = "a11y_level_lost";

    // The BCP 47 tag of a language of the game ("en", "zh-Hans").
    static const char* LanguageTag(int languageIndex);

protected:
    void Start() override;
    void OnDestroy() override;
    unsigned UpdateNeeds() const override { return 0; }

private:
    void Told(Controllers::LevelPhase phase);
    static void FollowLanguage();

    Controllers::LevelPhase _phase = Controllers::LevelPhase::Building;
    Platform::Ref<Controllers::GameController> _game;
    Platform::Subscription _phases;
    int _languageListener = 0;
};

}  // namespace Content
