/*
 * Turns a comma-separated list of words into three flags. FromEnvironment reads the text, Parse
 * cuts it up and trims spaces, and Apply changes the flags a word names, so of two conflicting
 * words the later wins.
 */
#include "platform/services/AdMediationSettings.h"

#include <cstdlib>
#include <string>

#include "platform/Log.h"

namespace Platform {

bool AdMediationSettings::Apply(std::string_view word) {
    if (word == "available") {
        rewardedAvailable = true;
        allPlacementsCapped = false;
    } else if (word == "unavailable") {
        // The cap flag stays as it was, so "capped,unavailable" ends with videos both unavailable
        // and capped.
        rewardedAvailable = false;
    } else if (word == "capped") {
        rewardedAvailable = true;
        allPlacementsCapped = true;
    } else if (word == "fail-interstitial") {
        interstitialLoadFails = true;
    } else if (word == "load-interstitial") {
        interstitialLoadFails = false;
    } else {
        return false;
    }
    return true;
}

AdMediationSettings AdMediationSettings::Parse(std::string_view list) {
    AdMediationSettings settings;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        std::string_view word = list.substr(0, comma);
        // Without a comma the word above was the whole rest, and the list must be emptied here:
        // npos + 1 wraps to 0, which would parse the same text forever.
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
        while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
        if (word.empty()) continue;
        if (!settings.Apply(word))
            Log::Warning(std::string(EnvironmentVariable) + ": unknown word \"" + std::string(word.substr(0, 40)) +
                         "\" (available, unavailable, capped, fail-interstitial, load-interstitial)");
    }
    return settings;
}

AdMediationSettings AdMediationSettings::FromEnvironment() {
    const char* value = std::getenv(EnvironmentVariable);
    return value ? Parse(value) : AdMediationSettings{};
}

}  // namespace Platform
