#pragma once
#include <vector>

#include "content/SceneTemplates.h"
#include "platform/Template.h"

namespace CoreConfigs::Configs {
class ConfigLibrary;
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
// template of its look and a preview figure drawn in the same colours. Registering again does
// nothing.
void RegisterSkins(CoreConfigs::Configs::ConfigLibrary& library);

// A small standing figure made of interface shapes in the look's colours: the shop's preview
// of a skin. It fills the rectangle it is placed in.
Platform::Template SkinPreviewTemplate(RunnerLook look);

}  // namespace Content
