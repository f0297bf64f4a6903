/*
 * Expands a level with random parts into the concrete levels it can become, solves each of them,
 * and collects everything wrong as error lines in a report. Check gathers data errors, the row
 * size and bomb grazes before it solves the stored level, and a level the solver rejects never
 * gets as far as its draws. CheckAll runs Check on each level first, then adds the errors that
 * need the whole list: duplicates and equal answer texts. Draws, CheckDraws and AnswersKey decide
 * through the same two predicates whether a level is random, so they cannot disagree about it.
 */
#include "levels/LevelChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "levels/LevelIdentity.h"
#include "platform/Random.h"

namespace Controllers {
namespace {
using Configs::LevelData;
using Entries = std::vector<std::pair<int, std::string>>;  // slot, template; sorted by slot

// CountDraws relies on this test: it writes counts[0] to counts[2] without a check of its own, and
// for a negative rndAmount it would return no draws at all.
bool RandomCounts(const LevelData& level) {
    return level.randomized && static_cast<int>(level.spheres.size()) >= LevelData::RandomKinds &&
           level.rndAmount >= 0;
}

// With more entries than candidate slots no draw without repeated slots exists, so such a level is
// handled as fixed, with its stored entries.
bool RandomDisbalance(const LevelData& level) {
    return level.disbalanced && level.randomDisbalance && !level.spheres.empty() &&
           !level.disbalancedSpheres.empty() &&
           level.disbalancedSpheres.size() <= level.DisbalanceCandidates().size();
}

// Every way RandomizeBalls can hand the spheres out over the first three kinds.
std::vector<std::vector<int>> CountDraws(const LevelData& level) {
    std::vector<std::vector<int>> draws;
    const int n = level.rndAmount;
    // Each list adds up to rndAmount. For 2 spheres there are six: 0-0-2, 0-1-1, 0-2-0, 1-0-1,
    // 1-1-0 and 2-0-0; kinds past the third stay at 0.
    for (int a = 0; a <= n; ++a) {
        for (int b = 0; a + b <= n; ++b) {
            std::vector<int> counts(level.spheres.size(), 0);
            counts[0] = a;
            counts[1] = b;
            counts[2] = n - a - b;
            draws.push_back(std::move(counts));
        }
    }
    return draws;
}

// Each entry takes any kind and one of the slots still free, so 2 kinds, 4 slots and 2 entries
// give (2*4) * (2*3) = 48. This counts ordered draws, which makes it an upper bound on the
// distinct lists that EnumerateDisbalance collects. A double keeps large products from
// overflowing.
double DisbalanceDrawCount(const LevelData& level) {
    const double kinds = static_cast<double>(level.spheres.size());
    const double slots = static_cast<double>(level.DisbalanceCandidates().size());
    double count = 1;
    for (std::size_t i = 0; i < level.disbalancedSpheres.size(); ++i) count *= kinds * (slots - static_cast<double>(i));
    return count;
}

Entries Sorted(const LevelData& level) {
    Entries entries;
    // In a disbalance entry ballAmount holds the slot, not a count, and it goes first so that the
    // pairs sort by slot.
    for (const auto& e : level.disbalancedSpheres) entries.push_back({e.ballAmount, e.ballTemplate});
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Backtracks over the entries, giving each one a kind and an unused candidate. `used` is indexed
// by position in the candidate list, not by slot, and must have that list's size. Both `used` and
// `chosen` are back in their earlier state when a call returns.
void EnumerateDisbalance(const LevelData& level, std::size_t at, std::vector<bool>& used, Entries& chosen,
                         std::set<Entries>& out) {
    const auto candidates = level.DisbalanceCandidates();
    if (at == level.disbalancedSpheres.size()) {
        // A copy is sorted because the callers still pop their own entry off the end of `chosen`.
        // Sorting lets the set merge A on slot 0 then B on slot 4 with the same pair drawn the
        // other way round.
        Entries sorted = chosen;
        std::sort(sorted.begin(), sorted.end());
        out.insert(std::move(sorted));
        return;
    }
    for (const auto& kind : level.spheres) {
        for (std::size_t c = 0; c < candidates.size(); ++c) {
            if (used[c]) continue;
            used[c] = true;
            chosen.push_back({candidates[c], kind.ballTemplate});
            EnumerateDisbalance(level, at + 1, used, chosen, out);
            chosen.pop_back();
            used[c] = false;
        }
    }
}

std::string Describe(const LevelData& level) {
    std::string text = "spheres";
    for (const auto& e : level.spheres) text.append(" ").append(std::to_string(e.ballAmount)).append("x").append(e.ballTemplate);
    if (level.disbalanced && !level.disbalancedSpheres.empty()) {
        text += ", disbalance";
        for (const auto& e : level.disbalancedSpheres) {
            text.append(" ").append(e.ballTemplate).append("@").append(std::to_string(e.ballAmount));
        }
    }
    return text;
}

std::string Degrees(float angle) {
    // Zero is handled apart because "%+g" would print it as "+0"; other angles keep their sign, as
    // in "+5".
    if (angle == 0) return "0";
    char text[16];
    std::snprintf(text, sizeof text, "%+g", static_cast<double>(angle));
    return text;
}
}  // namespace

// Only a reference to the solver is kept, so the solver must outlive the checker.
LevelChecker::LevelChecker(const LevelSolver& solver, CheckRules rules) : _solver(solver), _rules(rules) {}

std::vector<LevelData> LevelChecker::Draws(const LevelData& level, bool& exhaustive) const {
    exhaustive = true;
    std::vector<std::vector<int>> counts;
    if (RandomCounts(level)) counts = CountDraws(level);
    else {
        // One list with the stored amounts lets the pairing loop below serve levels with fixed
        // counts too.
        counts.emplace_back();
        for (const auto& e : level.spheres) counts.back().push_back(e.ballAmount);
    }

    std::set<Entries> disbalance;
    if (!RandomDisbalance(level)) {
        disbalance.insert(Entries{});  // the stored entries, untouched
    } else if (DisbalanceDrawCount(level) * static_cast<double>(counts.size()) <=
               static_cast<double>(_rules.maxExhaustiveDraws)) {
        // The limit was tested against the product of both draw counts, because every disbalance
        // is later paired with every list of amounts.
        std::vector<bool> used(level.DisbalanceCandidates().size(), false);
        Entries chosen;
        EnumerateDisbalance(level, 0, used, chosen, disbalance);
    } else {
        exhaustive = false;
        Platform::Random::Seed(_rules.seed);
        // sampledDraws is the number of tries, not of results: equal draws merge in the set, and
        // each distinct one is still paired with every list of amounts.
        for (int i = 0; i < _rules.sampledDraws; ++i) {
            LevelData drawn = level;
            drawn.RandomizeDisbalance();
            disbalance.insert(Sorted(drawn));
        }
    }

    std::vector<LevelData> draws;
    for (const auto& entries : disbalance) {
        for (const auto& amounts : counts) {
            LevelData drawn = level;
            for (std::size_t i = 0; i < amounts.size(); ++i) drawn.spheres[i].ballAmount = amounts[i];
            // An empty list means that the stored entries stay. A random disbalance never yields
            // one, since RandomDisbalance requires at least one entry.
            if (!entries.empty()) {
                for (std::size_t i = 0; i < entries.size(); ++i) {
                    drawn.disbalancedSpheres[i] = {entries[i].second, entries[i].first};
                }
            }
            draws.push_back(std::move(drawn));
        }
    }
    return draws;
}

LevelReport LevelChecker::Check(const LevelData& level, int id) const {
    LevelReport report;
    report.id = id;
    report.uid = level.uid;
    for (const auto& line : level.StickErrors()) report.errors.push_back("CheckForErrors: " + line);
    for (const auto& line : level.LimitErrors()) report.errors.push_back(line);

    // For random counts the stored amounts per kind don't matter here, as every list from
    // CountDraws adds up to rndAmount.
    const int row = level.randomized ? level.rndAmount : level.GetFullAmount();
    if (row < 1 || row > _rules.maxSpheres) {
        report.errors.push_back("the row holds " + std::to_string(row) + " spheres; a level needs 1 to " +
                                std::to_string(_rules.maxSpheres));
    }
    CheckBombs(level, report);
    report.solution = _solver.Solve(level);
    if (report.solution.status == SolveStatus::InvalidLevel) {
        report.errors.push_back(report.solution.problem);
        // Leaving here keeps fewest and most at -1, their value for "no range".
        return report;
    }
    CheckDraws(level, report);
    return report;
}

void LevelChecker::CheckBombs(const LevelData& level, LevelReport& report) const {
    const auto& settings = _solver.Settings();
    for (std::size_t b = 0; b < level.bombPositions.size(); ++b) {
        // Seven tilts are tried, from three steps one way through level to three the other; a
        // deltaAngle of 5 would give -15 to 15 degrees.
        for (int k = -3; k <= 3; ++k) {
            const float angle = static_cast<float>(k) * settings.tilt.deltaAngle;
            const float clearance =
                PlankContact::Clearance(settings.plank, angle, level.bombPositions[b], settings.bombRadius);
            // Both sides of zero count as a graze: with a margin of 0.05, clearances of -0.02 and
            // 0.02 are reported and 0.2 is not.
            if (std::fabs(clearance) < _rules.contactMargin) {
                report.errors.push_back("bomb " + std::to_string(b) + " grazes the plank at " + Degrees(angle) +
                                        " degrees (clearance " + std::to_string(clearance) + ")");
            }
        }
    }
}

// Check must have filled report.solution before this call, since a fixed level is judged by that
// result and not solved again.
void LevelChecker::CheckDraws(const LevelData& level, LevelReport& report) const {
    const bool random = RandomCounts(level) || RandomDisbalance(level);
    if (!random) {
        report.draws = 1;
        if (report.solution.Solvable()) {
            report.fewest = report.most = static_cast<int>(report.solution.drags.size());
        } else {
            report.errors.push_back("not solvable: " + report.solution.problem);
        }
        return;
    }
    const auto draws = Draws(level, report.exhaustive);
    report.draws = draws.size();
    std::size_t failed = 0;
    std::string first;
    for (const auto& drawn : draws) {
        const LevelSolution solution = _solver.Solve(drawn);
        if (!solution.Solvable()) {
            // Only the first failing draw is described; the rest are just counted, which keeps the
            // report to one line.
            if (failed++ == 0) first = Describe(drawn) + ": " + solution.problem;
            continue;
        }
        const int n = static_cast<int>(solution.drags.size());
        // -1 stands for "no win seen yet", so the first solvable draw has to replace it rather
        // than go through min.
        report.fewest = report.fewest < 0 ? n : std::min(report.fewest, n);
        report.most = std::max(report.most, n);
    }
    if (failed > 0) {
        report.errors.push_back(std::to_string(failed) + " of " + std::to_string(draws.size()) +
                                " draws are not solvable, first " + first);
        // One unsolvable draw voids the range, even if others were won.
        report.fewest = report.most = -1;
    }
}

std::string LevelChecker::AnswersKey(const LevelData& level) const {
    // A level redrawn at every build has no one set of answers.
    if (RandomCounts(level) || RandomDisbalance(level)) return {};
    PlayPosition start;
    std::string problem;
    std::vector<EndPosition> ends;
    // A false from WinningPositions also gives no key, so a list that is not known to be complete
    // is never compared with another level's.
    if (!_solver.StartPosition(level, start, problem) || !_solver.WinningPositions(start, ends) || ends.empty()) return {};
    // The separators keep slots and positions apart: masses 1 and 2 on one slot read "1,2,|", on
    // two neighbouring slots "1,|2,|".
    auto text = [](const std::vector<EndPosition>& all) {
        std::string out;
        for (const auto& end : all) {
            for (const auto& slot : end) {
                for (int mass : slot) out += std::to_string(mass) + ",";
                out += "|";
            }
            out += ";";
        }
        return out;
    };
    std::vector<EndPosition> mirrored;
    for (const auto& end : ends) {
        EndPosition seen;
        for (std::size_t slot = 0; slot < seen.size(); ++slot) seen[seen.size() - 1 - slot] = end[slot];
        mirrored.push_back(std::move(seen));
    }
    // Reversing the slots changes how the positions compare, so the list needs sorting again
    // before it is turned into text.
    std::sort(mirrored.begin(), mirrored.end());
    // A level and its mirror image produce the same two texts with the roles swapped, so the
    // smaller one is the same for both.
    return std::min(text(ends), text(mirrored));
}

std::vector<LevelReport> LevelChecker::CheckAll(const std::vector<LevelData>& levels) const {
    std::vector<LevelReport> reports;
    for (std::size_t i = 0; i < levels.size(); ++i) reports.push_back(Check(levels[i], static_cast<int>(i)));
    for (const auto& same : LevelIdentity(_solver.Settings()).Duplicates(levels)) {
        reports[static_cast<std::size_t>(same.later)].errors.push_back(
            "the same level as level " + std::to_string(same.earlier) + " (" + levels[same.earlier].uid + ")" +
            (same.mirrored ? " seen in a mirror" : "") + ", up to the order of its entries");
    }
    // Levels that differ but are won by the same end positions play as one puzzle: the second
    // teaches nothing the first did not (bombs or hidden sticks that cut a late level down to an
    // early level's single answer, say).
    std::map<std::string, std::size_t> answers;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string key = AnswersKey(levels[i]);
        if (key.empty()) continue;
        // emplace leaves an existing key alone, so later levels are compared with the earliest one
        // that has these answers.
        const auto [at, fresh] = answers.emplace(key, i);
        // A level that already has an error, such as being a duplicate, gets no second one here,
        // but it can still be the first holder of a key.
        if (fresh || !reports[i].errors.empty()) continue;
        reports[i].errors.push_back("won by the same end positions as level " + std::to_string(at->second) + " (" +
                                    levels[at->second].uid + "), up to the mirror image");
    }
    return reports;
}

}  // namespace Controllers
