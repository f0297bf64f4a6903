#include "app/levels/DifficultyTable.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "levels/LevelIdea.h"

namespace {
using Controllers::DifficultyFigures;
using Controllers::LevelIdeas;

std::string Format(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Percent(double share) {
    if (share == 0) return "0";
    return share >= 0.001 ? Format("%.2f%%", 100 * share) : Format("%.4f%%", 100 * share);
}

std::string Fewest(const DifficultyFigures& f) {
    if (f.fewest < 0) return "-";
    return f.fewest == f.most ? std::to_string(f.fewest) : std::to_string(f.fewest) + "-" + std::to_string(f.most);
}

std::string Method(const DifficultyFigures& f) {
    std::string text = f.monteCarlo ? "monte-carlo" : "exact";
    if (f.draws > 1) text += ", " + std::to_string(f.draws) + (f.drawsSampled ? " sampled draws" : " draws");
    return text;
}

std::string Cell(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text + ' ';
}
}  // namespace

std::string DifficultyTable::Legend() {
    return std::string("# random play: a sphere taken at random from the row onto a peg taken at random (a shown\n"
                       "#   stick of the plank or the top of a stack), until the level is won, a bomb goes off\n"
                       "#   or the row is used up. win and bomb are the shares of such plays, worked out exactly\n"
                       "#   over every placement sequence (\"exact\"); \"monte-carlo\" marks a level played from a\n"
                       "#   fixed seed because its states are too many. Random disbalance: the mean over the\n"
                       "#   draws, each as likely as the game makes it.\n"
                       "# fewest: fewest placements that win; solutions: distinct winning placements up to order.\n"
                       "# ") +
           Controllers::LevelDifficulty::ScoreFormula() + "\n";
}

std::string DifficultyTable::Table(const std::vector<Configs::LevelData>& levels,
                                   const std::vector<DifficultyFigures>& figures) {
    std::string out = Legend();
    out += " id uid        fewest solutions       win      bomb  score  idea / method\n";
    for (std::size_t i = 0; i < figures.size() && i < levels.size(); ++i) {
        const auto& f = figures[i];
        std::string uid = f.uid;
        uid.resize(std::max<std::size_t>(uid.size(), 10), ' ');
        out += Cell(std::to_string(f.id), 3) + uid + " " + Cell(Fewest(f), 6) + Cell(Format("%.1f", f.solutions), 9) +
               Cell(Percent(f.winShare), 9) + Cell(Percent(f.bombShare), 9) + Cell(Format("%.1f", f.score), 6) + " " +
               LevelIdeas::Name(LevelIdeas::Of(levels[i], f)) + " (" + Method(f) + ")" +
               (f.solvable ? "" : "  NOT SOLVABLE") + "\n";
    }
    return out + Blocks(figures);
}

std::string DifficultyTable::Blocks(const std::vector<DifficultyFigures>& figures) {
    std::string out = "levels    mean score  min    max    mean win\n";
    for (std::size_t from = 0; from < figures.size(); from += 10) {
        const std::size_t to = std::min(from + 10, figures.size());
        double sum = 0, lo = 1e9, hi = 0, win = 0;
        for (std::size_t i = from; i < to; ++i) {
            sum += figures[i].score;
            lo = std::min(lo, figures[i].score);
            hi = std::max(hi, figures[i].score);
            win += figures[i].winShare;
        }
        const double n = static_cast<double>(to - from);
        std::string range = std::to_string(from + 1) + "-" + std::to_string(to);
        range.resize(10, ' ');
        out += range + Cell(Format("%.1f", sum / n), 10) + Cell(Format("%.1f", lo), 6) + Cell(Format("%.1f", hi), 6) +
               Cell(Percent(win / n), 9) + "\n";
    }
    return out;
}

std::string DifficultyTable::Json(const std::vector<Configs::LevelData>& levels,
                                  const std::vector<DifficultyFigures>& figures) {
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < figures.size() && i < levels.size(); ++i) {
        const auto& f = figures[i];
        all.push_back({{"id", f.id},
                       {"uid", f.uid},
                       {"solvable", f.solvable},
                       {"fewest", f.fewest},
                       {"mostFewest", f.most},
                       {"solutions", f.solutions},
                       {"winShare", f.winShare},
                       {"bombShare", f.bombShare},
                       {"score", f.score},
                       {"idea", LevelIdeas::Name(LevelIdeas::Of(levels[i], f))},
                       {"method", f.monteCarlo ? "monte-carlo" : "exact"},
                       {"draws", f.draws},
                       {"drawsSampled", f.drawsSampled}});
    }
    nlohmann::ordered_json doc = {{"formula", Controllers::LevelDifficulty::ScoreFormula()}, {"levels", all}};
    return doc.dump(2) + "\n";
}
