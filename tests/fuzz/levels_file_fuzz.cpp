// The level file loader over any text: it accepts or refuses without a crash; the levels it
// passes (all of them, or those beside refused ones) hold every limit of the one validation, and
// they write back to a file that loads as the same list. The checks the game runs on every level
// it builds run on every passed level too. The quick reader, which Parse tries first, takes
// only what the document reader passes whole, and reads it to the same levels.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "gameplay/LevelData.h"
#include "gameplay/LevelsFile.h"
#include "gameplay/LevelsQuickReader.h"

namespace {
const std::vector<std::string> Templates = {"Sphere1", "Sphere2", "Sphere3", "Sphere4", "Sphere5", "Sphere6"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::MuteLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<Configs::LevelData> levels(1);
    levels[0].uid = "previous";
    std::vector<std::string> errors;
    // The quick reader takes only what the document reader passes whole, to the same levels.
    std::vector<Configs::LevelData> quick, document;
    if (Configs::LevelsQuickReader::Read(text, Templates, quick)) {
        Fuzz::Require(Configs::LevelsFile::ParseDocument(text, Templates, document),
                      "the quick reader takes only a file the document reader passes");
        Fuzz::Require(Configs::LevelsFile::Write(quick) == Configs::LevelsFile::Write(document),
                      "the quick reader reads the document reader's levels");
    }
    const bool all = Configs::LevelsFile::Parse(text, Templates, levels, &errors);
    Fuzz::Require(all == errors.empty(), "a file is refused in part exactly when it says why");
    if (all) Fuzz::Require(!levels.empty(), "an accepted file has levels");
    for (const auto& level : levels) {
        Fuzz::Require(level.uid != "previous" || text.find("previous") != std::string_view::npos,
                      "the previous list is replaced");
        Fuzz::Require(level.LimitErrors().empty(), "a passed level holds every limit");
        Fuzz::Require(level.GetFullAmount() <= Configs::LevelData::MaxRowSpheres, "a passed level's row fits");
        level.CheckForErrors();
        (void)level.DisbalancePlacements();
        (void)level.DisbalanceCandidates();
    }
    if (levels.empty()) return 0;
    const std::string written = Configs::LevelsFile::Write(levels);
    std::vector<Configs::LevelData> again;
    Fuzz::Require(Configs::LevelsFile::Parse(written, Templates, again), "a written level file loads");
    Fuzz::Require(Configs::LevelsFile::Write(again) == written, "a written level file loads unchanged");
    return 0;
}
