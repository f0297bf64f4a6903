/*
 * Works out how many pieces of each template the levels can need and sets that against what the
 * pool and the two current levels hold. LevelNeeds gives the worst case for one level; PoolCensus
 * takes the largest over all levels and adds up idle and used pieces. It needs the game controller
 * and the pool to exist.
 */
#include "app/sim/PoolCensus.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "foundation/LevelDetail.h"
#include "foundation/ObjectPool.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelData.h"
#include "platform/GameObject.h"

namespace App {
namespace {
// How many pieces of each template one level can need at most, random draws included.
std::map<std::string, int> LevelNeeds(const Configs::LevelData& level) {
    std::map<std::string, int> need{{"Plank", 1}, {"Ground", 2}};
    need["Bomb"] = level.hasBombs ? static_cast<int>(level.bombPositions.size()) : 0;
    for (std::size_t i = 0; i < level.spheres.size(); ++i) {
        const auto& entry = level.spheres[i];
        // Any of the drawn kinds might take all the draws, so with rndAmount 5 each of them is
        // allowed 5.
        const bool drawn = level.randomized && i < static_cast<std::size_t>(Configs::LevelData::RandomKinds);
        need[entry.ballTemplate] += std::max(0, drawn ? level.rndAmount : entry.ballAmount);
    }
    if (level.disbalanced) {
        for (const auto& entry : level.disbalancedSpheres) {
            if (!level.randomDisbalance) {
                ++need[entry.ballTemplate];
                continue;
            }
            // A random counterweight can be any kind of the level, so each such entry adds one to
            // all of them.
            for (const auto& kind : level.spheres) ++need[kind.ballTemplate];
        }
    }
    return need;
}

// Pieces are matched by the prototype they were cloned from, by pointer and not by name.
int InUse(const std::vector<Pools::LevelDetail*>& pieces, const Pools::LevelDetail* origin) {
    return static_cast<int>(std::count_if(pieces.begin(), pieces.end(),
                                          [&](const Pools::LevelDetail* p) { return p->Origin() == origin; }));
}
}  // namespace

nlohmann::ordered_json PoolCensus() {
    auto* game = Controllers::GameController::Instance();
    std::map<std::string, int> largest;
    // The maximum is taken per template: needs of 3 and 5 in two levels give 5, and a bound of 10.
    for (const auto* config : game->_levels)
        for (const auto& [name, need] : LevelNeeds(config->Data())) largest[name] = std::max(largest[name], need);
    auto* pool = ::Pools::ObjectPool::Instance();
    nlohmann::ordered_json pools = nlohmann::ordered_json::object();
    for (const auto& [name, need] : largest) {
        Platform::GameObject* prototype = Content::GameContent::Get().Prototype(name);
        auto* origin = prototype ? prototype->GetComponent<Pools::LevelDetail>() : nullptr;
        // A template without a prototype or its LevelDetail has no pool to look up and is left
        // out.
        if (!origin) continue;
        const int idle = pool->IdleCount(origin);
        const int made = idle + InUse(game->LevelDetails(), origin) + InUse(game->LastLevelDetails(), origin);
        // Two levels stand side by side while the runner crosses from one to the next.
        pools[name] = {{"made", made}, {"idle", idle}, {"bound", 2 * need}};
    }
    pools["clones"] = pool->ClonesMade();
    return pools;
}

}  // namespace App
