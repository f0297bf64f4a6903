#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/render/FrameDamage.h"

using Platform::Render::FrameDamage;
using Box = FrameDamage::Box;

namespace {

constexpr int W = 400, H = 800;

struct Thing {
    int list;
    std::uint64_t fingerprint;
    Box box;
};

std::optional<Box> Frame(FrameDamage& damage, std::uint64_t everywhere, const std::vector<Thing>& things) {
    damage.Begin(everywhere);
    for (const Thing& t : things) damage.Add(t.list, t.fingerprint, t.box);
    std::optional<Box> out = damage.Damage(W, H);
    damage.Commit();
    return out;
}

const std::vector<Thing> Scene = {{0, 1, {10, 10, 50, 50}}, {1, 2, {100, 100, 120, 110}}, {2, 3, {300, 700, 390, 790}}};

}  // namespace

// What changed is what is redrawn: where a thing was and where it is now, with a rim for its
// antialiased edge; anything whose place is not known draws the whole screen.
TEST(FrameDamageTest, DamageCoversWhereAChangedThingWasAndIsNow) {
    const struct {
        const char* what;
        std::uint64_t everywhere;
        std::vector<Thing> next;
        std::optional<Box> damage;
    } cases[] = {
        {"the same frame", 7, Scene, Box{}},
        {"a thing moved", 7, {{0, 1, {10, 10, 50, 50}}, {1, 9, {130, 100, 150, 110}}, {2, 3, {300, 700, 390, 790}}},
         Box{98, 98, 152, 112}},
        {"a thing changed in place", 7, {{0, 1, {10, 10, 50, 50}}, {1, 2, {100, 100, 120, 110}}, {2, 4, {300, 700, 390, 790}}},
         Box{298, 698, 392, 792}},
        {"a thing moved off the screen", 7,
         {{0, 5, {-90, -90, -10, -10}}, {1, 2, {100, 100, 120, 110}}, {2, 3, {300, 700, 390, 790}}},
         Box{0, 0, 52, 52}},  // where it was, cut to the screen
        {"one thing more", 7, {{0, 1, {10, 10, 50, 50}}, {0, 6, {0, 0, 1, 1}}, {1, 2, {100, 100, 120, 110}}, {2, 3, {300, 700, 390, 790}}},
         std::nullopt},
        {"the camera moved", 8, Scene, std::nullopt},
        {"most of the screen changed", 7, {{0, 1, {10, 10, 50, 50}}, {1, 9, {0, 0, 400, 700}}, {2, 3, {300, 700, 390, 790}}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        FrameDamage damage;
        EXPECT_FALSE(Frame(damage, 7, Scene).has_value()) << c.what << ": the first frame is drawn whole";
        const std::optional<Box> got = Frame(damage, c.everywhere, c.next);
        ASSERT_EQ(got.has_value(), c.damage.has_value()) << c.what;
        if (!got) continue;
        EXPECT_EQ(got->Empty(), c.damage->Empty()) << c.what;
        if (got->Empty()) continue;
        EXPECT_EQ(got->x0, c.damage->x0) << c.what;
        EXPECT_EQ(got->y0, c.damage->y0) << c.what;
        EXPECT_EQ(got->x1, c.damage->x1) << c.what;
        EXPECT_EQ(got->y1, c.damage->y1) << c.what;
    }
}

// The next frame is held against the last one drawn, and after Forget against none.
TEST(FrameDamageTest, EachFrameIsHeldAgainstTheLastOneDrawn) {
    FrameDamage damage;
    Frame(damage, 7, Scene);
    std::vector<Thing> moved = Scene;
    moved[1].fingerprint = 10;
    EXPECT_FALSE(Frame(damage, 7, moved)->Empty());
    EXPECT_TRUE(Frame(damage, 7, moved)->Empty()) << "the moved frame is now the last";
    damage.Forget();
    EXPECT_FALSE(Frame(damage, 7, moved).has_value());
}
