#pragma once
#include "gameplay/LevelPhase.h"
#include "platform/Component.h"

namespace Content {

// Tells a screen reader what a sighted player sees happen in the level flow, in the player's
// language: the number of a level as it begins (again, after a restart), its win and its
// loss; and keeps the reader's language that of the texts. It watches the game controller and
// changes nothing of the game.
class Announcer : public Platform::Component {
public:
    static constexpr const char* WonKey = "a11y_level_won";
    static constexpr const char* LostKey = "a11y_level_lost";

    // The BCP 47 tag of a language of the game ("en", "zh-Hans").
    static const char* LanguageTag(int languageIndex);

protected:
    void Update() override;
    unsigned UpdateNeeds() const override { return NeedsUpdate; }

private:
    Controllers::LevelPhase _phase = Controllers::LevelPhase::Building;
};

}  // namespace Content
