// fulcrum-levels: the level authoring tool.
//   check [FILE]            validate every level, refuse duplicates, print the table; non-zero
//                           exit on any fault
//   solve N [FILE]          print a shortest winning sequence of drags for level N
//   randomize N [FILE] [--seed S]
//                           hand out level N's random-mode spheres anew and write the file back
//   difficulty [FILE] [--json]
//                           the difficulty figures of every level (the header explains them)
//   chart OUT.png [FILE]    draw the difficulty curve
//   generate IDEA TARGET [FILE] [--count N] [--seed S] [--tolerance T] [--min-fewest F]
//            [--attempts A] [--json] [--append]
//                           propose levels of an idea near a target score
// FILE defaults to the assets folder's levels.json.
#include <cstdio>
#include <string>
#include <vector>

#include "app/common/ProgramInfo.h"
#include "app/levels/Arguments.h"
#include "app/levels/DifficultyChart.h"
#include "app/levels/DifficultyTable.h"
#include "app/levels/LevelTable.h"
#include "content/LevelSolverSettings.h"
#include "content/SphereKinds.h"
#include "levels/LevelChecker.h"
#include "levels/LevelDifficulty.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelIdea.h"
#include "gameplay/LevelsFile.h"
#include "platform/Random.h"
#include "platform/Resources.h"

namespace {
using Configs::LevelData;
constexpr int Fault = 1;  // an invalid or unsolvable level, or nothing to propose
constexpr int Usage = 2;  // a bad command line or an unreadable file

const char* UsageText() {
    return "usage: fulcrum-levels check [FILE]\n"
               "       fulcrum-levels solve N [FILE]\n"
               "       fulcrum-levels randomize N [FILE] [--seed S]\n"
               "       fulcrum-levels difficulty [FILE] [--json]\n"
               "       fulcrum-levels chart OUT.png [FILE]\n"
               "       fulcrum-levels generate IDEA TARGET [FILE] [--count N] [--seed S] [--tolerance T]\n"
               "                               [--min-fewest F] [--attempts A] [--json] [--append]\n"
               "IDEA: kinds, or stacking, pegs, disbalance, random-disbalance, bombs joined by '+'\n"
               "      (pegs+bombs). A proposal uses exactly these ideas; random-disbalance goes with\n"
           "      neither pegs nor disbalance.\n";
}

// Written to stderr, which keeps stdout for results. It returns the exit status, so a command can
// end with "return PrintUsage()".
int PrintUsage() {
    std::fputs(UsageText(), stderr);
    std::fputs(DifficultyTable::Legend().c_str(), stderr);
    return Usage;
}

std::string HelpText() {
    return App::ProgramVersion("fulcrum-levels") +
           ": the level authoring tool of the Fulcrum balance puzzle.\n\n" + UsageText() +
           "\n"
           "  check       validate every level, refuse duplicates and print the table\n"
           "  solve       print one winning sequence of placements for level N\n"
           "  randomize   hand out level N's random-mode spheres anew and write the file back\n"
           "  difficulty  the difficulty figures of every level (--json: as JSON)\n"
           "  chart       draw the difficulty curve into OUT.png\n"
           "  generate    propose levels of an idea near a target score (--append: add them to FILE)\n"
           "FILE defaults to the game's own levels.json.\n\n" +
           DifficultyTable::Legend() +
           "\nExit status: 0 when all is well, 1 for an invalid or unsolvable level or nothing to\n"
           "propose, 2 for a bad command line or an unreadable file.\n";
}

// The state of one run. main fills args, then Run sets the file and loads the levels before it
// calls a command. Randomize and Generate change the levels in place and save the whole list back
// to the same file.
struct Tool {
    Arguments args;
    std::string file;
    std::vector<LevelData> levels;
    Controllers::LevelSolver solver{Content::AuthoredSolverSettings(), Content::SphereMasses()};
};

// The file is the word after the command's own words, else the shipped list.
bool FileWord(Tool& tool, std::size_t own) {
    // "own" is the number of words the command needs for itself; one more may follow as the file.
    // For chart it is 1, so in "chart out.png my.json" words[1] is the file, and a third word is
    // refused.
    if (tool.args.words.size() > own + 1) return false;
    tool.file = tool.args.words.size() > own ? tool.args.words[own] : Platform::Resources::Root() + "/levels.json";
    return true;
}

// Ids are positions counted from 0: in a list of 40 levels, 39 passes and 40 gets the message. It
// reads words[0], so Run must have checked the word count first.
bool LevelIndex(const Tool& tool, long& level) {
    if (!Arguments::Index(tool.args.words[0], level)) return false;
    if (level < static_cast<long>(tool.levels.size())) return true;
    std::fprintf(stderr, "%s has %zu levels (ids 0 to %zu); there is no level %ld\n", tool.file.c_str(),
                 tool.levels.size(), tool.levels.size() - 1, level);
    return false;
}

int Check(const Tool& tool) {
    const Controllers::LevelChecker checker(tool.solver);
    const auto reports = checker.CheckAll(tool.levels);
    // Printed before the faults are looked for, so the table appears whatever the exit status.
    std::fputs(LevelTable::Table(tool.levels, reports, tool.solver).c_str(), stdout);
    for (const auto& report : reports) {
        if (!report.Valid()) return Fault;
    }
    return 0;
}

int Solve(const Tool& tool, long id) {
    // The id indexes the list unchecked here; LevelIndex has to accept it first.
    const auto& level = tool.levels[static_cast<std::size_t>(id)];
    const auto solution = tool.solver.Solve(level);
    std::fputs(LevelTable::Solution(level, static_cast<int>(id), solution, tool.solver).c_str(), stdout);
    return solution.Solvable() ? 0 : Fault;
}

// Deals new spheres to one random-mode level, saves the whole list and then solves the new deal.
// The level's mode is tested before anything changes. Since the save comes before the solve, the
// exit status tells whether the level now in the file can be won.
int Randomize(Tool& tool, long id) {
    auto& level = tool.levels[static_cast<std::size_t>(id)];
    if (!level.randomized) {
        std::fprintf(stderr, "level %ld (%s) is not in random mode; the file is left as it is\n", id, level.uid.c_str());
        return Fault;
    }
    // The seed has to be set before the spheres are dealt; afterwards it could no longer affect
    // this deal.
    if (tool.args.Has("--seed")) {
        long seed = 0;
        if (!Arguments::Index(tool.args.options.at("--seed"), seed)) return PrintUsage();
        Platform::Random::Seed(static_cast<std::uint32_t>(seed));
    }
    if (!level.RandomizeBalls()) return Fault;
    if (!Configs::LevelsFile::Save(tool.file, tool.levels)) return Usage;
    std::printf("level %ld (%s): spheres %s written to %s\n", id, level.uid.c_str(),
                LevelTable::Spheres(level, tool.solver.Masses()).c_str(), tool.file.c_str());
    // For a random-mode level, Spheres shows only the total and the kinds, as in "rnd 6 of 1/2/3".
    // The amounts dealt for each template therefore get a line of their own.
    std::string counts;
    for (const auto& e : level.spheres) counts.append(" ").append(std::to_string(e.ballAmount)).append("x").append(e.ballTemplate);
    std::printf("counts:%s\n", counts.c_str());
    return Solve(tool, id);
}

int Difficulty(const Tool& tool) {
    const Controllers::LevelDifficulty difficulty(tool.solver);
    const auto figures = difficulty.MeasureAll(tool.levels);
    const std::string out = tool.args.Has("--json") ? DifficultyTable::Json(tool.levels, figures)
                                                    : DifficultyTable::Table(tool.levels, figures);
    std::fputs(out.c_str(), stdout);
    // One unsolvable level is enough for the Fault status, but the figures of the whole list have
    // been printed by then.
    for (const auto& f : figures) {
        if (!f.solvable) return Fault;
    }
    return 0;
}

int Chart(const Tool& tool, const std::string& out) {
    const Controllers::LevelDifficulty difficulty(tool.solver);
    const auto figures = difficulty.MeasureAll(tool.levels);
    // A chart that cannot be written ends with the status for file trouble. Unsolvable levels do
    // not change the status here, unlike in Difficulty.
    if (!DifficultyChart::Draw(tool.levels, figures).WritePng(out)) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return Usage;
    }
    std::printf("%s: the curve of %zu levels\n", out.c_str(), tool.levels.size());
    std::fputs(DifficultyTable::Blocks(tool.levels, figures).c_str(), stdout);
    return 0;
}

// Fills the request from the command's two words and its options. An option that is not given
// leaves the field at its default. On false the request may be half filled, so the caller must not
// use it.
bool GenerateRequestOf(const Tool& tool, Controllers::GenerateRequest& request) {
    const auto& o = tool.args.options;
    long value = 0;
    if (!Controllers::LevelIdeas::Parse(tool.args.words[0], request.ideas)) return false;
    if (!Arguments::Number(tool.args.words[1], request.target)) return false;
    // The parse stands before the range test, because value means nothing until Index succeeds.
    // The variable is shared by all whole-number options, so each result is copied into the
    // request before the next option is read.
    if (o.count("--count") && (!Arguments::Index(o.at("--count"), value) || value < 1 || value > 100)) return false;
    if (o.count("--count")) request.count = static_cast<int>(value);
    if (o.count("--seed") && !Arguments::Index(o.at("--seed"), value)) return false;
    if (o.count("--seed")) request.seed = static_cast<std::uint32_t>(value);
    if (o.count("--tolerance") && !Arguments::Number(o.at("--tolerance"), request.tolerance)) return false;
    if (o.count("--min-fewest") && (!Arguments::Index(o.at("--min-fewest"), value) || value > 16)) return false;
    if (o.count("--min-fewest")) request.minFewest = static_cast<int>(value);
    if (o.count("--attempts") && (!Arguments::Index(o.at("--attempts"), value) || value < 1 || value > 1000000)) return false;
    if (o.count("--attempts")) request.attempts = static_cast<int>(value);
    // A tolerance of 0 is allowed and asks for the exact target; a negative one is refused.
    return request.tolerance >= 0;
}

// New levels get the next free "level_NNN" uid of the file.
std::string FreeUid(const std::vector<LevelData>& levels) {
    // The search starts one past the number of levels: with 40 levels it tries level_041 first,
    // then level_042 if that is taken. It ends because the list is finite. "%03zu" pads to three
    // digits but does not cut, so 1000 gives level_1000.
    for (std::size_t n = levels.size() + 1;; ++n) {
        char uid[32];
        std::snprintf(uid, sizeof uid, "level_%03zu", n);
        bool used = false;
        for (const auto& level : levels) used = used || level.uid == uid;
        if (!used) return uid;
    }
}

// Reads the request, asks the generator for proposals, names and saves them if --append is given,
// and prints them last. Without --append the file is not written.
int Generate(Tool& tool) {
    Controllers::GenerateRequest request;
    if (!GenerateRequestOf(tool, request)) return PrintUsage();
    const Controllers::LevelChecker checker(tool.solver);
    const Controllers::LevelDifficulty difficulty(tool.solver);
    const Controllers::LevelGenerator generator(tool.solver, checker, difficulty);
    auto proposals = generator.Propose(request, tool.levels);
    if (proposals.empty()) {
        std::fprintf(stderr, "no level of the idea %s was found in %d tries\n",
                     Controllers::LevelIdeas::Name(request.ideas).c_str(), request.attempts);
        return Fault;
    }
    std::vector<LevelData> proposed;
    std::vector<Controllers::DifficultyFigures> figures;
    // Each proposal joins tool.levels before the next is named, so FreeUid sees the names just
    // given and does not hand one out twice. The loop works on references because the new uid is
    // used again in the messages below.
    for (auto& p : proposals) {
        if (tool.args.Has("--append")) {
            p.level.uid = FreeUid(tool.levels);
            tool.levels.push_back(p.level);
        }
        // The figures carry a uid of their own; it must follow the level's, or the two tables
        // would name the same level differently.
        p.figures.uid = p.level.uid;
        proposed.push_back(p.level);
        figures.push_back(p.figures);
    }
    // Saved before anything is printed, so a failed save does not leave output that speaks of
    // appended levels.
    if (tool.args.Has("--append") && !Configs::LevelsFile::Save(tool.file, tool.levels)) return Usage;
    // JSON output stops here: the tables and messages below would make stdout unreadable as JSON.
    if (tool.args.Has("--json")) {
        std::fputs(Configs::LevelsFile::Write(proposed).c_str(), stdout);
        return 0;
    }
    const Controllers::LevelChecker table(tool.solver);
    // The proposals are checked as a list of their own, so the ids in this table start at 0 and
    // are not their positions in the file.
    std::fputs(LevelTable::Table(proposed, table.CheckAll(proposed), tool.solver).c_str(), stdout);
    std::fputs(DifficultyTable::Table(proposed, figures).c_str(), stdout);
    for (const auto& p : proposals) {
        // A proposal off the target is still listed and appended; it is only pointed out here and
        // does not change the exit status.
        if (!p.onTarget) std::printf("%s is off the target %.1f +- %.1f\n", p.level.uid.c_str(), request.target, request.tolerance);
    }
    if (tool.args.Has("--append")) std::printf("%zu levels appended to %s\n", proposals.size(), tool.file.c_str());
    return 0;
}

// Checks the command, then its words, then loads the file, and only then hands over to the
// command, so each command can rely on a loaded list.
int Run(Tool& tool) {
    const std::string& c = tool.args.command;
    // The number of words before FILE: one for a level number or picture name, two for idea and
    // target. The 0 also covers unknown commands, which the next line sorts out.
    const std::size_t own = c == "solve" || c == "randomize" || c == "chart" ? 1 : c == "generate" ? 2 : 0;
    if (c != "check" && c != "difficulty" && own == 0) return PrintUsage();
    // The count is tested first; it guarantees the words[0] and words[1] that the commands read
    // later.
    if (tool.args.words.size() < own || !FileWord(tool, own)) return PrintUsage();
    if (!Configs::LevelsFile::Load(tool.file, Content::SphereTemplateNames(), tool.levels)) return Usage;
    if (c == "check") return Check(tool);
    if (c == "difficulty") return Difficulty(tool);
    if (c == "chart") return Chart(tool, tool.args.words[0]);
    if (c == "generate") return Generate(tool);
    // Only solve and randomize get this far, and both need a level id.
    long id = 0;
    if (!LevelIndex(tool, id)) return Usage;
    return c == "solve" ? Solve(tool, id) : Randomize(tool, id);
}

// Which options each command takes.
bool OptionsFit(const Arguments& args) {
    // An option given to a command that does not take it is an error, not ignored: "check --json"
    // prints the usage. An option added to the parser in main needs an entry here too, or it is
    // refused everywhere.
    for (const auto& [name, value] : args.options) {
        const bool fits = (name == "--seed" && (args.command == "randomize" || args.command == "generate")) ||
                          (name == "--json" && (args.command == "difficulty" || args.command == "generate")) ||
                          ((name == "--count" || name == "--tolerance" || name == "--append" || name == "--min-fewest" ||
                            name == "--attempts") &&
                           args.command == "generate");
        if (!fits) return false;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    // Help and version are answered before parsing, so they need neither a valid command nor a
    // level file.
    if (App::AnswerHelpOrVersion(argc, argv, "fulcrum-levels", HelpText())) return 0;
    Tool tool;
    // The first list holds options that stand alone, the second those that take a value.
    if (!Arguments::Parse(argc, argv, {"--json", "--append"}, {"--seed", "--count", "--tolerance", "--min-fewest", "--attempts"}, tool.args) ||
        !OptionsFit(tool.args)) {
        return PrintUsage();
    }
    return Run(tool);
}
