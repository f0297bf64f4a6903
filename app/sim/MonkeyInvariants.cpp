/*
 * Judges the running game after a command and returns the first broken rule as text, or an empty
 * string. Check drains the log, then the analytics events, then looks at spheres, input phases
 * and, on every eighth call, the pools. Level builds happen in the middle of a command, so a
 * handler subscribed to the controller inspects the new level at that moment and leaves its
 * verdict in a field for the next Check. The timed rules compare the present clock with start
 * times kept between checks, so a duration counts from the check that first saw the condition.
 */
#include "app/sim/MonkeyInvariants.h"

#include <cmath>
#include <set>
#include <variant>

#include "app/sim/PoolCensus.h"
#include "foundation/LevelDetail.h"
#include "gameplay/BombController.h"
#include "gameplay/GameController.h"
#include "gameplay/PlankSystem.h"
#include "gameplay/SphereController.h"
#include "gameplay/StickSlots.h"
#include "gameplay/StickTrigger.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "screens/UIController.h"
#include "windows/Window.h"
#include "windows/WindowManager.h"

namespace App {
using Controllers::GameController;
using Controllers::LevelPhase;
using Controllers::SphereController;
using Controllers::StickTrigger;

namespace {
constexpr float BelowGround = -1.5f;  // a sphere this far down has left every plank and ground
constexpr double FallSeconds = 3;     // the longest a sphere may be seen down there
constexpr double Margin = 1;          // seconds of slack over a timeline
constexpr int PoolEvery = 8;          // checks between two pool censuses

GameController& Game() { return *GameController::Instance(); }

// Gives -1 both when the key is absent and when its value is not an int; _lastStart begins at the
// same value.
int IntParam(const Platform::Analytics::Event& e, const char* key) {
    for (const auto& p : e.params)
        if (p.key == key)
            if (const int* v = std::get_if<int>(&p.value)) return *v;
    return -1;
}

std::string TextParam(const Platform::Analytics::Event& e, const char* key) {
    for (const auto& p : e.params)
        if (p.key == key)
            if (const auto* v = std::get_if<std::string>(&p.value)) return *v;
    return "";
}

bool NearZero(float degrees) {
    const float a = std::fmod(std::fabs(degrees), 360.0f);
    return a < 0.01f || a > 359.99f;
}

// What is wrong with a sphere fresh out of the pool, or "".
std::string UsedSphere(const SphereController& s, bool player) {
    if (s.Glued()) return "glued";
    if (s.Dragging()) return "still dragged";
    if (s.GlueReady()) return "ready to glue";
    // A sphere listed in the controller's Spheres() must be draggable and any other must not;
    // `player` tells which case applies.
    if (s.Dragable() != player) return player ? "not draggable" : "draggable";
    if (!s._defaultLocation) return "not at its default location";
    if (s._stick && (s._stick->Occupied() || !s._stick->CanBeOccupied())) return "its top stick is taken or blocked";
    return "";
}
}  // namespace

MonkeyInvariants::MonkeyInvariants() {
    // The baseline is taken once, here. Attach leaves it alone, so the count of levels gained runs
    // on across scene reloads.
    _fake0 = _fake = Game().FakeLevel();
    Attach();
}

MonkeyInvariants::~MonkeyInvariants() = default;

void MonkeyInvariants::Attach() {
    // A scene reload (a new language) brings a new controller that reads the saved progress.
    _game.Reset(&Game());
    _builtSubscription = _game->LevelBuilt.Connect([this] { OnLevelBuilt(); });
    // The times are keyed by sphere address. After a reload, a new sphere at a reused address
    // would otherwise inherit the time of an old one.
    _belowSince.clear();
}

void MonkeyInvariants::OnLevelBuilt() {
    ++_built;
    // The first bad build is the one kept: later builds are counted but no longer inspected.
    // Nothing clears the text, so it stays the verdict of later checks too.
    if (!_builtBroken.empty()) return;
    GameController& game = Game();
    const std::string level = "level " + std::to_string(game.FakeLevel() + 1) + " was built ";
    auto fail = [&](const std::string& what) { _builtBroken = level + what; };
    if (game.LoseActivated()) return fail("lost");
    Platform::Transform* plank = game.PlankTransform();
    if (!plank) return fail("without a plank");
    if (!NearZero(plank->LocalEulerAngles().z)) return fail("tilted by " + std::to_string(plank->LocalEulerAngles().z));
    // The plank's transform can be level while the body under it has dropped or turned, so the
    // body's own local height and angle are tested as well, with 0.001 of slack on the height.
    if (auto* system = plank->Owner().GetComponent<Controllers::PlankSystem>(); system && system->_body) {
        const Platform::Vec3 p = system->_body->LocalPosition();
        if (std::fabs(p.y) > 1e-3f || !NearZero(system->_body->LocalEulerAngles().z)) return fail("with a fallen plank");
    }
    // A slot without a stick passes; one that has a stick must be both free and open to a sphere.
    for (int slot = 0; slot < Controllers::StickSlots::Count; ++slot)
        if (const StickTrigger* s = game.StickOfSlot(slot); s && (s->Occupied() || !s->CanBeOccupied()))
            return fail("with stick " + std::to_string(slot) + " taken");
    std::set<const SphereController*> players(game.Spheres().begin(), game.Spheres().end());
    // Pieces of the previous level may still be on show while the new one is built. A piece found
    // in both lists would be serving two levels at once.
    std::set<const Pools::LevelDetail*> before(game.LastLevelDetails().begin(), game.LastLevelDetails().end());
    for (const Pools::LevelDetail* piece : game.LevelDetails()) {
        if (before.count(piece)) return fail("with a piece of the level before it");
        if (!piece->Owner().ActiveInHierarchy()) return fail("with an inactive piece");
        if (auto* sphere = piece->Owner().GetComponent<SphereController>()) {
            const std::string used = UsedSphere(*sphere, players.count(sphere) > 0);
            if (!used.empty()) return fail("with a sphere " + used);
        }
    }
    for (const Controllers::BombController* bomb : game.Bombs())
        if (!bomb->Live()) return fail("with a bomb that is not armed");
}

std::string MonkeyInvariants::Check(Platform::LogTail& log) {
    ++_checks;
    // Must come before the checks below, which read the current controller: the build subscription
    // and the sphere times still belong to the one before it.
    if (_game.Get() != GameController::Instance()) Attach();
    std::string broken;
    for (const auto& line : log) {
        if (line.level == Platform::Log::Level::Warning) ++_warnings;
        if (line.level == Platform::Log::Level::Info && line.text.rfind("Refused while ", 0) == 0) ++_refusals;
        // Only the first error is kept for the report, but the loop goes on so that warnings and
        // refusals after it are still counted.
        if (line.level == Platform::Log::Level::Error && broken.empty()) broken = "error line: " + line.text;
    }
    // Emptied before any return, so a line is judged and counted once.
    log.clear();
    if (!broken.empty()) return broken;
    if (!_builtBroken.empty()) return _builtBroken;
    if (broken = Events(); !broken.empty()) return broken;
    const double now = Platform::Time::Now();
    if (broken = Spheres(now); !broken.empty()) return broken;
    if (broken = Input(now); !broken.empty()) return broken;
    // The first census falls on the 8th check, the next on the 16th, so a pool fault can surface
    // up to seven commands after the one that caused it.
    if (_checks % PoolEvery == 0)
        if (broken = Pools(); !broken.empty()) return broken;
    return "";
}

std::string MonkeyInvariants::Events() {
    std::string broken;
    for (const auto& e : Platform::Analytics::SessionEvents()) {
        const int number = IntParam(e, "level_number");
        if (e.name == "start_level") {
            // A second start of the same level number in a row is counted as a restart.
            if (number == _lastStart) ++_restarts;
            _lastStart = number;
        } else if (e.name == "end_level") {
            if (number != _lastStart && broken.empty())
                broken = "\"end_level\" of level " + std::to_string(number) + " after \"start_level\" of level " +
                         std::to_string(_lastStart);
            // The flags arrive as the text "True", not as a bool. A skip is a success too: three
            // wins and one skip give four successes.
            if (TextParam(e, "success") == "True") {
                ++_successes;
                ++(TextParam(e, "skipped") == "True" ? _skips : _wins);
            }
        }
    }
    // Clears the list before either return below, so the next check does not count these events
    // again.
    Platform::Analytics::ResetSession();
    if (!broken.empty()) return broken;
    _fake = Game().FakeLevel();
    // Both sides are totals since construction. With a baseline of 5 and four successes the level
    // must now be 9; 8 or 10 is reported.
    if (_fake - _fake0 != _successes)
        return "the level number moved by " + std::to_string(_fake - _fake0) + " over " +
               std::to_string(_successes) + " successful \"end_level\"";
    return "";
}

std::string MonkeyInvariants::Spheres(double now) {
    GameController& game = Game();
    // Built afresh on each check: a sphere that has risen, been picked up or gone inactive is not
    // carried over, and its time starts again if it is seen below later.
    std::map<const SphereController*, double> below;
    for (const auto* list : {&game.LevelDetails(), &game.LastLevelDetails()})
        for (const Pools::LevelDetail* piece : *list) {
            auto* sphere = piece->Owner().GetComponent<SphereController>();
            if (!sphere || !piece->Owner().ActiveInHierarchy()) continue;
            // A sphere in the hand is where the player holds it: a press held low on the screen
            // holds it under the ground line, and it has fallen through nothing.
            if (sphere->GetTransform().Position().y >= BelowGround || sphere->Dragging()) continue;
            auto it = _belowSince.find(sphere);
            const double since = it == _belowSince.end() ? now : it->second;
            // A sphere first seen below at 10.0 s still passes at 13.0 s, as exactly three seconds
            // is allowed, and is reported at 13.1 s.
            if (now - since > FallSeconds)
                return "a sphere of mass " + std::to_string(sphere->_mass) + " has been below the ground for " +
                       std::to_string(now - since) + " s";
            below[sphere] = since;
        }
    _belowSince = std::move(below);
    return "";
}

std::string MonkeyInvariants::Input(double now) {
    GameController& game = Game();
    const LevelPhase phase = game.Phase();
    // Each timeline of an ending level has its length: a win waits for its tilt, a skip levels
    // the plank, the win sequence takes the camera to the next level.
    if (phase != _phaseSeen) {
        _phaseSeen = phase;
        _phaseSince = now;
    }
    // Stays negative for phases that have no time limit here, such as Playing and Lost.
    double longest = -1;
    if (phase == LevelPhase::Winning || phase == LevelPhase::Skipping) longest = 1 + Margin;
    if (phase == LevelPhase::Transition) longest = game._cameraTimer + 1.5 + Margin;
    // Building may be seen by one check, but finding it again once the clock has moved on is a
    // failure.
    if (phase == LevelPhase::Building) longest = 0;
    if (longest >= 0 && now - _phaseSince > longest)
        return std::string("input has not come back after ") + std::to_string(now - _phaseSince) + " s " +
               Controllers::LevelPhases::Name(phase);

    auto* ui = Controllers::UIController::Instance();
    const Platform::Button* restart = ui ? ui->_restartButton.Get() : nullptr;
    const Platform::Button* skip = ui ? ui->_skipLvlBtn.Get() : nullptr;
    if (phase == LevelPhase::Lost) {
        // A negative time means no loss is under way, so a loss is counted once however many
        // checks see it.
        if (_lostSince < 0) {
            _lostSince = now;
            ++_losses;
        }
        bool debriefing = false;
        if (Windows::WindowManager::HasInstance())
            for (Windows::Window* w : Windows::WindowManager::Instance()->OpenWindows())
                debriefing = debriefing || w->Owner().Name().find("Debriefing") != std::string::npos;
        // After 2.5 s either way out is enough: an open debriefing window or a restart button that
        // can be pressed. A null button counts as one that cannot.
        if (now - _lostSince > 1.5 + Margin && !debriefing && !(restart && restart->interactable))
            return "a lost level offers no restart";
    } else {
        _lostSince = -1;
    }

    if (phase == LevelPhase::Playing) {
        if (game.DebriefingIsOn()) return "a level in play refuses sphere input";
        const bool buttons = restart && skip && restart->interactable && skip->interactable;
        if (buttons) {
            _buttonsOffSince = -1;
        } else if (_buttonsOffSince < 0) {
            // Both buttons must be usable. When either is not, the clock starts here and a second
            // of grace follows, since they may come back a moment after play does.
            _buttonsOffSince = now;
        } else if (now - _buttonsOffSince > Margin) {
            return "a level in play has had no HUD buttons for " + std::to_string(now - _buttonsOffSince) + " s";
        }
    } else {
        // Time spent in other phases does not count, so the grace starts anew when play resumes.
        _buttonsOffSince = -1;
    }
    return "";
}

std::string MonkeyInvariants::Pools() {
    const nlohmann::ordered_json census = PoolCensus();
    int made = 0;
    for (const auto& [name, entry] : census.items()) {
        // The census holds the plain number "clones" beside the per-template objects; it is left
        // out here and compared with their sum below.
        if (!entry.is_object()) continue;
        made += entry["made"].get<int>();
        // The bound is already twice the largest level's need, hence the halving in the message: a
        // bound of 24 is reported as 12.
        if (entry["made"].get<int>() > entry["bound"].get<int>())
            return "the pool holds " + std::to_string(entry["made"].get<int>()) + " pieces of " + name +
                   ", over twice the largest level's " + std::to_string(entry["bound"].get<int>() / 2);
    }
    // Pieces the pools can account for must add up to those cloned: 40 clones against a sum of 38
    // means two were lost.
    if (made != census["clones"].get<int>())
        return std::to_string(census["clones"].get<int>() - made) + " pieces were lost from the pool";
    return "";
}

}  // namespace App
