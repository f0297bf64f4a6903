/*
 * Plays the game through the driver's text commands, as a player would with drags and button
 * presses, and writes a JSON summary. Run repeats PlayLevel, which gets a solution from the
 * solver, now and then skips, restarts or loses first, and then drags the spheres into place.
 * Command moves the game on, State reads it back as JSON, and WaitFor alternates the two until a
 * condition holds. The reason for giving up travels in _stuck, which also ends Run's loop. Account
 * turns the log and the driver's answers into counts and empties both, so whatever needs an answer
 * must read it before.
 */
#include "app/sim/Autoplay.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/common/Driver.h"
#include "app/sim/PoolCensus.h"
#include "content/GameContent.h"
#include "content/LevelSolverSettings.h"
#include "content/SphereKinds.h"
#include "content/StateDocument.h"
#include "foundation/LevelDetail.h"
#include "foundation/ObjectPool.h"
#include "gameplay/GameController.h"
#include "levels/PlankContact.h"
#include "platform/GameObject.h"
#include "platform/services/Analytics.h"

namespace App {
using Controllers::BalanceVerdict;
using Controllers::LevelSolution;
using Controllers::PlankContact;
using Controllers::SolveStatus;
using Controllers::Drag;
using Controllers::DragKind;

namespace {
using Json = nlohmann::ordered_json;

// Shares of levels played badly on purpose; the rest are won straight away.
constexpr double SkipShare = 0.05, RestartShare = 0.10, LoseShare = 0.10;
constexpr float Poll = 0.1f;  // game seconds between two looks at the state
// In degrees: how far the shown plank may be from the solver's angle and still count as arrived.
constexpr float AngleTolerance = 0.05f;
// Limits the texts kept for the summary, both log errors and reasons for missed levels; the
// counters beside them go on.
constexpr std::size_t ErrorsKept = 5;

// Compares two [x, y] points axis by axis; both differences must be below 0.05.
bool Near(const Json& point, const Json& other) {
    return std::fabs(point[0].get<double>() - other[0].get<double>()) < 0.05 &&
           std::fabs(point[1].get<double>() - other[1].get<double>()) < 0.05;
}

float PlankAngle(const Json& s) { return s["plank"]["angle"].get<float>(); }

// True when the player could act: buttons answer, no debriefing is on and no window is open. A
// state without "hud" counts as having working buttons, and one without "windows" as having none
// open.
bool Ready(const Json& s) {
    const bool interactable = s.contains("hud") ? s["hud"].value("buttonsInteractable", true) : true;
    return interactable && !s["debriefing"].get<bool>() && s.value("windows", Json::array()).empty();
}

// The pointer leads into the document passed in, so it is valid only as long as that document. It
// is null when no stick has the slot.
const Json* StickOfSlot(const Json& s, int slot) {
    for (const Json& stick : s["sticks"])
        if (stick["slot"].get<int>() == slot) return &stick;
    return nullptr;
}

// Spheres on the stack of a slot, counted from the plank up.
int StackHeight(const Json& s, int slot) {
    // "stick" is null for a sphere on no stick, so its type is tested before the number is read.
    int n = 0;
    for (const Json& sphere : s["spheres"])
        if (sphere["stick"].is_number() && sphere["stick"].get<int>() == slot) ++n;
    return n;
}

// The highest sphere on a slot's stack; a new sphere goes onto its top stick.
const Json* TopOfStack(const Json& s, int slot) {
    const Json* top = nullptr;
    for (const Json& sphere : s["spheres"]) {
        if (!sphere["stick"].is_number() || sphere["stick"].get<int>() != slot) continue;
        // The list of spheres need not follow the stack's order, so the highest world y decides.
        if (!top || sphere["world"][1].get<double>() > (*top)["world"][1].get<double>()) top = &sphere;
    }
    return top;
}

}  // namespace

// driverOut has to be the stream the driver answers into, because Run and Account search it for
// errors. The seed feeds the random choices in PlayLevel.
Autoplay::Autoplay(Driver& driver, std::ostringstream& driverOut, std::uint32_t seed)
    : _driver(driver),
      _driverOut(driverOut),
      _random(seed),
      _solver(Content::AuthoredSolverSettings(), Content::SphereMasses()) {}

// Plays until the given number of levels is won or skipped, or until one cannot be finished.
// Progress gets a line per level; the summary goes to out once, at the end, also when the run
// stops early.
bool Autoplay::Run(int levels, std::ostream& out, std::ostream& progress) {
    Command("frames 30");
    // The ad layer answers "ads available" when it is in; without it, skipping is left out.
    Command("ads available");
    // Read before Account, which empties the stream.
    _adsLayer = _driverOut.str().find("\"error\"") == std::string::npos;
    Account();
    // -1 means not measured; a run that ends before the checkpoint reports null.
    long residentAt100 = -1, heapAt100 = -1;
    while (_played < levels && _stuck.empty()) {
        CloseStrayWindows();
        const Json before = State();
        const Outcome outcome = PlayLevel();
        // Leaves before the counters, so an unfinished level is neither played, won nor skipped.
        if (outcome == Outcome::Stuck) break;
        ++_played;
        if (outcome == Outcome::Won) ++_wins;
        else ++_skips;
        Account();
        if (_played == MemoryCheckpoint) {
            residentAt100 = ResidentKb();
            heapAt100 = HeapKb();
        }
        const Json after = State();
        progress << "autoplay: " << _played << (outcome == Outcome::Won ? " won" : " skipped") << " level "
                 << before["level"]["id"].get<int>() << ", now level " << after["level"]["id"].get<int>()
                 << " shown " << after["level"]["fake"].get<int>() << "\n";
        progress.flush();
    }
    // When the loop was left early, the last level has not been accounted for yet; this picks up
    // its errors.
    Account();
    const Json s = State();
    // "skippedAfterMisses" counts every such level, while "misses" holds only the first few
    // reasons.
    Json summary{{"levels", _played},
                 {"wins", _wins},
                 {"skips", _skips},
                 {"restarts", _restarts},
                 {"losses", _losses},
                 {"unsolved", _unsolved},
                 {"missedDrags", _missedDrags},
                 {"skippedAfterMisses", _rescued},
                 {"misses", _rescues},
                 {"windowsClosed", _windowsClosed},
                 {"adsLayer", _adsLayer},
                 {"residentKb", {{"at100", residentAt100 < 0 ? Json(nullptr) : Json(residentAt100)},
                                 {"end", ResidentKb()}}},
                 {"heapKb", {{"at100", heapAt100 < 0 ? Json(nullptr) : Json(heapAt100)}, {"end", HeapKb()}}},
                 {"pools", PoolCensus()},
                 {"errors", _errors},
                 {"warnings", _warnings},
                 {"firstErrors", _firstErrors},
                 {"driverErrors", _driverErrors},
                 {"reached", s["level"]},
                 {"stuck", _stuck}};
    // The replace handler swaps invalid UTF-8, which log texts may contain, for a substitute
    // character; the default handler would throw. An indent of -1 keeps the summary on one line.
    out << summary.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
    out.flush();
    return _stuck.empty();
}

Autoplay::Outcome Autoplay::PlayLevel() {
    const Json s = State();
    const int fake = s["level"]["fake"].get<int>();
    auto* game = Controllers::GameController::Instance();
    const Configs::LevelData& level = game->_levels[static_cast<std::size_t>(s["level"]["id"].get<int>())]->Data();
    // A disbalance drawn anew at every build is solved as it was drawn this time.
    const LevelSolution drawn = level.randomDisbalance ? _solver.Solve(level) : LevelSolution{};
    // A reference, to avoid a copy: it leads to the local above or into the stored solutions, and
    // both last until the method returns.
    const LevelSolution& solution = level.randomDisbalance ? drawn : SolutionOf(s["level"]["id"].get<int>());
    // One roll decides the course: below 0.05 skip, below 0.15 restart, below 0.25 lose if there
    // are bombs, otherwise win directly. A roll of 0.12 plays some drags and restarts. Without the
    // ad layer a roll below 0.05 falls through to the restart.
    const double roll = std::uniform_real_distribution<double>(0, 1)(_random);
    if (_adsLayer && roll < SkipShare) return Skip() ? Outcome::Skipped : Outcome::Stuck;
    // Nothing to drag here: the level wins by itself, and only the change of level is awaited.
    if (solution.status == SolveStatus::WonAtStart) return WaitForNextLevel(fake) ? Outcome::Won : Outcome::Stuck;
    if (!solution.Solvable()) {
        ++_unsolved;
        if (_adsLayer) return Skip() ? Outcome::Skipped : Outcome::Stuck;
        _stuck = "level " + std::to_string(s["level"]["id"].get<int>()) + " has no solution: " + solution.problem;
        return Outcome::Stuck;
    }
    const std::size_t moves = solution.drags.size();
    // The draw below needs at least one drag, because 0 - 1 would wrap around. With four drags it
    // plays 0 to 3 of them, so the winning one is left out.
    if (roll < SkipShare + RestartShare) {
        // Halfway or less: a restart after the winning move would come too late.
        const std::size_t done = std::uniform_int_distribution<std::size_t>(0, moves - 1)(_random);
        if (!PlaySolution(solution, done) || !Restart("RestartButton")) return Outcome::Stuck;
    } else if (roll < SkipShare + RestartShare + LoseShare && level.hasBombs) {
        // False with an empty _stuck means that no losing pair was found; the level is then played
        // normally.
        if (!LoseOnPurpose(level, solution) && !_stuck.empty()) return Outcome::Stuck;
    }
    // Whatever came before, the level is back at its start here, so the solution is played from
    // its first drag.
    if (!PlaySolution(solution, moves)) {
        if (!_adsLayer) return Outcome::Stuck;
        // A person who cannot finish a level skips it; the summary keeps why.
        if (_rescues.size() < ErrorsKept) _rescues.push_back("shown " + std::to_string(fake) + ": " + _stuck);
        ++_rescued;
        // Has to be cleared, or Run's loop would end although the level can still be skipped.
        _stuck.clear();
        if (!Restart("RestartButton")) return Outcome::Stuck;
        return Skip() ? Outcome::Skipped : Outcome::Stuck;
    }
    return WaitForNextLevel(fake) ? Outcome::Won : Outcome::Stuck;
}

bool Autoplay::PlaySolution(const LevelSolution& solution, std::size_t count) {
    // Taken once, before the first drag: rowIndex counts in the row as it was at the start, and
    // RowSpheres would return a shorter list after each placement.
    const std::vector<int> row = RowSpheres();
    // Where each row sphere waits: a take-back drops its sphere there, away from every stick.
    const Json start = State();
    std::vector<Json> places;
    for (int index : row) places.push_back(start["spheres"][static_cast<std::size_t>(index)]["screen"]);
    for (std::size_t i = 0; i < count; ++i) {
        const Drag& move = solution.drags[i];
        if (!Place(move, row, places)) return false;
        // The winning move's tilt ends in the win sequence, which WaitForNextLevel follows.
        if (i + 1 < solution.drags.size() && !WaitForSettledPlank(move.verdict.angle)) return false;
    }
    return true;
}

// Carries out one drag and confirms it from the game's state, with two attempts. Attempt 0 drags
// in a straight line, attempt 1 takes a detour. "places" is read only for a take-back.
bool Autoplay::Place(const Drag& move, const std::vector<int>& row, const std::vector<Json>& places) {
    if (move.rowIndex < 0 || move.rowIndex >= static_cast<int>(row.size())) {
        _stuck = "the solution names sphere " + std::to_string(move.rowIndex) + " of a row of " +
                 std::to_string(row.size());
        return false;
    }
    const int index = row[static_cast<std::size_t>(move.rowIndex)];
    const bool back = move.kind == DragKind::TakeBack;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Read anew for each attempt, since a miss may have moved things. "sphere" and "target"
        // lead into this document or into places.
        const Json s = State();
        const Json& sphere = s["spheres"][static_cast<std::size_t>(index)];
        const Json* target = nullptr;
        if (back) {
            target = &places[static_cast<std::size_t>(move.rowIndex)];
        } else if (move.height == 0) {
            if (const Json* stick = StickOfSlot(s, move.slot)) target = &(*stick)["screen"];
        } else if (StackHeight(s, move.slot) == move.height) {
            if (const Json* top = TopOfStack(s, move.slot)) target = &(*top)["top"];
        }
        if (!target) {
            _stuck = "no place for a sphere on slot " + std::to_string(move.slot) + " at height " +
                     std::to_string(move.height);
            return false;
        }
        const Json from = sphere["screen"];
        if (attempt == 0) {
            Command("drag " + from[0].dump() + " " + from[1].dump() + " " + (*target)[0].dump() + " " +
                    (*target)[1].dump() + " 0.3");
        } else {
            // The straight path grazed a neighbouring stick; come up from straight below instead.
            const double x0 = from[0].get<double>(), y0 = from[1].get<double>();
            const double x1 = (*target)[0].get<double>(), y1 = (*target)[1].get<double>();
            Command("down " + from[0].dump() + " " + from[1].dump());
            Command("frames 1");
            constexpr int Steps = 12;
            // 27 steps. Steps 1 to 12 go to a point 150 below the target, 13 to 24 rise to it, and
            // the last three stay there before release. At step 18 m is 0.5, so y is 75 below the
            // target.
            for (int i = 1; i <= 2 * Steps + 3; ++i) {
                const double k = std::min(1.0, static_cast<double>(i) / Steps);
                const double m = std::clamp(static_cast<double>(i - Steps) / Steps, 0.0, 1.0);
                const double x = i <= Steps ? x0 + (x1 - x0) * k : x1;
                const double y = i <= Steps ? y0 + (y1 + 150 - y0) * k : y1 + 150 - 150 * m;
                Command("move " + std::to_string(x) + " " + std::to_string(y));
                Command("frames 1");
            }
            Command("up");
            Command("frames 1");
        }
        // A placement counts only when the sphere is glued to the wanted slot; landing on another
        // stick is a miss. A take-back is done when the sphere has no stick and is near its old
        // place.
        const bool done = WaitFor(3, [&](const Json& now) {
            const Json& moved = now["spheres"][static_cast<std::size_t>(index)];
            if (back) return moved["stick"].is_null() && Near(moved["screen"], *target);
            return moved["glued"].get<bool>() && moved["stick"].is_number() && moved["stick"].get<int>() == move.slot;
        });
        if (done) return true;
        ++_missedDrags;
        // A missed drop flies back to where it came from; let it land before trying again.
        WaitFor(3, [&](const Json& now) { return Near(now["spheres"][static_cast<std::size_t>(index)]["screen"], from); });
    }
    _stuck = "sphere " + std::to_string(index) + " would not go to slot " + std::to_string(move.slot);
    return false;
}

// Two placements: the first turns the plank clear of every bomb (and arms them), the second turns
// it into one. The loss opens the debriefing, whose restart button starts the level again.
bool Autoplay::LoseOnPurpose(const Configs::LevelData& level, const LevelSolution& solution) {
    // Tries ordered pairs of row spheres on pairs of free sticks, works out both tilts with the
    // solver and plays the first pair that fits. If none fits, it returns false without touching
    // the level or _stuck.
    const Json s = State();
    const std::vector<int> row = RowSpheres();
    const auto& settings = _solver.Settings();
    // Tests the whole turn between two angles, not only its end, because the plank can hit a bomb
    // on the way.
    auto touches = [&](float from, float to) {
        for (const auto& bomb : level.bombPositions)
            if (PlankContact::TouchesWhileTurning(settings.plank, from, to, bomb, settings.bombRadius)) return true;
        return false;
    };
    // The moment is length times mass: a mass of 2 on length 3 adds 6 to its side. The slot picks
    // the side, and abs drops any sign the length may carry.
    auto add = [&](int& left, int& right, const Json& stick, int mass) {
        const int moment = stick["length"].get<int>() * mass;
        (stick["slot"].get<int>() < 3 ? left : right) += std::abs(moment);
    };
    // Only active, empty sticks, so that both spheres go directly onto a stick. The pointers lead
    // into s, which has to stay alive through the search.
    std::vector<const Json*> free;
    for (const Json& stick : s["sticks"])
        if (stick["active"].get<bool>() && !stick["occupied"].get<bool>()) free.push_back(&stick);
    const float start = solution.start.angle;
    for (std::size_t a = 0; a < row.size(); ++a) {
        for (std::size_t b = 0; b < row.size(); ++b) {
            if (a == b) continue;
            for (const Json* first : free) {
                for (const Json* second : free) {
                    if (first == second) continue;
                    int left = solution.startLeft, right = solution.startRight;
                    add(left, right, *first, s["spheres"][static_cast<std::size_t>(row[a])]["mass"].get<int>());
                    const BalanceVerdict one = _solver.Tilt(left, right);
                    add(left, right, *second, s["spheres"][static_cast<std::size_t>(row[b])]["mass"].get<int>());
                    const BalanceVerdict two = _solver.Tilt(left, right);
                    // A pair fits when neither placement wins, the first turn misses the bombs and
                    // the second meets one. A win on the way would end the level instead of losing
                    // it.
                    if (one.win || two.win || touches(start, one.angle) || !touches(one.angle, two.angle)) continue;
                    Drag move;
                    move.rowIndex = static_cast<int>(a);
                    move.slot = (*first)["slot"].get<int>();
                    if (!Place(move, row, {}) || !WaitForSettledPlank(one.angle)) return false;
                    move.rowIndex = static_cast<int>(b);
                    move.slot = (*second)["slot"].get<int>();
                    // No wait for the plank here: the turn is meant to be cut short by the bomb,
                    // so the debriefing is awaited instead.
                    if (!Place(move, row, {})) return false;
                    auto debriefing = [](const Json& now) {
                        const Json windows = now.value("windows", Json::array());
                        return std::find(windows.begin(), windows.end(), "DebriefingWindow") != windows.end();
                    };
                    if (WaitFor(5, debriefing)) {
                        ++_losses;
                        Command("wait 1");  // the window pops in before its button answers
                        return Restart("DebriefingRestartButton");
                    }
                    // No debriefing came up, so this is not counted as a loss; a plain restart
                    // still brings the level back for the real attempt.
                    return Restart("RestartButton");
                }
            }
        }
    }
    return false;
}

// Starts the level again by the named button and returns once everything is at rest. Only
// "RestartButton" has a fallback, a direct call to RestartLevel; for another button a failure is
// final.
bool Autoplay::Restart(const char* button) {
    // A press while a window still pops in may go unanswered: press until the window is gone.
    bool pressed = false;
    for (int attempt = 0; attempt < 4 && !pressed; ++attempt) {
        if (!PressButton(button)) {
            Command("wait 0.5");
            continue;
        }
        // PressButton only tells that the press was sent. It counts as answered once the
        // debriefing is gone.
        pressed = WaitFor(1, [](const Json& now) { return !now["debriefing"].get<bool>(); });
    }
    if (!pressed) {
        if (std::string(button) != "RestartButton") {
            _stuck = std::string("no \"") + button + "\" to press";
            return false;
        }
        auto* game = Controllers::GameController::Instance();
        if (!game) {
            _stuck = "no level flow to restart";
            return false;
        }
        game->RestartLevel();
    }
    ++_restarts;
    // The spheres fly back to the row and the balance is checked a second after the restart.
    Command("wait 1.5");
    Json last = State();
    // At rest means that two looks in a row show the same spheres and the same angle while the
    // game is ready. "last" is replaced on each look, so neighbouring looks are compared, not the
    // first with the latest.
    const bool settled = WaitFor(5, [&](const Json& now) {
        const bool still = now["spheres"] == last["spheres"] && PlankAngle(now) == PlankAngle(last);
        last = now;
        return still && Ready(now);
    });
    if (!settled) _stuck = "the level did not settle after a restart";
    return settled;
}

bool Autoplay::Skip() {
    // Read before the press, because WaitForNextLevel needs the number of the level being left.
    const int fake = State()["level"]["fake"].get<int>();
    if (!PressButton("SkipButton")) return false;
    Command("ads watch");
    return WaitForNextLevel(fake);
}

// Solves the whole list on the first call and again only if the number of levels changes. Levels
// with a redrawn disbalance get an empty entry, which keeps positions equal to ids; PlayLevel
// solves those itself. A refill invalidates references returned earlier.
const LevelSolution& Autoplay::SolutionOf(int levelId) {
    auto* game = Controllers::GameController::Instance();
    if (_solutions.size() != game->_levels.size()) {
        _solutions.clear();
        for (const auto& level : game->_levels)
            _solutions.push_back(level->Data().randomDisbalance ? LevelSolution{} : _solver.Solve(level->Data()));
    }
    return _solutions[static_cast<std::size_t>(levelId)];
}

Autoplay::Json Autoplay::State() const { return Content::StateDocument(_driver.log); }

// The row is every draggable sphere that is neither glued nor on a stick. The numbers returned are
// positions in the state's "spheres".
std::vector<int> Autoplay::RowSpheres() const {
    std::vector<int> row;
    const Json s = State();
    for (const Json& sphere : s["spheres"])
        if (sphere["draggable"].get<bool>() && !sphere["glued"].get<bool>() && sphere["stick"].is_null())
            row.push_back(sphere["index"].get<int>());
    return row;
}

// Counts game time in frames, not real time: 3 seconds are 30 looks, Poll apart. The state is
// tested after each advance and not before, so at least one step of time passes even when the
// condition already holds.
bool Autoplay::WaitFor(float seconds, const std::function<bool(const Json&)>& done) {
    const int polls = static_cast<int>(std::ceil(seconds / Poll));
    const int frames = static_cast<int>(std::lround(Poll / Driver::FrameSeconds));
    for (int i = 0; i < polls; ++i) {
        Command("frames " + std::to_string(frames));
        if (done(State())) return true;
    }
    return false;
}

bool Autoplay::WaitForNextLevel(int fake) {
    auto advanced = [fake](const Json& s) { return s["level"]["fake"].get<int>() > fake; };
    // A window between levels can keep the game from being ready. So a round also ends when one is
    // open; it is closed and the wait starts over, three rounds of up to 8 game seconds each.
    for (int round = 0; round < 3; ++round) {
        if (WaitFor(8, [&](const Json& s) { return advanced(s) && (Ready(s) || !s["windows"].empty()); })) {
            if (Ready(State())) return true;
            CloseStrayWindows();
        }
    }
    const Json s = State();
    _stuck = "level shown " + std::to_string(fake) + " did not lead to the next one (shown " +
             std::to_string(s["level"]["fake"].get<int>()) + ", debriefing " + s["debriefing"].dump() + ")";
    return false;
}

bool Autoplay::WaitForSettledPlank(float angle) {
    if (WaitFor(4, [angle](const Json& s) { return std::fabs(PlankAngle(s) - angle) < AngleTolerance; })) return true;
    _stuck = "the plank did not reach " + std::to_string(angle) + " degrees";
    return false;
}

// Windows that open between levels (a prompt, an offer) are put off as a hurried player would:
// by their close, later or OK button.
void Autoplay::CloseStrayWindows() {
    // One window may follow another, so this repeats up to six times and stops as soon as none is
    // open.
    for (int i = 0; i < 6; ++i) {
        const Json s = State();
        if (s.value("windows", Json::array()).empty()) return;
        std::string choice;
        int rank = 0;
        for (const Json& button : s.value("buttons", Json::array())) {
            if (!button["interactable"].get<bool>()) continue;
            const std::string name = button["name"].get<std::string>();
            int r = 0;
            // A later word ranks higher: with "OkButton" and "CloseButton" on screen, the close
            // button has rank 3 against 1 and is pressed. Among equals the first one found stays.
            for (const char* word : {"Ok", "Later", "Close"}) {
                ++r;
                if (name.find(word) != std::string::npos && r > rank) {
                    rank = r;
                    choice = name;
                }
            }
        }
        if (!choice.empty() && PressButton(choice)) ++_windowsClosed;
        Command("wait 0.5");  // a window fades in before its buttons answer, and out after
    }
}

void Autoplay::Command(const std::string& line) { _driver.Execute(line); }

// True means the button was listed, answered to presses and the command was sent. It says nothing
// about the effect, which the caller has to check in the state.
bool Autoplay::PressButton(const std::string& name) {
    const Json s = State();
    for (const Json& button : s.value("buttons", Json::array())) {
        if (button["name"] != name || !button["interactable"].get<bool>()) continue;
        Command("button " + name);
        return true;
    }
    return false;
}

// Adds the warnings, errors and driver errors since the last call to the totals. Emptying the log
// and the stream keeps them from being counted twice and from growing through a long run, which
// would blur the memory figures.
void Autoplay::Account() {
    for (const auto& line : _driver.log) {
        if (line.level == Platform::Log::Level::Warning) ++_warnings;
        if (line.level != Platform::Log::Level::Error) continue;
        ++_errors;
        if (_firstErrors.size() < ErrorsKept) _firstErrors.push_back(line.text);
    }
    _driver.log.clear();
    Platform::Analytics::ResetSession();
    const std::string text = _driverOut.str();
    for (std::size_t at = text.find("\"error\""); at != std::string::npos; at = text.find("\"error\"", at + 1))
        ++_driverErrors;
    _driverOut.str("");
}

Autoplay::Json Autoplay::PoolCensus() const { return App::PoolCensus(); }

// Bytes in use in the allocator's arenas plus those in separately mapped blocks, in KB. Freed
// memory that the allocator still holds is not included.
long Autoplay::HeapKb() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
}

// The second number in statm is the resident size in pages: with pages of 4096 bytes, 250 pages
// give 1000 KB. If the file cannot be opened or read, the result is -1.
long Autoplay::ResidentKb() {
    long pages = 0, resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return -1;
    const bool read = std::fscanf(statm, "%ld %ld", &pages, &resident) == 2;
    std::fclose(statm);
    return read ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

}  // namespace App
