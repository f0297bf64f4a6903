#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/LevelData.h"

namespace Configs {

// The authored level list on disk: {"levels": [ {uid, randomized, rndAmount, disbalanced,
// randomDisbalance, disbalancedSpheres, spheres, sticks[, bombPositions]} ... ]}, where a sphere
// entry is {"ballTemplate", "ballAmount"} and a bomb position {"x", "y", "z"}. Every key but
// bombPositions is required and no other key is allowed, so a typo is an error, not a default.
// A level with any problem (a field of the wrong type, or a number beyond the limits LevelData::
// LimitErrors holds it to) is refused with its reason; the levels that pass still load. A file
// that is no level list at all loads none.
class LevelsFile {
public:
    // Parses a level file's text. Each problem is logged as an error naming the level index and
    // the field (or the parse error's line, column and byte) and added to errors when given.
    // levels becomes the levels that passed, in file order; true when every level passed (the
    // level tool refuses a file with any problem, the game plays what passed).
    // knownTemplates: the sphere templates the content defines.
    static bool Parse(std::string_view text, const std::vector<std::string>& knownTemplates,
                      std::vector<LevelData>& levels, std::vector<std::string>* errors = nullptr,
                      const std::string& source = "levels.json");

    // Parse through the document alone (Parse reads a file without problems more quickly, to
    // the same levels).
    static bool ParseDocument(std::string_view text, const std::vector<std::string>& knownTemplates,
                              std::vector<LevelData>& levels, std::vector<std::string>* errors = nullptr,
                              const std::string& source = "levels.json");

    // Reads and parses a file; a missing file is an error like any other.
    static bool Load(const std::string& path, const std::vector<std::string>& knownTemplates,
                     std::vector<LevelData>& levels, std::vector<std::string>* errors = nullptr);

    // The file's text for these levels, in the same shape, indented by 2, ending in a newline.
    static std::string Write(const std::vector<LevelData>& levels);

    // Writes through a temporary file renamed over the old one, so a failed write keeps the old
    // file whole. Logs an error and returns false when it cannot.
    static bool Save(const std::string& path, const std::vector<LevelData>& levels);
};

}  // namespace Configs
