// The broad phase must report exactly the pairs a check of every pair reports, once each,
// whatever the mix of sizes and places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/BroadPhase.h"

using namespace Platform;

namespace {

using PairSet = std::set<std::pair<std::uint32_t, std::uint32_t>>;

// The reference answer, by brute force. With j starting above i, each pair appears once with the
// smaller index first, the same form Found insists on.
PairSet EveryPair(const std::vector<Vec3>& centres, const std::vector<float>& radii) {
    PairSet out;
    for (std::uint32_t i = 0; i < centres.size(); ++i)
        for (std::uint32_t j = i + 1; j < centres.size(); ++j) {
            Vec3 d = centres[i] - centres[j];
            float reach = radii[i] + radii[j];
            // Written as "not farther than" so that touching spheres count, and so does any pair
            // whose distance is NaN, since a comparison with NaN is false. Turning it into <=
            // would drop the NaN pairs.
            if (!(Vec3::Dot(d, d) > reach * reach)) out.insert({i, j});
        }
    return out;
}

PairSet Found(BroadPhase& broad, const std::vector<Vec3>& centres, const std::vector<float>& radii) {
    PairSet out;
    for (const auto& p : broad.Find(centres, radii)) {
        EXPECT_LT(p.first, p.second);
        // A set swallows repeats, so comparing sets alone would miss a pair reported twice. The
        // insert result is what catches it.
        EXPECT_TRUE(out.insert({p.first, p.second}).second) << "pair " << p.first << "," << p.second << " twice";
    }
    return out;
}

struct Field {
    const char* name;
    int count;
    float spread;                // centres in a cube of this side
    float smallest, largest;     // radii drawn between these
    int giants;                  // and this many far bigger than the rest
};

TEST(BroadPhaseTest, FindsWhatEveryPairFindsOnceEach) {
    const Field fields[] = {
        {"sparse", 300, 100, 0.3f, 0.6f, 0},
        {"crowded", 300, 6, 0.3f, 0.6f, 0},
        {"mixed sizes", 300, 30, 0.05f, 4.0f, 0},
        {"with floors", 300, 20, 0.3f, 0.5f, 3},
        {"one place", 50, 0, 0.5f, 0.5f, 0},
        {"flat row", 200, 40, 0.4f, 0.4f, 1},
    };
    std::mt19937 random(7);
    BroadPhase broad;
    for (const Field& f : fields) {
        // A spread of 0 puts every centre at the origin, so the 50 spheres of "one place" must
        // give all 50 * 49 / 2 = 1225 pairs.
        std::uniform_real_distribution<float> at(-f.spread / 2, f.spread / 2), size(f.smallest, f.largest);
        std::vector<Vec3> centres;
        std::vector<float> radii;
        for (int i = 0; i < f.count; ++i) {
            const bool flat = std::string(f.name) == "flat row";
            centres.push_back({at(random), flat ? 0 : at(random), flat ? 0 : at(random)});
            radii.push_back(size(random));
        }
        for (int g = 0; g < f.giants; ++g) {
            centres.push_back({at(random), at(random), at(random)});
            // Big enough to touch everything in its scene: the farthest two centres in a cube of
            // side 20 are about 35 apart, and in the flat row a giant is at most about 49 from any
            // other.
            radii.push_back(60);
        }
        EXPECT_EQ(Found(broad, centres, radii), EveryPair(centres, radii)) << f.name;
    }
}

TEST(BroadPhaseTest, OddPlacesAndSizesStillPairLikeEveryPair) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // 3e9 lies beyond the range of a 32-bit int, and floats there are 256 apart, so adding 0.5
    // changes nothing and those two coincide. The NaN centre and the infinite radius each pair
    // with everything, by the reference's rule.
    std::vector<Vec3> centres = {{0, 0, 0}, {0.5f, 0, 0}, {nan, 0, 0}, {inf, 0, 0}, {3e9f, 0, 0},
                                 {3e9f + 0.5f, 0, 0}, {1, 1, 1}, {-1e-9f, 0, 0}};
    std::vector<float> radii = {0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0, inf};
    BroadPhase broad;
    EXPECT_EQ(Found(broad, centres, radii), EveryPair(centres, radii));
    EXPECT_TRUE(broad.Find({}, {}).empty());
}

TEST(BroadPhaseTest, MovingFieldStaysRightStepAfterStep) {
    // The same object reused over changing scenes, as the physics step uses it.
    BroadPhase broad;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    std::vector<Vec3> centres;
    std::vector<float> radii;
    for (int i = 0; i < 400; ++i) {
        // At rest nothing touches: columns are 1 apart with a reach of at most 0.9, rows 0.8 apart
        // with at most 0.79. The jitter makes pairs come and go.
        centres.push_back({static_cast<float>(i % 20), static_cast<float>(i / 20) * 0.8f, 0});
        radii.push_back(i % 3 == 0 ? 0.45f : 0.34f);
    }
    for (int step = 0; step < 20; ++step) {
        for (Vec3& c : centres) c += {jitter(random), jitter(random), 0};
        // Shrinking the scene halfway would expose anything kept from the larger one, as pairs
        // with indices of 150 or more.
        if (step == 10) centres.resize(150), radii.resize(150);
        ASSERT_EQ(Found(broad, centres, radii), EveryPair(centres, radii)) << "step " << step;
    }
}

}  // namespace
