#pragma once
#include <nlohmann/json.hpp>

namespace App {

// The pools' pieces of every template against twice the largest level's need (two levels stand
// side by side while the runner crosses): {name: {made, idle, bound}, ..., clones}. A template
// is over its bound when `made` > `bound`.
nlohmann::ordered_json PoolCensus();

}  // namespace App
