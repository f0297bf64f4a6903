#pragma once
#include <vector>

namespace CrossAds {
class CrossAdConfig;
}
namespace CoreConfigs::Configs {
class ConfigLibrary;
}

namespace Content {

// The maker's other games that the promotion button shows, in rotation order. The configs
// live for the whole process.
class CrossPromoGames {
public:
    static const std::vector<CrossAds::CrossAdConfig*>& All();
    // Adds the configs to the library under their uids, once.
    static void Register(CoreConfigs::Configs::ConfigLibrary& library);
};

}  // namespace Content
