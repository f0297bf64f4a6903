#pragma once
#include <cstdint>

namespace CrossAds {

// The store platform a promoted game's link leads to.
enum class System : std::uint8_t { Android = 0, IOS = 1, Undefined = 2 };

}  // namespace CrossAds
