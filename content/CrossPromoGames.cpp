/*
 * Turns a constant table of games into cross-ad configs, built on first use and kept until the
 * process ends. Make fills one config per table row, Store owns the results and lists plain
 * pointers to them, and All and Register both read that list, so whichever runs first triggers the
 * building.
 */
#include "content/CrossPromoGames.h"

#include <memory>

#include "foundation/ConfigLibrary.h"
#include "monetization/CrossAdConfig.h"

using CrossAds::CrossAdConfig;
using CrossAds::System;
using Platform::Color;

namespace Content {
namespace {

struct Game {
    const char* uid;
    const char* title;
    const char* android;
    const char* ios;
    CrossAds::PreviewClip clip;
};

std::vector<std::unique_ptr<CrossAdConfig>> Make() {
    using Platform::ImageShape;
    const Game games[] = {
        {"cross_ad_stack_tower", "Stack Tower", "market://details?id=com.fulcrum.stacktower",
         "https://apps.fulcrum.example/stack-tower",
         {Color::Rgb(0x264653), {Color::Rgb(0xE9C46A), Color::Rgb(0xF4A261), Color::Rgb(0xE76F51)},
          ImageShape::RoundedRectangle, 0.9f, 30}},
        {"cross_ad_color_drops", "Color Drops", "market://details?id=com.fulcrum.colordrops",
         "https://apps.fulcrum.example/color-drops",
         {Color::Rgb(0x1D3557),
          {Color::Rgb(0xEF476F), Color::Rgb(0xFFD166), Color::Rgb(0x06D6A0), Color::Rgb(0x118AB2)},
          ImageShape::Circle, 0.7f, 40}},
        {"cross_ad_marble_loop", "Marble Loop", "market://details?id=com.fulcrum.marbleloop",
         "https://apps.fulcrum.example/marble-loop",
         {Color::Rgb(0x3D405B), {Color::Rgb(0xF2CC8F), Color::Rgb(0x81B29A)}, ImageShape::Circle, 1.1f, 46}},
    };
    std::vector<std::unique_ptr<CrossAdConfig>> out;
    for (const Game& g : games) {
        auto config = std::make_unique<CrossAdConfig>();
        config->_uid = g.uid;
        config->_gameTitle = g.title;
        config->_videoClip = g.clip;
        config->_links = {{System::Android, g.android}, {System::IOS, g.ios}, {System::Undefined, ""}};
        out.push_back(std::move(config));
    }
    return out;
}

// Members are initialised in the order they are declared, so owned is already filled when the
// constructor body collects the pointers. Each config sits in its own heap allocation, and its
// pointer holds as long as owned is left alone.
struct Store {
    std::vector<std::unique_ptr<CrossAdConfig>> owned = Make();
    std::vector<CrossAdConfig*> pointers;
    Store() {
        for (auto& c : owned) pointers.push_back(c.get());
    }
};
// Built once from the constant list above and never changed: every engine may share it.
Store& Games() {
    static Store store;
    return store;
}

}  // namespace

const std::vector<CrossAdConfig*>& CrossPromoGames::All() { return Games().pointers; }

void CrossPromoGames::Register(CoreConfigs::Configs::ConfigLibrary& library) {
    // A uid the library already holds is skipped, so registering twice with the same library adds
    // nothing new. The library is handed plain pointers; Store keeps the ownership.
    for (CrossAdConfig* config : All())
        if (!library.Contains(config->Uid())) library.AddConfig(config->Uid(), config);
}

}  // namespace Content
