#pragma once
#include <string>
#include <vector>

#include "foundation/ConfigBase.h"
#include "monetization/Links.h"
#include "monetization/PreviewClip.h"

namespace CrossAds {

// One promoted game of the maker: its title, its preview clip and its store links.
class CrossAdConfig : public CoreConfigs::Configs::ConfigBase {
public:
    std::string _gameTitle;
    PreviewClip _videoClip;
    // A new config holds one entry per platform, in the enumeration's order, with no address.
    std::vector<Links> _links{{System::Android, ""}, {System::IOS, ""}, {System::Undefined, ""}};

    const std::string& GameTitle() const { return _gameTitle; }
    const PreviewClip& VideoClip() const { return _videoClip; }
    const std::vector<Links>& Urls() const { return _links; }
};

}  // namespace CrossAds
