/*
 * Writes the difficulty figures as aligned text and as JSON. Table puts the legend first, then a
 * row per level, and ends with the summary from Blocks, which can also be called alone; Json
 * shares none of that layout and passes the numbers on unrounded. The small helpers turn single
 * figures into text, and Cell lines them up. Levels and figures are paired by index, so both lists
 * must be in the same order.
 */
#include "app/levels/DifficultyTable.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "levels/LevelIdea.h"

namespace {
using Controllers::DifficultyFigures;
using Controllers::LevelIdeas;

// The format must take exactly one double, as it is not a literal here that could be checked
// against the argument. Text beyond 31 characters would be cut off.
std::string Format(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Percent(double share) {
    // An exact zero prints as a bare "0", which tells it apart from a tiny share that rounds to
    // "0.0000%". Shares under a thousandth get four decimals: 0.25 gives "25.00%", 0.0005 gives
    // "0.0500%".
    if (share == 0) return "0";
    return share >= 0.001 ? Format("%.2f%%", 100 * share) : Format("%.4f%%", 100 * share);
}

// "m" marks a level that a move or a take-back wins in fewer drags than placements alone.
std::string Fewest(const DifficultyFigures& f) {
    // A negative count means there is no figure to show. Otherwise equal ends collapse to one
    // number: 3 and 3 give "3", while 3 and 5 with a move shortcut give "3-5m".
    if (f.fewest < 0) return "-";
    const std::string range =
        f.fewest == f.most ? std::to_string(f.fewest) : std::to_string(f.fewest) + "-" + std::to_string(f.most);
    return range + (f.moveShortcut ? "m" : "");
}

std::string Method(const DifficultyFigures& f) {
    std::string text = f.monteCarlo ? "monte-carlo" : "exact";
    // A single draw is not mentioned; six of them read "exact, 6 draws", or "exact, 6 sampled
    // draws" when they were sampled.
    if (f.draws > 1) text += ", " + std::to_string(f.draws) + (f.drawsSampled ? " sampled draws" : " draws");
    return text;
}

std::string Cell(std::string text, std::size_t width) {
    // Aligns to the right and adds one space, so a cell takes width + 1 characters: "7" at width 3
    // becomes two spaces, the 7 and a space. Longer text is kept whole and pushes the rest of its
    // row to the right.
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text + ' ';
}
}  // namespace

// The percentages and counts in this text are typed in by hand, so a change to the model has to be
// repeated here; only the formula at the end comes from LevelDifficulty itself. Each line starts
// with "#", which sets the legend apart from the rows.
std::string DifficultyTable::Legend() {
    return std::string("# score: the modelled player's drags to the win, 2 more per restart, 1 more per bomb set\n"
                       "#   off. The player sees the weights and lever numbers; new to a level, drops its first two\n"
                       "#   spheres anywhere to try the plank; then spots a winning drag (85%) or a drag after\n"
                       "#   which one more wins (60%); puts a first sphere anywhere; else brings the\n"
                       "#   moments closer by a placement or a move, backs out of what fails (takes back the last\n"
                       "#   sphere), guesses now and then (12%), and learns a bomb by setting it off (a restart).\n"
                       "#   The mean of 400 games from a fixed seed. drags, restarts, first: its drags, restarts\n"
                       "#   and the share of games won at the first try. Each game has its own random stream,\n"
                       "#   so the same games play the level without its bombs (--json: bombFreeScore).\n"
                       "# fewest: fewest drags that win by the game's moves (placements, moves of a top sphere,\n"
                       "#   take-backs; \"m\": moves win in fewer drags than placements alone); ends: distinct\n"
                       "#   winning end positions; natural: share of the straight\n"
                       "#   orders of those end positions that set off a bomb.\n"
                       "# random play (win, bomb): a sphere taken at random from the row onto a peg taken at\n"
                       "#   random, until a win, a bomb or an empty row; exact, or \"monte-carlo\" from a fixed seed.\n"
                       "#   Random disbalance: the mean over the draws, each as likely as the game makes it.\n"
                       "# ") +
           Controllers::LevelDifficulty::ScoreFormula() + "\n";
}

std::string DifficultyTable::Table(const std::vector<Configs::LevelData>& levels,
                                   const std::vector<DifficultyFigures>& figures) {
    std::string out = Legend();
    // The labels are spaced by hand to end where the cells below end, so a changed cell width
    // needs the same change here.
    out += " id uid        score  drags restarts first fewest   ends  natural       win      bomb  idea / method\n";
    for (std::size_t i = 0; i < figures.size() && i < levels.size(); ++i) {
        const auto& f = figures[i];
        std::string uid = f.uid;
        // Pads the uid to ten characters; taking the larger size keeps resize from cutting a
        // longer one.
        uid.resize(std::max<std::size_t>(uid.size(), 10), ' ');
        // A "+" after the number of end positions marks a count that is not complete. The idea is
        // worked out from the level and its figures together, which is where a mismatch between
        // the two lists would give a wrong name.
        out += Cell(std::to_string(f.id), 3) + uid + " " + Cell(Format("%.1f", f.score), 5) +
               Cell(Format("%.1f", f.person.drags), 6) + Cell(Format("%.2f", f.person.restarts), 8) +
               Cell(Format("%.0f%%", 100 * f.person.firstTry), 5) + Cell(Fewest(f), 6) +
               Cell(Format("%.1f", f.solutions) + (f.solutionsComplete ? "" : "+"), 6) +
               Cell(Percent(f.naturalBombShare), 8) + Cell(Percent(f.winShare), 9) + Cell(Percent(f.bombShare), 9) +
               " " + LevelIdeas::Name(LevelIdeas::Of(levels[i], f)) + " (" + Method(f) + ")" +
               (f.solvable ? "" : "  NOT SOLVABLE") + "\n";
    }
    return out + Blocks(levels, figures);
}

std::string DifficultyTable::Blocks(const std::vector<Configs::LevelData>& levels,
                                    const std::vector<DifficultyFigures>& figures) {
    std::string out = "levels    mean score  min    max    mean fewest  random win  bomb levels\n";
    for (std::size_t from = 0; from < figures.size(); from += 10) {
        // The last block ends with the list: 23 figures make 1-10, 11-20 and 21-23.
        const std::size_t to = std::min(from + 10, figures.size());
        // The minimum starts far above the scores and the maximum at 0, so the first score of a
        // block replaces both; this relies on scores not being negative.
        double sum = 0, lo = 1e9, hi = 0, win = 0, fewest = 0;
        int bombs = 0;
        for (std::size_t i = from; i < to; ++i) {
            sum += figures[i].score;
            lo = std::min(lo, figures[i].score);
            hi = std::max(hi, figures[i].score);
            win += figures[i].winShare;
            // Averages meanFewest, not the fewest count shown in the rows above.
            fewest += figures[i].meanFewest;
            // Adds 1 for a level that has bombs. This loop runs over the figures alone, so the
            // index is checked before the level is read.
            bombs += i < levels.size() && !levels[i].bombPositions.empty();
        }
        // At least 1, because the loop is entered only while figures remain, so the divisions
        // below are sound.
        const double n = static_cast<double>(to - from);
        // The range gives positions in the list counted from 1, not the levels' ids.
        std::string range = std::to_string(from + 1) + "-" + std::to_string(to);
        range.resize(10, ' ');
        out += range + Cell(Format("%.1f", sum / n), 10) + Cell(Format("%.1f", lo), 6) + Cell(Format("%.1f", hi), 6) +
               Cell(Format("%.2f", fewest / n), 11) + Cell(Percent(win / n), 11) + Cell(std::to_string(bombs), 11) +
               "\n";
    }
    return out;
}

std::string DifficultyTable::Json(const std::vector<Configs::LevelData>& levels,
                                  const std::vector<DifficultyFigures>& figures) {
    // The ordered variant keeps keys in the order they are added, so the output has the same
    // layout on each run. Starting from an explicit array makes an empty list print as [] and not
    // as null.
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < figures.size() && i < levels.size(); ++i) {
        const auto& f = figures[i];
        // The list of key and value pairs becomes one JSON object. Shares stay fractions here, so
        // 0.25 is written where the table shows "25.00%", and an unsolvable level keeps its raw
        // fewest value in place of the table's dash.
        all.push_back({{"id", f.id},
                       {"uid", f.uid},
                       {"solvable", f.solvable},
                       {"fewest", f.fewest},
                       {"mostFewest", f.most},
                       {"moveShortcut", f.moveShortcut},
                       {"solutions", f.solutions},
                       {"solutionsComplete", f.solutionsComplete},
                       {"naturalBombShare", f.naturalBombShare},
                       {"personDrags", f.person.drags},
                       {"personRestarts", f.person.restarts},
                       {"personFirstTry", f.person.firstTry},
                       {"winShare", f.winShare},
                       {"bombShare", f.bombShare},
                       {"score", f.score},
                       {"bombFreeScore", f.bombFreeScore},
                       {"idea", LevelIdeas::Name(LevelIdeas::Of(levels[i], f))},
                       {"method", f.monteCarlo ? "monte-carlo" : "exact"},
                       {"draws", f.draws},
                       {"drawsSampled", f.drawsSampled}});
    }
    // The formula travels with the levels, so a reader of the JSON can tell how the scores were
    // made.
    nlohmann::ordered_json doc = {{"formula", Controllers::LevelDifficulty::ScoreFormula()}, {"levels", all}};
    return doc.dump(2) + "\n";
}
