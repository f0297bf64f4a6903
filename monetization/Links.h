#pragma once
#include <string>

#include "monetization/System.h"

namespace CrossAds {

// A promoted game's store address on one platform.
struct Links {
    System system = System::Android;
    std::string link;
};

}  // namespace CrossAds
