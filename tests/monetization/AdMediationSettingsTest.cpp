/*
 * Checks how a comma-separated list of words sets the answers of the simulated ad provider. The
 * words arrive in three ways: through Parse, through an environment variable for a newly built
 * provider, and through ApplyWord on a provider that is already running. The last test covers the
 * time before Init has succeeded, when nothing is available.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Log.h"
#include "platform/services/AdMediationSettings.h"
#include "platform/services/AdMediationSimulated.h"

namespace {

using Platform::AdMediationSettings;

TEST(AdMediationSettings, WordsApplyLeftToRightAndUnknownOnesAreLoggedAndSkipped) {
    // A later word overrides an earlier one on the same setting, so "unavailable,available" ends
    // as available. A space after a comma is accepted. "Capped,,often" warns twice, for Capped and
    // for often; the gap between the commas adds no warning.
    struct Case {
        const char* list;
        bool available, capped, loadFails;
        int warnings;
    } cases[] = {
        {"", true, false, false, 0},
        {"unavailable", false, false, false, 0},
        {"capped", true, true, false, 0},
        {"capped, fail-interstitial", true, true, true, 0},
        {"unavailable,available", true, false, false, 0},
        {"fail-interstitial,load-interstitial", true, false, false, 0},
        {"Capped,,often", true, false, false, 2},  // words are case-sensitive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        Platform::LogCapture log;
        const AdMediationSettings s = AdMediationSettings::Parse(c.list);
        EXPECT_EQ(s.rewardedAvailable, c.available);
        EXPECT_EQ(s.allPlacementsCapped, c.capped);
        EXPECT_EQ(s.interstitialLoadFails, c.loadFails);
        EXPECT_EQ(log.CountLevel(Platform::Log::Level::Warning), c.warnings);
    }
}

TEST(AdMediationSettings, TheEnvironmentSetsHowANewProviderAnswers) {
    ::setenv(AdMediationSettings::EnvironmentVariable, "capped,fail-interstitial", 1);
    // The variable is read while the provider is built: it is removed again before Init, yet the
    // cap still applies.
    Platform::AdMediationSimulated provider;
    ::unsetenv(AdMediationSettings::EnvironmentVariable);
    provider.Init("8e2f7a0b4");
    EXPECT_TRUE(provider.IsRewardedVideoAvailable());
    EXPECT_TRUE(provider.IsRewardedVideoPlacementCapped("SkipLevelVideo"));

    // Built after the variable is gone, so the cap of the first provider must not show up here.
    Platform::AdMediationSimulated plain;
    plain.Init("8e2f7a0b4");
    EXPECT_FALSE(plain.IsRewardedVideoPlacementCapped("SkipLevelVideo"));
}

TEST(AdMediationSettings, AvailableAlsoLiftsCapsOnSinglePlacements) {
    Platform::AdMediationSimulated provider{AdMediationSettings{}};
    provider.Init("8e2f7a0b4");
    provider.SetPlacementCapped("SkinWindowVideo", true);
    // A word about interstitials leaves the cap on a single placement alone; only "available"
    // below lifts it.
    EXPECT_TRUE(provider.ApplyWord("fail-interstitial"));
    EXPECT_TRUE(provider.IsRewardedVideoPlacementCapped("SkinWindowVideo"));
    EXPECT_TRUE(provider.ApplyWord("available"));
    EXPECT_FALSE(provider.IsRewardedVideoPlacementCapped("SkinWindowVideo"));
    // False tells the caller that the word was not applied.
    EXPECT_FALSE(provider.ApplyWord("watch"));
    EXPECT_FALSE(provider.ApplyWord("sometimes"));
}

TEST(AdMediationSettings, NothingIsAvailableBeforeTheServiceStarts) {
    Platform::AdMediationSimulated provider{AdMediationSettings{}};
    EXPECT_FALSE(provider.IsRewardedVideoAvailable());
    Platform::LogCapture log;
    // A refused Init logs one error and leaves the provider not initialised, but it can be called
    // again, as the next Init shows.
    provider.Init("");
    EXPECT_FALSE(provider.IsInitialized());
    EXPECT_EQ(log.CountLevel(Platform::Log::Level::Error), 1);
    provider.Init("8e2f7a0b4");
    EXPECT_TRUE(provider.IsRewardedVideoAvailable());
}

}  // namespace
