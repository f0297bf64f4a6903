#pragma once
#include <cstdint>

#include "localization/LocalizationSystem.h"

namespace UI {

// The full font size of the hint's texts in one language: the same hint is much longer in
// some languages than in others.
struct LangSize {
    Localization::LocalizationSystem::Language Language = Localization::LocalizationSystem::Language::English;
    std::int32_t MaxSize = 0;
};

}  // namespace UI
