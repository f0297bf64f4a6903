#pragma once
#include <string>
#include <utility>

namespace Localization {

// A text key held by a label. Unlike LocalizationSystem::Localize it has no fallback:
// a key missing from the table shows as an empty label, which is easy to spot.
struct LocalizedString {
    std::string key;

    LocalizedString() = default;
    LocalizedString(std::string text) : key(std::move(text)) {}        // NOLINT: a key converts implicitly
    LocalizedString(const char* text) : key(text ? text : "") {}        // NOLINT

    // The key's text in the current language; empty when the key is absent.
    std::string Value() const;
};

}  // namespace Localization
