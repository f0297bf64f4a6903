// The level file loader over any text: it accepts or refuses without a crash, a refusal leaves
// the previous list untouched, and an accepted list writes back to a file that loads as the same
// list. The checks the game runs on every level it builds run on every accepted level too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "gameplay/LevelData.h"
#include "gameplay/LevelsFile.h"

namespace {
const std::vector<std::string> Templates = {"Sphere1", "Sphere2", "Sphere3", "Sphere4", "Sphere5", "Sphere6"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::MuteLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<Configs::LevelData> levels(1);
    levels[0].uid = "previous";
    std::vector<std::string> errors;
    if (!Configs::LevelsFile::Parse(text, Templates, levels, &errors)) {
        Fuzz::Require(!errors.empty(), "a refused file says why");
        Fuzz::Require(levels.size() == 1 && levels[0].uid == "previous", "a refused file changes nothing");
        return 0;
    }
    Fuzz::Require(errors.empty() && !levels.empty(), "an accepted file has levels and no errors");
    for (const auto& level : levels) {
        level.CheckForErrors();
        (void)level.LimitErrors();
        (void)level.GetFullAmount();
        (void)level.DisbalancePlacements();
        (void)level.DisbalanceCandidates();
    }
    const std::string written = Configs::LevelsFile::Write(levels);
    std::vector<Configs::LevelData> again;
    Fuzz::Require(Configs::LevelsFile::Parse(written, Templates, again), "a written level file loads");
    Fuzz::Require(Configs::LevelsFile::Write(again) == written, "a written level file loads unchanged");
    return 0;
}
