#pragma once
#include <memory>
#include <vector>

#include "content/SceneTemplates.h"
#include "platform/Template.h"

namespace CoreConfigs::Configs {
class ConfigLibrary;
}
namespace Customization {
class SkinConfig;
}

namespace Content {

// The runner's skins: each is a look (colours and the cap) and a price in coins. The first is
// free and is the runner's own look; the rest get dearer down the list.
struct SkinLook {
    const char* uid;
    RunnerLook look;
    int price;
};
const std::vector<SkinLook>& SkinLooks();

// Registers one skin config per look in the library, ids in list order, each with the runner
// template of its look and a preview figure drawn in the same colours. The configs are the
// caller's to keep as long as the library (they hold the player's purchases of one run).
std::vector<std::unique_ptr<Customization::SkinConfig>> RegisterSkins(CoreConfigs::Configs::ConfigLibrary& library);

// A small standing figure made of interface shapes in the look's colours: the shop's preview
// of a skin. It fills the rectangle it is placed in.
Platform::Template SkinPreviewTemplate(RunnerLook look);

}  // namespace Content
