#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/LevelSolver.h"

namespace App {

class Driver;

// A bot that plays level after level as a person would: it reads the state document, solves the
// level in play with the level tool's solver and drags spheres from their screen points to the
// sticks' by pointer commands through the driver. A seeded share of levels is played badly on
// purpose: restarted halfway, lost on a bomb and restarted from the debriefing, or skipped by a
// rewarded video where the ad layer answers. At the end it prints one JSON line: levels played,
// wins, restarts, losses, skips, resident memory and live heap after 100 levels and at the end, the pools'
// pieces against the largest level's need, error log lines and the level reached.
//
// The driver's journals (its log list and the session's analytics list) only ever grow, for the
// state document; the bot counts what it needs from them after every level and then empties
// them, so that memory figures measure the game rather than the journals.
class Autoplay {
public:
    // `driverOut` is the stream the driver was given: its error lines are counted, not printed.
    Autoplay(Driver& driver, std::ostringstream& driverOut, std::uint32_t seed);

    // Plays `levels` levels, writes one line of progress per level to `progress` and the summary
    // line to `out`. False when the bot got stuck (the summary says where).
    bool Run(int levels, std::ostream& out, std::ostream& progress);

    static constexpr int MemoryCheckpoint = 100;  // levels after which memory is first sampled

private:
    using Json = nlohmann::ordered_json;
    enum class Outcome { Won, Skipped, Stuck };

    Outcome PlayLevel();
    bool PlaySolution(const Controllers::LevelSolution& solution, std::size_t count);
    // One drag of a solution; places: the row's screen points, where a take-back lets go.
    bool Place(const Controllers::Drag& move, const std::vector<int>& row, const std::vector<Json>& places);
    bool LoseOnPurpose(const Configs::LevelData& level, const Controllers::LevelSolution& solution);
    bool Restart(const char* button);
    bool Skip();

    Json State() const;
    std::vector<int> RowSpheres() const;
    bool WaitFor(float seconds, const std::function<bool(const Json&)>& done);
    bool WaitForNextLevel(int fake);
    bool WaitForSettledPlank(float angle);
    void CloseStrayWindows();
    void Command(const std::string& line);
    bool PressButton(const std::string& name);
    void Account();
    Json PoolCensus() const;
    static long ResidentKb();
    static long HeapKb();  // bytes the program holds on the heap, whatever the allocator keeps


    Driver& _driver;
    std::ostringstream& _driverOut;
    std::mt19937 _random;
    Controllers::LevelSolver _solver;
    // Every level's shortest win, worked out once before the first level is played: the list
    // repeats, and the solver's working memory peaks once, at the start, rather than whenever a
    // larger level first comes up.
    std::vector<Controllers::LevelSolution> _solutions;
    const Controllers::LevelSolution& SolutionOf(int levelId);
    bool _adsLayer = false;
    std::string _stuck;  // why the bot stopped, empty while it plays

    int _played = 0, _wins = 0, _restarts = 0, _losses = 0, _skips = 0, _unsolved = 0, _missedDrags = 0;
    int _errors = 0, _warnings = 0, _driverErrors = 0, _windowsClosed = 0;
    std::vector<std::string> _firstErrors;
    int _rescued = 0;                 // levels skipped because a placement would not glue
    std::vector<std::string> _rescues;
};

}  // namespace App
