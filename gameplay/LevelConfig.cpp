/*
 * Serves one level's stored data in the shapes the scene uses, turning template names into game
 * objects and plain points into vectors anew on each call.
 */
#include "gameplay/LevelConfig.h"

namespace Configs {

LevelConfig::LevelConfig(LevelData data, TemplateResolver resolver)
    : _data(std::move(data)), _resolver(std::move(resolver)) {
    // Read from _data, as the data parameter has been moved from by now.
    _uid = _data.uid;
}

std::vector<BallOnLevel> LevelConfig::Resolve(const std::vector<BallOnLevelData>& list) const {
    std::vector<BallOnLevel> out;
    out.reserve(list.size());
    // With no resolver set, each entry keeps its amount and gets a null template.
    for (const auto& entry : list) out.push_back({_resolver ? _resolver(entry.ballTemplate) : nullptr, entry.ballAmount});
    return out;
}

std::optional<std::vector<Platform::Vec3>> LevelConfig::Bombs() const {
    if (!_data.hasBombs) return std::nullopt;
    std::vector<Platform::Vec3> bombs;
    bombs.reserve(_data.bombPositions.size());
    for (const auto& b : _data.bombPositions) bombs.push_back({b.x, b.y, b.z});
    return bombs;
}

}  // namespace Configs
