#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ConfigBase.h"
#include "gameplay/LevelData.h"
#include "platform/Math.h"

namespace Platform {
class GameObject;
}

namespace Configs {

// One entry of a sphere list: the sphere template and, in the player's list, how many of it;
// in the disbalance list, the stick slot the sphere starts on.
struct BallOnLevel {
    Platform::GameObject* ballTemplate = nullptr;
    int ballAmount = 0;
};

// One authored level. The data lives in a LevelData (the shape of the level file); sphere
// templates are resolved by name when the level is read from the list.
class LevelConfig : public CoreConfigs::Configs::ConfigBase {
public:
    using TemplateResolver = std::function<Platform::GameObject*(const std::string& name)>;

    LevelConfig(LevelData data, TemplateResolver resolver);

    bool Randomized() const { return _data.randomized; }
    int RndAmount() const { return _data.rndAmount; }
    bool Disbalanced() const { return _data.disbalanced; }
    bool RandomDisbalance() const { return _data.randomDisbalance; }
    std::vector<BallOnLevel> DisBalls() const { return Resolve(_data.disbalancedSpheres); }
    std::vector<BallOnLevel> Spheres() const { return Resolve(_data.spheres); }
    const std::vector<bool>& Sticks() const { return _data.sticks; }
    // Absent when the level has no bomb list.
    std::optional<std::vector<Platform::Vec3>> Bombs() const;

    int GetFullAmount() const { return _data.GetFullAmount(); }
    void RandomizeBalls() { _data.RandomizeBalls(); }
    void RandomizeDisbalance() { _data.RandomizeDisbalance(); }
    void CheckForErrors() const { _data.CheckForErrors(); }

    const LevelData& Data() const { return _data; }

private:
    std::vector<BallOnLevel> Resolve(const std::vector<BallOnLevelData>& list) const;
    LevelData _data;
    TemplateResolver _resolver;
};

}  // namespace Configs
