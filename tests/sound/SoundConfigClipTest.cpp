/*
 * Checks how a sound definition chooses among its clips. A static definition moves a stored index
 * on by one and wraps it before each pick, while others pick at random and leave the index alone.
 * The tests turn each clip handed out back into its position in the list, so the order can be
 * compared as plain numbers.
 */
#include <set>
#include <string>
#include <vector>

#include "tests/sound/SoundFixture.h"

namespace {

using SoundConfigClipTest = SoundFixture;

// The index of the clip a definition handed out, -1 for none.
int IndexOf(const SoundPool::SoundConfig& s, const SoundFixture::Clip& clip) {
    for (std::size_t i = 0; i < s._clips.size(); ++i)
        if (s._clips[i] == clip) return static_cast<int>(i);
    return -1;
}

SoundPool::SoundConfig* ThreeClips(SoundPool::SoundConfig* s) {
    s->_clips = {SoundFixture::MakeClip(0.1, "a"), SoundFixture::MakeClip(0.1, "b"), SoundFixture::MakeClip(0.1, "c")};
    return s;
}

TEST_F(SoundConfigClipTest, StaticRotationAdvancesBeforeItPicks) {
    struct Case {
        int stored;
        std::vector<int> order;
    } cases[] = {{0, {1, 2, 0, 1}}, {2, {0, 1, 2, 0}}, {5, {0, 1, 2, 0}}, {-3, {0, 1, 2, 0}}};
    // A stored 0 moves to 1 first, giving 1, 2, 0, 1. A stored 2 wraps to 0, and the out-of-range
    // 5 and -3 must also lead to 0, not to a bad index.
    for (const Case& c : cases) {
        SCOPED_TRACE("stored index " + std::to_string(c.stored));
        SoundConfig* s = ThreeClips(Sound("sound_rotating"));
        s->_static = true;
        s->_staticIndex = c.stored;
        std::vector<int> order;
        for (std::size_t i = 0; i < c.order.size(); ++i) order.push_back(IndexOf(*s, s->GetClip()));
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(SoundConfigClipTest, TheRotationIsSharedByEveryPlayOfTheDefinition) {
    SoundConfig* s = ThreeClips(Sound("sound_stack", 0.1, 4));
    s->_static = true;
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) {
        SoundPlayer* p = PlayEffect(s);
        ASSERT_NE(p, nullptr);
        order.push_back(IndexOf(*s, p->Source()->Clip()));
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1}));
    // The clips last 0.1 seconds, so the earlier plays are over by now. The next pick still
    // follows on from index 1 to 2, because the index lives in the definition.
    Seconds(0.3);
    SoundPlayer* later = PlayEffect(s);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(IndexOf(*s, later->Source()->Clip()), 2);
    EXPECT_EQ(s->_staticIndex, 2);
}

TEST_F(SoundConfigClipTest, NoClipsGiveNone) {
    for (bool isStatic : {false, true}) {
        SoundConfig* s = Sound("sound_empty");
        s->_clips.clear();
        s->_static = isStatic;
        s->_staticIndex = 4;
        EXPECT_EQ(s->GetClip(), nullptr);
        // Without clips, a static definition resets its index to 0; a random one keeps the 4.
        EXPECT_EQ(s->_staticIndex, isStatic ? 0 : 4);
    }
}

TEST_F(SoundConfigClipTest, RandomPicksReachEveryClip) {
    SoundConfig* s = ThreeClips(Sound("sound_random"));
    s->_staticIndex = 1;
    std::set<int> seen;
    // With even picks, the chance that 200 draws miss one of three clips is vanishingly small.
    for (int i = 0; i < 200; ++i) seen.insert(IndexOf(*s, s->GetClip()));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(s->_staticIndex, 1);  // only static definitions rotate
}

}  // namespace
