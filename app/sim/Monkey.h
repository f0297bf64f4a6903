#pragma once
#include <cstdint>
#include <iosfwd>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/MonkeyInvariants.h"
#include "levels/LevelSolver.h"

namespace App {

class Driver;

// A careless, hostile player: random commands through the driver (pointer downs, moves, ups,
// taps and drags anywhere and on the pieces, HUD and window buttons, `ads` answers, waits and
// clock jumps), with the game's invariants checked after every one. It writes one JSON summary;
// on the first broken invariant it stops and the summary carries the commands that led there,
// a script that replays it (`--script`, with the same seed, clock and screen).
class Monkey {
public:
    struct Setup {
        std::uint32_t seed = 1;
        std::string now;  // the clock the run started at
        int width = 1080, height = 1920;
    };

    // `driverOut` is the stream the driver was given: its error lines are counted, not printed.
    Monkey(Driver& driver, std::ostringstream& driverOut, Setup setup);

    // Plays the lines of `script` (a replay; may be null) and then `count` random commands.
    // True when no invariant broke.
    bool Run(std::istream* script, long count, std::ostream& out);

private:
    std::string NextCommand();
    std::string PointerCommand();
    // The next placement of the level's solution, so that levels are won among the mischief.
    std::string SolutionCommand();
    std::string ButtonCommand();
    std::string AdsCommand();
    std::string ClockCommand();
    float Coordinate(bool x);
    // A screen point: on a piece of the level most of the time, anywhere on the screen else.
    void Point(float& x, float& y, bool target);
    bool Play(const std::string& line, std::string& broken);
    void Summary(std::ostream& out, const std::string& broken) const;

    Driver& _driver;
    std::ostringstream& _driverOut;
    Setup _setup;
    std::mt19937 _random;
    MonkeyInvariants _invariants;
    Controllers::LevelSolver _solver;
    std::map<int, Controllers::LevelSolution> _solutions;  // by level id
    int _solutionLevel = -1;
    std::size_t _step = 0;
    std::vector<std::string> _played;  // every command so far: the replay of a failure
    std::map<std::string, long> _counts;  // commands by verb
    long _driverErrors = 0;
};

}  // namespace App
