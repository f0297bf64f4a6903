#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/LevelData.h"

namespace Configs {

// The level list read straight into levels, without building a document first: the game
// starts with it (the whole list is read at every start, and the document reader spends
// several times as long). It takes only a file that the document reader would pass whole:
// every level of the shape LevelsFile describes, every value within its limits, plain ASCII
// strings without escapes, no key given twice. For anything else it declines (false, levels
// untouched), and the document reader reads the file and names each problem.
class LevelsQuickReader {
public:
    static bool Read(std::string_view text, const std::vector<std::string>& knownTemplates,
                     std::vector<LevelData>& levels);
};

}  // namespace Configs
