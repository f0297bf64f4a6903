/*
 * Turns levels, check reports and solutions into aligned plain text. Table builds a row per level
 * from the cells that Spheres, Sticks and Disbalance return, pads each to its column, then lists
 * the reports' errors and a closing count. Solution prints the start balance and a line per drag,
 * each ending in a Verdict. The functions return strings and share no state; sphere masses come
 * from the solver, keyed by ball template.
 */
#include "app/levels/LevelTable.h"

#include <algorithm>
#include <cstdio>

namespace {
using Configs::LevelData;

// Disbalance applies the same limit to the number of its entries.
constexpr int MaxListed = 4;  // spheres of one kind listed one by one; more are counted ("9x1")

// A template without a mass prints as "?" and its name, so it shows in the table instead of
// throwing.
std::string MassName(const std::string& ballTemplate, const std::map<std::string, int>& masses) {
    auto it = masses.find(ballTemplate);
    return it == masses.end() ? "?" + ballTemplate : std::to_string(it->second);
}

// Left-aligned in a column, and never run into the next one.
std::string Pad(std::string text, std::size_t width) {
    // Text that fills its column still gets one space: at width 4, "ab" gains two and "abcd" one.
    // A long cell therefore shifts the rest of its row but stays apart from it.
    text.append(text.size() < width ? width - text.size() : 1, ' ');
    return text;
}

// "%+g" writes 7.5 as "+7.5". Zero would come out as "+0" or "-0", so it is replaced by a plain
// "0".
std::string Signed(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%+g", static_cast<double>(value));
    return value == 0 ? "0" : text;
}

std::string SideOf(int slot) { return slot < LevelData::PivotSlot ? "left" : "right"; }

// The win is tested before the side, because a plank can stand level without the level being won;
// that case reads "level".
std::string Verdict(int left, int right, const Controllers::BalanceVerdict& v) {
    std::string text = "L " + std::to_string(left) + " / R " + std::to_string(right) + ", ";
    if (v.win) return text + "balanced: win";
    if (v.side == Controllers::BalanceSide::Balance) return text + "level";
    return text + "tilt " + Signed(v.angle) + " deg (" + std::to_string(v.steps) + " step" +
           (v.steps > 1 ? "s" : "") + " " + (v.side == Controllers::BalanceSide::Left ? "left" : "right") + ")";
}
}  // namespace

std::string LevelTable::Spheres(const LevelData& level, const std::map<std::string, int>& masses) {
    std::string text;
    if (level.randomized) {
        text = "rnd " + std::to_string(level.rndAmount) + " of ";
        // Only the first RandomKinds entries are named; later ones do not show in random mode.
        for (std::size_t i = 0; i < level.spheres.size() && i < LevelData::RandomKinds; ++i) {
            if (i > 0) text += '/';
            text += MassName(level.spheres[i].ballTemplate, masses);
        }
        return text;
    }
    for (const auto& entry : level.spheres) {
        // Skipped before the separator is added, so an empty entry leaves no double space.
        if (entry.ballAmount <= 0) continue;
        if (!text.empty()) text += ' ';
        // Four spheres of mass 2 read "2 2 2 2", five read "5x2".
        if (entry.ballAmount > MaxListed) {
            text.append(std::to_string(entry.ballAmount)).append("x").append(MassName(entry.ballTemplate, masses));
            continue;
        }
        for (int i = 0; i < entry.ballAmount; ++i) {
            if (i > 0) text += ' ';
            text += MassName(entry.ballTemplate, masses);
        }
    }
    return text.empty() ? "-" : text;
}

std::string LevelTable::Sticks(const LevelData& level) {
    std::string text;
    for (int slot = 0; slot < LevelData::SlotCount; ++slot) {
        // The pivot slot is drawn without asking StickActive, since it carries no stick.
        text += slot == LevelData::PivotSlot ? '|' : (level.StickActive(slot) ? 'o' : '.');
    }
    return text;
}

std::string LevelTable::Disbalance(const LevelData& level, const std::map<std::string, int>& masses) {
    if (!level.disbalanced || level.disbalancedSpheres.empty()) return "-";
    // Tested before the size, so ten redrawn spheres read "rnd 10" and not "10 spheres".
    if (level.randomDisbalance) return "rnd " + std::to_string(level.disbalancedSpheres.size());
    if (level.disbalancedSpheres.size() > static_cast<std::size_t>(MaxListed)) {
        return std::to_string(level.disbalancedSpheres.size()) + " spheres";
    }
    std::string text;
    for (const auto& entry : level.disbalancedSpheres) {
        if (!text.empty()) text += ' ';
        // In a disbalance entry ballAmount is the slot the sphere sits on, not a count.
        text.append(MassName(entry.ballTemplate, masses)).append("@").append(std::to_string(entry.ballAmount));
    }
    return text;
}

std::string LevelTable::Table(const std::vector<LevelData>& levels, const std::vector<Controllers::LevelReport>& reports,
                              const Controllers::LevelSolver& solver) {
    const auto& masses = solver.Masses();
    std::string out = "id  uid       spheres          sticks   disbalance   bombs  solvable        fewest\n";
    std::size_t invalid = 0;
    // Levels and reports are paired by position, so both lists must be in the same order.
    for (std::size_t i = 0; i < levels.size() && i < reports.size(); ++i) {
        const auto& level = levels[i];
        const auto& report = reports[i];
        // A negative fewest means no solution was found. A level that can be won but fails another
        // check reads "yes, INVALID".
        std::string solvable = report.Valid() ? "yes" : (report.fewest >= 0 ? "yes, INVALID" : "NO");
        if (report.Valid() && report.draws > 1) {
            solvable += " (" + std::to_string(report.draws) + (report.exhaustive ? " draws)" : " sampled)");
        }
        std::string fewest = "-";
        if (report.fewest >= 0) {
            fewest = std::to_string(report.fewest);
            // The number of drags can differ between draws: fewest 3 and most 5 print as "3-5".
            if (report.most != report.fewest) fewest.append("-").append(std::to_string(report.most));
        }
        std::string id = std::to_string(i);
        if (id.size() < 2) id.insert(0, 1, ' ');
        // These widths match the spacing of the header text above (4, 10, 17, 9, 13, 7, 16);
        // change both together.
        out += Pad(id, 4) + Pad(level.uid, 10) + Pad(Spheres(level, masses), 17) + Pad(Sticks(level), 9) +
               Pad(Disbalance(level, masses), 13) + Pad(std::to_string(level.bombPositions.size()), 7) +
               Pad(solvable, 16) + fewest + "\n";
        invalid += !report.Valid();
    }
    // Errors name the report's own id, while the rows above are numbered by position.
    for (const auto& report : reports) {
        for (const auto& error : report.errors) out += "level " + std::to_string(report.id) + ": " + error + "\n";
    }
    out += std::to_string(levels.size()) + " levels, " +
           (invalid == 0 ? std::string("all valid and solvable") : std::to_string(invalid) + " invalid or unsolvable") +
           "\n";
    return out;
}

std::string LevelTable::Solution(const LevelData& level, int id, const Controllers::LevelSolution& solution,
                                 const Controllers::LevelSolver& solver) {
    const auto& masses = solver.Masses();
    // Lengths are stored by stick index, so the place lambda converts a slot with IndexOfSlot
    // before reading one.
    const auto& lengths = solver.Settings().stickLengths;
    std::string out = "level " + std::to_string(id) + " (" + level.uid + "): ";
    if (!solution.Solvable()) return out + "not solvable: " + solution.problem + "\n";
    out += std::to_string(solution.drags.size()) + " drag" + (solution.drags.size() == 1 ? "" : "s") + "\n";
    out += "start: " + Verdict(solution.startLeft, solution.startRight, solution.start);
    if (level.disbalanced && !level.disbalancedSpheres.empty()) out += ", disbalance " + Disbalance(level, masses);
    if (level.disbalanced && level.randomDisbalance) out += " (redrawn at every build; this is the stored draw)";
    out += "\n";
    auto place = [&](int slot) {
        return "slot " + std::to_string(slot) + " (" + SideOf(slot) + ", length " +
               std::to_string(lengths[static_cast<std::size_t>(Controllers::LevelSolver::IndexOfSlot(slot))]) + ")";
    };
    int step = 1;
    for (const auto& p : solution.drags) {
        const std::string sphere = " sphere " + std::to_string(p.rowIndex) + " (" + p.ballTemplate + ", mass " +
                                   std::to_string(p.mass) + ")";
        // The height is the number of spheres already on the stack: 2 means the new one rests on
        // the second.
        const std::string target =
            p.height == 0 ? "on the stick" : "on top of sphere " + std::to_string(p.height) + " of the stack";
        out += std::to_string(step++) + ". ";
        switch (p.kind) {
            case Controllers::DragKind::Place: out += "row" + sphere + " -> " + place(p.slot) + ", " + target; break;
            case Controllers::DragKind::Move:
                out += "move" + sphere + " from " + place(p.from) + " -> " + place(p.slot) + ", " + target;
                break;
            case Controllers::DragKind::TakeBack: out += "take" + sphere + " from " + place(p.from) + " back to the row"; break;
        }
        // The totals and verdict are those after this drag, so the last line shows the final
        // balance.
        out += ": " + Verdict(p.left, p.right, p.verdict) + "\n";
    }
    return out;
}
