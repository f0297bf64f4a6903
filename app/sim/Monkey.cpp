/*
 * Drives the game with random or scripted command lines and checks its invariants after each,
 * stopping at the first one broken. NextCommand picks a kind of command and a helper writes its
 * text from the live scene; Play records the line, runs it through the driver and checks; Run
 * repeats this and ends with one JSON summary. All draws come from one seeded generator, so
 * adding, removing or reordering a draw changes the rest of the run for a given seed. Commands are
 * plain text, which lets a broken run be handed back as a script.
 */
#include "app/sim/Monkey.h"

#include <istream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/common/Driver.h"
#include "content/LevelSolverSettings.h"
#include "content/SphereKinds.h"
#include "gameplay/GameController.h"
#include "gameplay/SphereController.h"
#include "gameplay/StickSlots.h"
#include "gameplay/StickTrigger.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/services/AdMediationSimulated.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSystem.h"

namespace App {
using Controllers::GameController;

namespace {
using Json = nlohmann::ordered_json;

// Fixed notation with one decimal, so 103.26 becomes "103.3" and no exponent can appear. The
// driver gets this rounded text, the same that is recorded, so a replay uses identical
// coordinates.
std::string Number(float v) {
    std::ostringstream s;
    s.precision(1);
    s << std::fixed << v;
    return s.str();
}

// Without a space find gives npos and the whole line is the verb: "up" stays "up", "tap 5.0 9.0"
// gives "tap".
std::string Verb(const std::string& line) { return line.substr(0, line.find(' ')); }

// Screen points worth aiming at: the spheres, the sticks they carry and the sticks in the plank's
// slots. Empty without a game or a camera, in which case Point falls back to a random place.
std::vector<Platform::Vec2> TargetPoints() {
    std::vector<Platform::Vec2> points;
    GameController* game = GameController::Instance();
    Platform::Camera* cam = Platform::Camera::Main();
    if (!game || !cam) return points;
    auto add = [&](Platform::Vec3 world) {
        const Platform::Vec3 s = cam->WorldToScreenPoint(world);
        points.push_back({s.x, s.y});
    };
    for (const Controllers::SphereController* sphere : game->Spheres()) {
        add(sphere->GetTransform().Position());
        if (sphere->_stick) add(sphere->_stick->GetTransform().TransformPoint(sphere->_stick->_offset));
    }
    for (int slot = 0; slot < Controllers::StickSlots::Count; ++slot)
        if (const Controllers::StickTrigger* s = game->StickOfSlot(slot))
            add(s->GetTransform().TransformPoint(s->_offset));
    return points;
}
}  // namespace

// The seed is read from _setup, not from the parameter, which has been moved from by then. Members
// are initialised in declaration order, so _setup must be declared before _random.
Monkey::Monkey(Driver& driver, std::ostringstream& driverOut, Setup setup)
    : _driver(driver),
      _driverOut(driverOut),
      _setup(std::move(setup)),
      _random(_setup.seed),
      _solver(Content::AuthoredSolverSettings(), Content::SphereMasses()) {}

// Gives the next drag of the level's solution, one per call, with its end points taken from where
// things are now. Other random commands run between the calls, so the solution may no longer fit;
// a step that can't be played becomes a harmless "frames 1" or a wait.
std::string Monkey::SolutionCommand() {
    GameController* game = GameController::Instance();
    Platform::Camera* cam = Platform::Camera::Main();
    if (!game || !cam || game->_levels.empty()) return "frames 1";
    const int id = game->LevelId();
    auto found = _solutions.find(id);
    // Solved on the first visit and kept by level id, so a restart or a return to the level costs
    // no second search.
    if (found == _solutions.end())
        found = _solutions.emplace(id, _solver.Solve(game->_levels[static_cast<std::size_t>(id)]->Data())).first;
    const Controllers::LevelSolution& solution = found->second;
    // A level with every sphere in its row starts the solution over (a new level, a restart).
    bool fresh = true;
    // One sphere off its row place or glued is enough to make this false. After a missed first
    // drag the spheres are all back in the row, so that drag is tried again.
    for (const Controllers::SphereController* sphere : game->Spheres())
        fresh = fresh && sphere->_defaultLocation && !sphere->Glued();
    if (fresh || id != _solutionLevel) _step = 0;
    _solutionLevel = id;
    if (_step >= solution.drags.size()) return "wait 0.5";
    // The step advances before the checks below, so a drag that turns out unplayable is passed
    // over and not retried forever.
    const Controllers::Drag& move = solution.drags[_step++];
    if (move.rowIndex < 0 || move.rowIndex >= static_cast<int>(game->Spheres().size())) return "frames 1";
    const Controllers::SphereController* sphere = game->Spheres()[static_cast<std::size_t>(move.rowIndex)];
    const Platform::Vec3 from = cam->WorldToScreenPoint(sphere->GetTransform().Position());
    if (move.kind == Controllers::DragKind::TakeBack) {
        // Let go over the sphere's row place, away from every stick: it flies back there.
        const Platform::Vec3 to = cam->WorldToScreenPoint(sphere->_startPos);
        return "drag " + Number(from.x) + " " + Number(from.y) + " " + Number(to.x) + " " + Number(to.y) + " 0.3";
    }
    // The target: the plank's stick, or the top stick of the highest sphere standing on it.
    const Controllers::StickTrigger* target = game->StickOfSlot(move.slot);
    // Climbs a stack: if the slot's stick holds a sphere with a stick of its own, that stick is
    // the next candidate, and so on until one is free or the sphere on it carries none.
    for (bool climbed = true; target && climbed;) {
        climbed = false;
        if (const Controllers::SphereController* on = target->Occupant(); on && target->Occupied() && on->_stick) {
            target = on->_stick;
            climbed = true;
        }
    }
    if (!target) return "frames 1";
    const Platform::Vec3 to = cam->WorldToScreenPoint(target->GetTransform().TransformPoint(target->_offset));
    return "drag " + Number(from.x) + " " + Number(from.y) + " " + Number(to.x) + " " + Number(to.y) + " 0.3";
}

// For a width of 1080 the range is -21.6 to 1101.6.
float Monkey::Coordinate(bool x) {
    // A little past the edges too: a careless finger leaves the screen.
    const float size = static_cast<float>(x ? _setup.width : _setup.height);
    return std::uniform_real_distribution<float>(-0.02f * size, 1.02f * size)(_random);
}

// Aimed points get a normal scatter of 12 pixels on each axis, so most land close to the target
// and a few miss it.
void Monkey::Point(float& x, float& y, bool target) {
    if (target) {
        const std::vector<Platform::Vec2> points = TargetPoints();
        if (!points.empty()) {
            const Platform::Vec2 p = points[std::uniform_int_distribution<std::size_t>(0, points.size() - 1)(_random)];
            std::normal_distribution<float> jitter(0, 12);
            x = p.x + jitter(_random);
            y = p.y + jitter(_random);
            return;
        }
    }
    x = Coordinate(true);
    y = Coordinate(false);
}

// Of 100 commands about 45 are drags, 15 taps, 15 presses, 15 moves and 10 releases. A press may
// stay down over whatever commands follow until a release comes. The first point is drawn even for
// "up", which ignores it.
std::string Monkey::PointerCommand() {
    std::uniform_real_distribution<float> unit(0, 1);
    float x1, y1, x2, y2;
    const float kind = unit(_random);
    Point(x1, y1, unit(_random) < 0.8f);
    if (kind < 0.45f) {
        Point(x2, y2, unit(_random) < 0.8f);
        // Printed with six decimals and cut to four characters: 0.437218 becomes "0.43".
        const float seconds = std::uniform_real_distribution<float>(0.02f, 0.8f)(_random);
        return "drag " + Number(x1) + " " + Number(y1) + " " + Number(x2) + " " + Number(y2) + " " +
               std::to_string(seconds).substr(0, 4);
    }
    if (kind < 0.6f) return "tap " + Number(x1) + " " + Number(y1);
    if (kind < 0.75f) return "down " + Number(x1) + " " + Number(y1);
    if (kind < 0.9f) return "move " + Number(x1) + " " + Number(y1);
    return "up";
}

std::string Monkey::ButtonCommand() {
    std::vector<Platform::UiButtonInfo> buttons;
    Platform::CanvasSystem::Current().CollectButtons(buttons);
    if (buttons.empty()) return "frames 1";
    const auto& b = buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(_random)];
    return "button " + b.button->Owner().Name();
}

// One roll serves both tests. With a video showing, a roll of 0.8 or more falls through to the
// later bands, which makes about 63% watch, 32% close and 5% capped. Without one, watch and close
// still come up now and then, with nothing to act on.
std::string Monkey::AdsCommand() {
    Platform::AdMediationSimulated* ads = Platform::AdMediationSimulated::Current();
    std::uniform_real_distribution<float> unit(0, 1);
    const float roll = unit(_random);
    if (ads && ads->IsVideoShowing() && roll < 0.8f) return roll < 0.55f ? "ads watch" : "ads close";
    if (roll < 0.6f) return "ads available";
    if (roll < 0.75f) return "ads unavailable";
    if (roll < 0.85f) return "ads capped";
    return roll < 0.93f ? "ads watch" : "ads close";
}

std::string Monkey::ClockCommand() {
    // Mostly on into the next hours and days, now and then back a little.
    const std::int64_t seconds = std::uniform_int_distribution<std::int64_t>(-6 * 3600, 3 * 24 * 3600)(_random);
    // Counted from the game's present clock, so the jumps add up over a run. The range is 6 hours
    // back to 72 on, so about one in thirteen goes back.
    return "clock " + Platform::Clock::Now().AddSeconds(seconds).ToIso();
}

// The bands out of 100: solution 20, pointer 35, button 15, ads 6, wait 14, frames 8, clock 2. The
// solution's share is what gets levels won, so that later ones are reached.
std::string Monkey::NextCommand() {
    const int roll = std::uniform_int_distribution<int>(0, 99)(_random);
    if (roll < 20) return SolutionCommand();
    if (roll < 55) return PointerCommand();
    if (roll < 70) return ButtonCommand();
    if (roll < 76) return AdsCommand();
    if (roll < 90) {
        // Short waits mostly: a timeline's end is where a careless press hurts.
        const float s = std::exponential_distribution<float>(1.5f)(_random);
        // The mean wait is two thirds of a second. The cap of 8 keeps one digit before the point,
        // so four characters leave two decimals.
        return "wait " + std::to_string(std::min(s, 8.0f)).substr(0, 4);
    }
    if (roll < 98) return "frames " + std::to_string(std::uniform_int_distribution<int>(1, 12)(_random));
    return ClockCommand();
}

// The line is recorded before it runs, so the command that breaks an invariant is in the replay
// too. An error answer from the driver is counted but doesn't end the run; only a broken invariant
// does.
bool Monkey::Play(const std::string& line, std::string& broken) {
    _played.push_back(line);
    ++_counts[Verb(line)];
    _driver.Execute(line);
    const std::string answers = _driverOut.str();
    for (std::size_t at = answers.find("\"error\""); at != std::string::npos; at = answers.find("\"error\"", at + 1))
        ++_driverErrors;
    // Emptied after counting, or the next command would count the same errors again.
    _driverOut.str("");
    broken = _invariants.Check(_driver.log);
    return broken.empty();
}

// The script's lines come first, then `count` random commands; a null script or a count of 0
// leaves that part out. The summary is written whether or not the run held.
bool Monkey::Run(std::istream* script, long count, std::ostream& out) {
    std::string broken;
    std::string line;
    broken = _invariants.Check(_driver.log);  // the first level, built before any command
    bool ok = broken.empty();
    std::vector<std::string> words;
    while (ok && script && std::getline(*script, line))
        if (SplitCommand(line, words)) ok = Play(line, broken);
    for (long i = 0; ok && i < count; ++i) ok = Play(NextCommand(), broken);
    Summary(out, broken);
    return ok;
}

void Monkey::Summary(std::ostream& out, const std::string& broken) const {
    Json counts = Json::object();
    for (const auto& [verb, n] : _counts) counts[verb] = n;
    long total = 0;
    for (const auto& [verb, n] : _counts) total += n;
    Json summary{{"commands", total},
                 {"seed", _setup.seed},
                 {"byVerb", counts},
                 {"levelsBuilt", _invariants.LevelsBuilt()},
                 {"wins", _invariants.Wins()},
                 {"skips", _invariants.Skips()},
                 {"losses", _invariants.Losses()},
                 {"restarts", _invariants.Restarts()},
                 {"refused", _invariants.Refusals()},
                 {"warnings", _invariants.Warnings()},
                 {"driverErrors", _driverErrors},
                 {"level", _invariants.FakeLevel() + 1},
                 {"gameSeconds", Platform::Time::Now()},
                 {"broken", broken.empty() ? Json(nullptr) : Json(broken)}};
    if (!broken.empty()) {
        // The commands that led there, as a script: fulcrum-sim --seed S --now T --screen WxH
        // --monkey 0 --script FILE plays them again with the same checks.
        Json script = Json::array();
        // Starts with # so that the line is skipped as a comment when the array is saved as a
        // script.
        script.push_back("# fulcrum-sim --seed " + std::to_string(_setup.seed) + " --now " + _setup.now +
                         " --screen " + std::to_string(_setup.width) + "x" + std::to_string(_setup.height) +
                         " --monkey 0 --script THIS_FILE");
        for (const std::string& l : _played) script.push_back(l);
        summary["replay"] = std::move(script);
    }
    // Indent -1 keeps the summary on one line, and the replace handler swaps invalid UTF-8 for a
    // substitute character where dump would otherwise throw and lose the report.
    out << summary.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
    out.flush();
}

}  // namespace App
