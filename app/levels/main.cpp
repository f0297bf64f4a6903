// fulcrum-levels: the level authoring tool.
//   check [FILE]            validate every level and print the table; non-zero exit on any fault
//   solve N [FILE]          print one winning sequence of placements for level N
//   randomize N [FILE] [--seed S]
//                           hand out level N's random-mode spheres anew and write the file back
// FILE defaults to the assets folder's levels.json.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/levels/LevelTable.h"
#include "content/LevelSolverSettings.h"
#include "content/SphereKinds.h"
#include "gameplay/LevelChecker.h"
#include "gameplay/LevelsFile.h"
#include "platform/Random.h"
#include "platform/Resources.h"

namespace {
constexpr int Fault = 1;  // an invalid or unsolvable level
constexpr int Usage = 2;  // a bad command line or an unreadable file

int PrintUsage() {
    std::fputs("usage: fulcrum-levels check [FILE]\n"
               "       fulcrum-levels solve N [FILE]\n"
               "       fulcrum-levels randomize N [FILE] [--seed S]\n",
               stderr);
    return Usage;
}

bool ParseIndex(const std::string& text, long& out) {
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && end && *end == '\0' && out >= 0;
}

struct Command {
    std::string name;
    long level = -1;
    std::string file;
    bool seeded = false;
    long seed = 0;
};

bool ParseCommand(int argc, char** argv, Command& command) {
    if (argc < 2) return false;
    command.name = argv[1];
    std::vector<std::string> rest;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed" && command.name == "randomize" && i + 1 < argc) {
            if (!ParseIndex(argv[++i], command.seed)) return false;
            command.seeded = true;
        } else {
            rest.push_back(arg);
        }
    }
    std::size_t at = 0;
    if (command.name == "solve" || command.name == "randomize") {
        if (rest.empty() || !ParseIndex(rest[0], command.level)) return false;
        at = 1;
    } else if (command.name != "check") {
        return false;
    }
    if (rest.size() > at + 1) return false;
    command.file = rest.size() > at ? rest[at] : Platform::Resources::Root() + "/levels.json";
    return true;
}

bool LevelInRange(const Command& command, const std::vector<Configs::LevelData>& levels) {
    if (command.level < static_cast<long>(levels.size())) return true;
    std::fprintf(stderr, "%s has %zu levels (ids 0 to %zu); there is no level %ld\n", command.file.c_str(),
                 levels.size(), levels.size() - 1, command.level);
    return false;
}

int Check(const std::vector<Configs::LevelData>& levels, const Controllers::LevelSolver& solver) {
    const Controllers::LevelChecker checker(solver);
    const auto reports = checker.CheckAll(levels);
    std::fputs(LevelTable::Table(levels, reports, solver).c_str(), stdout);
    for (const auto& report : reports) {
        if (!report.Valid()) return Fault;
    }
    return 0;
}

int Solve(const Command& command, const std::vector<Configs::LevelData>& levels,
          const Controllers::LevelSolver& solver) {
    const auto& level = levels[command.level];
    const auto solution = solver.Solve(level);
    std::fputs(LevelTable::Solution(level, static_cast<int>(command.level), solution, solver).c_str(), stdout);
    return solution.Solvable() ? 0 : Fault;
}

int Randomize(const Command& command, std::vector<Configs::LevelData>& levels,
              const Controllers::LevelSolver& solver) {
    auto& level = levels[command.level];
    if (!level.randomized) {
        std::fprintf(stderr, "level %ld (%s) is not in random mode; the file is left as it is\n", command.level,
                     level.uid.c_str());
        return Fault;
    }
    if (command.seeded) Platform::Random::Seed(static_cast<std::uint32_t>(command.seed));
    if (!level.RandomizeBalls()) return Fault;
    if (!Configs::LevelsFile::Save(command.file, levels)) return Usage;
    std::printf("level %ld (%s): spheres %s written to %s\n", command.level, level.uid.c_str(),
                LevelTable::Spheres(level, solver.Masses()).c_str(), command.file.c_str());
    std::string counts;
    for (const auto& e : level.spheres) counts.append(" ").append(std::to_string(e.ballAmount)).append("x").append(e.ballTemplate);
    std::printf("counts:%s\n", counts.c_str());
    const auto solution = solver.Solve(level);
    std::fputs(LevelTable::Solution(level, static_cast<int>(command.level), solution, solver).c_str(), stdout);
    return solution.Solvable() ? 0 : Fault;
}
}  // namespace

int main(int argc, char** argv) {
    Command command;
    if (!ParseCommand(argc, argv, command)) return PrintUsage();

    std::vector<Configs::LevelData> levels;
    if (!Configs::LevelsFile::Load(command.file, Content::SphereTemplateNames(), levels)) return Usage;
    const Controllers::LevelSolver solver(Content::AuthoredSolverSettings(), Content::SphereMasses());

    if (command.name == "check") return Check(levels, solver);
    if (!LevelInRange(command, levels)) return Usage;
    if (command.name == "solve") return Solve(command, levels, solver);
    return Randomize(command, levels, solver);
}
