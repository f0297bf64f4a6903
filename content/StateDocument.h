#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace Content {

// The game's state as one JSON document: what tests, bots and bug reports read after playing
// by pointer events. `log` is the list of developer log lines since start.
nlohmann::ordered_json StateDocument(const Platform::LogTail& log);

}  // namespace Content
