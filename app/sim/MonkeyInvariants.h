#pragma once
#include <map>
#include <string>
#include <vector>

#include "gameplay/LevelPhase.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/Ref.h"

namespace Controllers {
class GameController;
class SphereController;
}

namespace App {

// What must hold after every command a player can give, whatever the order:
// - the level number rises by exactly one per successful "end_level", never otherwise;
// - every "end_level" names the level of the last "start_level";
// - no level is built lost, tilted, with a fallen plank, a used piece, a disarmed bomb or a piece
//   still serving the level before it;
// - no sphere stays below the ground longer than a fall;
// - input comes back within the longest timeline after every outcome (a lost level offers a
//   restart), and a level in play has its HUD buttons;
// - no pool holds more than twice the largest level's pieces, and none loses a piece;
// - no error line is logged.
class MonkeyInvariants {
public:
    MonkeyInvariants();
    ~MonkeyInvariants();
    MonkeyInvariants(const MonkeyInvariants&) = delete;
    MonkeyInvariants& operator=(const MonkeyInvariants&) = delete;

    // Checks after one command; `log` is the driver's journal since the last check (emptied
    // here, as is the session's analytics list). Empty when all holds, else what broke.
    std::string Check(Platform::LogTail& log);

    long Wins() const { return _wins; }
    long Losses() const { return _losses; }
    long Restarts() const { return _restarts; }
    long Skips() const { return _skips; }
    long LevelsBuilt() const { return _built; }
    long Warnings() const { return _warnings; }
    long Refusals() const { return _refusals; }
    int FakeLevel() const { return _fake; }

private:
    void Attach();
    void OnLevelBuilt();
    std::string Events();
    std::string Spheres(double now);
    std::string Input(double now);
    std::string Pools();

    Platform::Ref<Controllers::GameController> _game;
    Platform::Subscription _builtSubscription;
    std::string _builtBroken;  // what the last build got wrong, found while it ran
    int _fake0 = 0, _fake = 0;
    long _successes = 0;
    int _lastStart = -1;
    long _wins = 0, _losses = 0, _restarts = 0, _skips = 0, _built = 0, _warnings = 0, _refusals = 0;
    long _checks = 0;
    std::map<const Controllers::SphereController*, double> _belowSince;
    Controllers::LevelPhase _phaseSeen = Controllers::LevelPhase::Playing;
    double _phaseSince = 0, _lostSince = -1, _buttonsOffSince = -1;
};

}  // namespace App
