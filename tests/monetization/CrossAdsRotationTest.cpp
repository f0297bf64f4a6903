/*
 * Checks when the promotion button appears, which game it shows, where it is placed and how it
 * grows in. Each win first removes the current button and then, if the level has reached
 * _startShow and there are games, creates the next one and counts the show. That count lives in
 * DataController::CrossAdsRepeatCounter, outside the manager, and together with _repeatAmount it
 * decides when the next game takes its turn. The last tests cover replacing the manager and a
 * scene without one.
 */
#include <string>
#include <vector>

#include "monetization/CrossAdsFixture.h"

namespace {

using CrossAds::CrossAdsManager;

// One rotation rule, with the sequence of games it should produce starting from game 0.
struct RotationCase {
    const char* name;
    int games;
    int repeatAmount;
    std::vector<int> shows;  // game index on the button after each qualifying win
};

class CrossAdsRotation : public CrossAdsFixture, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(CrossAdsRotation, GamesTakeTurnsAfterTheirShows) {
    const RotationCase& c = GetParam();
    games.push_back(MakeGame("Game C", "market://details?id=test.c"));
    // The list is first extended to three games and then cut to the number wanted. This must
    // happen before BootWithGames, which hands the manager plain pointers to the games that
    // remain.
    games.resize(static_cast<std::size_t>(c.games));
    BootWithGames(1, c.repeatAmount);
    for (std::size_t i = 0; i < c.shows.size(); ++i) {
        // Wins are numbered from 1 and shows start at level 1, so every pass of the loop
        // qualifies.
        Won(static_cast<int>(i) + 1);
        EXPECT_EQ(Shown(), games[static_cast<std::size_t>(c.shows[i])]->_gameTitle) << "show " << i + 1;
    }
}

// With two games and two repeats, shows 1 and 2 are game 0, shows 3 and 4 game 1, and show 5 wraps
// back to game 0. With -1 repeats the game advances before each show: from 0 to 1, then 2, then 0
// again.
INSTANTIATE_TEST_SUITE_P(
    Rules, CrossAdsRotation,
    ::testing::Values(RotationCase{"TwoGamesTwice", 2, 2, {0, 0, 1, 1, 0, 0}},
                      RotationCase{"ThreeGamesOnce", 3, 1, {0, 1, 2, 0, 1}},
                      RotationCase{"OneGame", 1, 2, {0, 0, 0, 0}},
                      // No repeats asked for: the game changes at every show, the first one too.
                      RotationCase{"ZeroRepeats", 2, 0, {1, 0, 1, 0}},
                      RotationCase{"NegativeRepeats", 3, -1, {1, 2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrossAdsFixture, ShowsBeginWithTheWinOfStartShow) {
    CrossAdsManager& m = BootWithGames(3, 2);
    // The real win flow: each win advances the level number, then asks for a button.
    for (int won = 1; won <= 3; ++won) {
        Game().ActivateWinState(false);
        Frame();
        ASSERT_EQ(Game().FakeLevel(), won);
        EXPECT_EQ(m.CurrentButton() != nullptr, won >= 3) << "after the win of level " << won;
        // Wins 1 and 2 leave the counter at 0; win 3 is the first show and makes it 1.
        EXPECT_EQ(DataController::CrossAdsRepeatCounter, won >= 3 ? 1 : 0);
        Wait(4);
    }
    EXPECT_EQ(Shown(), "Game A");
}

TEST_F(CrossAdsFixture, AWinThatDoesNotQualifyStillRemovesTheButton) {
    CrossAdsManager& m = BootWithGames(3, 2);
    Won(3);
    Platform::Ref<Platform::GameObject> first = m._currentAdsObject;
    ASSERT_TRUE(first);
    Won(4);  // replaced: the old button goes, a new one comes
    EXPECT_FALSE(first);
    // Raising the threshold makes the coming win of level 5 fall short, while the button from
    // level 4 is still up.
    m._startShow = 10;
    Platform::Ref<Platform::GameObject> second = m._currentAdsObject;
    Won(5);
    EXPECT_FALSE(second);
    EXPECT_EQ(m.CurrentButton(), nullptr);
    // The two shows were the wins of levels 3 and 4.
    EXPECT_EQ(DataController::CrossAdsRepeatCounter, 2) << "a win without a show counts nothing";
}

TEST_F(CrossAdsFixture, AnEmptyListNeverShowsNorCounts) {
    // With a start level of 0 the wins would qualify, so the empty list alone is what prevents a
    // show.
    CrossAdsManager& m = BootWithGames(0, 1);
    m._crossAds.clear();
    // A starting value other than 0 lets the test notice a reset as well as an increment.
    DataController::CrossAdsRepeatCounter = 5;
    for (int won = 1; won <= 3; ++won) Won(won);
    EXPECT_EQ(m.CurrentButton(), nullptr);
    EXPECT_EQ(DataController::CrossAdsRepeatCounter, 5);
    EXPECT_EQ(m.GenerateRandomAds(), nullptr);
}

TEST_F(CrossAdsFixture, WithoutAParentTheButtonGoesOnTheMainCanvasAtItsPosition) {
    CrossAdsManager& m = BootWithGames(1, 1);
    m._parentTransform = nullptr;
    m._position = {-50, 222, 0};
    Won(1);
    Platform::GameObject* button = m._currentAdsObject.Get();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(Platform::Canvas::Main(), nullptr);
    EXPECT_EQ(button->GetTransform().Parent(), &Platform::Canvas::Main()->GetTransform());
    const Platform::Vec2 at = Platform::RectTransform::Of(*button).anchoredPosition;
    EXPECT_FLOAT_EQ(at.x, -50);
    EXPECT_FLOAT_EQ(at.y, 222);
    EXPECT_EQ(button->Name(), "CrossAdButton");
}

TEST_F(CrossAdsFixture, AnimatedButtonsGrowInOverTheAppearTime) {
    CrossAdsManager& m = BootWithGames(1, 1);
    // Has to be set after BootWithGames, which switches the animation off.
    m._animated = true;
    m._appearTimer = 0.5f;
    Won(1);
    Platform::GameObject* button = m._currentAdsObject.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_LT(button->GetTransform().LocalScale().x, 0.1f);
    Wait(0.25f);
    const float half = button->GetTransform().LocalScale().x;
    // Halfway through the 0.5 s the scale must be clearly between the ends; the wide bounds do not
    // tie the test to a particular easing curve.
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 0.9f);
    // 0.25 + 0.35 = 0.6 s, past the appear time, so the scale must have settled at exactly 1.
    Wait(0.35f);
    EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(CrossAdsFixture, ANewManagerReplacesTheOldOneAndPicksAGameAtRandom) {
    CrossAdsManager& first = BootWithGames(1, 1);
    Platform::Ref<Platform::GameObject> firstObject(&first.Owner());
    std::vector<int> picked(2, 0);
    // If both games are equally likely, the chance that 40 picks miss one of them is 2 in 2^40, so
    // the checks at the end do not fail by bad luck in practice.
    for (int i = 0; i < 40; ++i) {
        Platform::GameObject* object = engine->GetScene().CreateObject("CrossAdsManager");
        // The manager picks its starting game when it becomes active, so its list has to be filled
        // while the object is still inactive.
        object->SetActive(false);
        auto* m = object->AddComponent<CrossAdsManager>();
        for (auto& g : games) m->_crossAds.push_back(g.get());
        object->SetActive(true);
        ASSERT_EQ(CrossAdsManager::Instance(), m);
        ASSERT_GE(m->_currentAdsID, 0);
        ASSERT_LT(m->_currentAdsID, 2);
        ++picked[static_cast<std::size_t>(m->_currentAdsID)];
    }
    // Instance() changes as soon as a newer manager is activated, but the older object is gone
    // only after a frame.
    Frame();
    EXPECT_FALSE(firstObject) << "the older manager's object is destroyed";
    EXPECT_GT(picked[0], 0);
    EXPECT_GT(picked[1], 0);
}

TEST_F(CrossAdsFixture, ASceneWithoutAManagerGetsOneThatShowsNothing) {
    Boot();
    engine->GetScene().Destroy(&CrossAdsManager::Instance()->Owner());
    Frame();
    // HasInstance only looks, while Instance() creates a manager when there is none, so this check
    // has to come first.
    EXPECT_FALSE(CrossAdsManager::HasInstance());
    CrossAdsManager* standIn = CrossAdsManager::Instance();
    ASSERT_NE(standIn, nullptr);
    // Runs the real win flow against the newly created manager, whose list of games is empty, to
    // show that a win still works without a promotion.
    Game().ActivateWinState(false);
    Frame();
    EXPECT_EQ(standIn->CurrentButton(), nullptr);
}

}  // namespace
