#include <string>
#include <vector>

#include "content/LandingPreview.h"
#include "localization/LocalizationSystem.h"
#include "platform/services/ScreenReader.h"
#include "support/GameFixture.h"

using Configs::BallOnLevelData;
using Controllers::SphereController;
using Localization::LocalizationSystem;

namespace {
const std::vector<BallOnLevelData> Pair = {{"Sphere2", 1}, {"Sphere3", 1}};
}  // namespace

// The parts that show the level flow are told its news and follow a moving piece only while
// they show it: the landing preview while a sphere is in hand, the screen reader's language as
// the player changes it.
class ToldPartsTest : public GameFixture {
protected:
    void Listen() {
        _subscriptions.push_back(Game().DragStarted.Connect([this](SphereController* s) { told.push_back({"start", s}); }));
        _subscriptions.push_back(Game().DragEnded.Connect([this](SphereController* s) { told.push_back({"end", s}); }));
    }
    Content::LandingPreview& Preview() {
        auto* preview = engine->GetScene().FindObjectOfType<Content::LandingPreview>();
        EXPECT_NE(preview, nullptr);
        return *preview;
    }
    bool GhostShows() { return Preview()._ghost->ActiveSelf(); }

    struct News {
        std::string what;
        SphereController* sphere;
        bool operator==(const News&) const = default;
    };
    std::vector<News> told;

private:
    std::vector<Platform::Subscription> _subscriptions;
};

TEST_F(ToldPartsTest, EachDragIsToldOnceAndThePreviewFollowsOnlyWhileASphereIsInHand) {
    Boot({Level(Pair), Level(Pair)});
    Listen();
    SphereController* first = Game().Spheres()[0];
    EXPECT_FALSE(Preview().Enabled()) << "at rest, no sphere in hand";

    // Pressed and carried over a stick: the preview wakes, marks the stick; released: it rests.
    auto& input = engine->GetInput();
    input.QueueDown(SpherePoint(*first));
    Frame();
    EXPECT_EQ(told, (std::vector<News>{{"start", first}}));
    EXPECT_TRUE(Preview().Enabled());
    const Platform::Vec2 stick = StickPoint(0);
    for (int i = 0; i < 20; ++i) {
        input.QueueMove(stick);
        Frame();
    }
    EXPECT_TRUE(GhostShows()) << "the stick the release would glue to is marked";
    input.QueueUp();
    Frame();
    EXPECT_EQ(told, (std::vector<News>{{"start", first}, {"end", first}}));
    EXPECT_FALSE(Preview().Enabled());
    EXPECT_FALSE(GhostShows());
    Wait(1.3f);

    // A restart under the hand ends the drag, once.
    told.clear();
    SphereController* second = Game().Spheres()[1];
    input.QueueDown(SpherePoint(*second));
    Frame();
    EXPECT_EQ(told, (std::vector<News>{{"start", second}}));
    Game().RestartLevel();
    Frames(2);
    input.QueueUp();
    Frame();
    EXPECT_EQ(told, (std::vector<News>{{"start", second}, {"end", second}})) << "ended once, by the restart or the release";
    EXPECT_FALSE(Preview().Enabled());
    EXPECT_FALSE(GhostShows());
}

TEST_F(ToldPartsTest, TheReaderHearsTheLevelAndFollowsTheLanguageAsItIsChosen) {
    Boot({Level(Pair), Level(Pair)});
    Frames(2);
    ASSERT_FALSE(Platform::ScreenReader::Announced().empty());
    EXPECT_EQ(Platform::ScreenReader::Announced().back(), "Level 1");
    EXPECT_EQ(Platform::ScreenReader::Language(), "en");
    LocalizationSystem::SetLanguage(LocalizationSystem::Language::German);
    EXPECT_EQ(Platform::ScreenReader::Language(), "de") << "told at the choice, without a frame";
    const std::size_t heard = Platform::ScreenReader::Announced().size();
    Frames(30);
    EXPECT_EQ(Platform::ScreenReader::Announced().size(), heard) << "nothing new happened, nothing is said";
}
