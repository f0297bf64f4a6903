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

std::optional<FrameDamage::Parts> Frame(FrameDamage& damage, std::uint64_t everywhere, const std::vector<Thing>& things) {
    damage.Begin(everywhere);
    for (const Thing& t : things) damage.Add(t.list, t.fingerprint, t.box);
    std::optional<FrameDamage::Parts> out = damage.Damage(W, H);
    damage.Commit();
    return out;
}

const std::vector<Thing> Scene = {{0, 1, {10, 10, 50, 50}}, {1, 2, {100, 100, 120, 110}}, {2, 3, {300, 700, 390, 790}}};

bool Same(const Box& a, const Box& b) { return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1; }

}  // namespace

// What changed is what is redrawn: where a thing was and where it is now, with a rim for its
// antialiased edge, close changes as one part and apart ones apart; anything whose place is
// not known draws the whole screen.
TEST(FrameDamageTest, DamageCoversWhereAChangedThingWasAndIsNow) {
    const struct {
        const char* what;
        std::uint64_t everywhere;
        std::vector<Thing> next;
        std::optional<std::vector<Box>> parts;
    } cases[] = {
        {"the same frame", 7, Scene, std::vector<Box>{}},
        {"a thing moved", 7, {{0, 1, {10, 10, 50, 50}}, {1, 9, {130, 100, 150, 110}}, {2, 3, {300, 700, 390, 790}}},
         std::vector<Box>{{98, 98, 152, 112}}},
        {"a thing changed in place", 7, {{0, 1, {10, 10, 50, 50}}, {1, 2, {100, 100, 120, 110}}, {2, 4, {300, 700, 390, 790}}},
         std::vector<Box>{{298, 698, 392, 792}}},
        {"two things far apart changed", 7, {{0, 5, {10, 10, 50, 50}}, {1, 2, {100, 100, 120, 110}}, {2, 4, {300, 700, 390, 790}}},
         std::vector<Box>{{8, 8, 52, 52}, {298, 698, 392, 792}}},
        {"a thing moved off the screen", 7,
         {{0, 5, {-90, -90, -10, -10}}, {1, 2, {100, 100, 120, 110}}, {2, 3, {300, 700, 390, 790}}},
         std::vector<Box>{{8, 8, 52, 52}}},  // only where it was is on the screen
        {"one thing more", 7, {{0, 1, {10, 10, 50, 50}}, {0, 6, {0, 0, 1, 1}}, {1, 2, {100, 100, 120, 110}}, {2, 3, {300, 700, 390, 790}}},
         std::nullopt},
        {"the camera moved", 8, Scene, std::nullopt},
        {"most of the screen changed", 7, {{0, 1, {10, 10, 50, 50}}, {1, 9, {0, 0, 400, 700}}, {2, 3, {300, 700, 390, 790}}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        FrameDamage damage;
        EXPECT_FALSE(Frame(damage, 7, Scene).has_value()) << c.what << ": the first frame is drawn whole";
        const auto got = Frame(damage, c.everywhere, c.next);
        ASSERT_EQ(got.has_value(), c.parts.has_value()) << c.what;
        if (!got) continue;
        ASSERT_EQ(got->count, static_cast<int>(c.parts->size())) << c.what;
        for (const Box& want : *c.parts) {
            bool found = false;
            for (int i = 0; i < got->count; ++i) found = found || Same(got->boxes[static_cast<std::size_t>(i)], want);
            EXPECT_TRUE(found) << c.what << ": a part " << want.x0 << "," << want.y0 << " to " << want.x1 << "," << want.y1;
        }
    }
}

// However many places change, the parts stay few and cover them all.
TEST(FrameDamageTest, ManyChangesMakeAtMostAFewPartsThatCoverThemAll) {
    std::vector<Thing> dots, moved;
    for (int i = 0; i < 12; ++i) {
        const Box b{10 + (i % 3) * 130, 10 + (i / 3) * 200, 20 + (i % 3) * 130, 20 + (i / 3) * 200};
        dots.push_back({2, static_cast<std::uint64_t>(i), b});
        moved.push_back({2, static_cast<std::uint64_t>(100 + i), b});
    }
    FrameDamage damage;
    Frame(damage, 7, dots);
    const auto parts = Frame(damage, 7, moved);
    ASSERT_TRUE(parts.has_value());
    EXPECT_LE(parts->count, FrameDamage::MaxParts);
    for (const Thing& t : moved) {
        bool covered = false;
        for (int i = 0; i < parts->count; ++i) {
            const Box& p = parts->boxes[static_cast<std::size_t>(i)];
            covered = covered || (p.x0 <= t.box.x0 && p.y0 <= t.box.y0 && p.x1 >= t.box.x1 && p.y1 >= t.box.y1);
        }
        EXPECT_TRUE(covered) << t.box.x0 << "," << t.box.y0;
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

// Measures change a thing only by a whole step from what was last drawn: a drift of 0.4 a
// frame shows on the third frame, not never (as a change measured frame to frame would), and
// a thing drawn again in a whole redraw is measured from there.
TEST(FrameDamageTest, SmallStepsAddUpFromWhatWasLastDrawn) {
    FrameDamage damage;
    auto frame = [&](std::uint64_t everywhere, float x, bool drawn = true) {
        damage.Begin(everywhere);
        damage.Add(0, 1, {10, 10, 50, 50});  // a still thing beside it
        const float measures[] = {x, 20};
        damage.Add(2, 5, measures, {static_cast<int>(x), 20, static_cast<int>(x) + 10, 30});
        std::optional<FrameDamage::Parts> parts = damage.Damage(W, H);
        if (drawn) damage.Commit();
        return parts;
    };
    const struct {
        const char* what;
        std::uint64_t everywhere;
        float x;
        bool whole, changed;
    } steps[] = {
        {"the first frame", 7, 100, true, true},
        {"0.4 further", 7, 100.4f, false, false},
        {"0.8 from where it was drawn", 7, 100.8f, false, false},
        {"1.2 from where it was drawn", 7, 101.2f, false, true},
        {"0.4 from where it was drawn again", 7, 101.6f, false, false},
        {"a whole redraw at 101.9", 8, 101.9f, true, true},
        {"0.9 from the whole redraw", 8, 102.8f, false, false},
        {"1.0 from it", 8, 102.9f, false, true},
    };
    for (const auto& step : steps) {
        const auto parts = frame(step.everywhere, step.x);
        EXPECT_EQ(!parts.has_value(), step.whole) << step.what;
        if (parts) {
            EXPECT_EQ(!parts->Empty(), step.changed) << step.what;
        }
    }
    // A frame left undrawn changes nothing that the next is held against.
    frame(8, 105, false);
    EXPECT_TRUE(frame(8, 103.5f)->Empty()) << "0.6 from what was drawn";
}
