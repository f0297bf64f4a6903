#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/BuildTree.h"
#include "content/Authoring.h"
#include "content/SphereKinds.h"
#include "game/GameProcess.h"
#include "game/Picture.h"
#include "platform/render/SceneLook.h"

using GameTest::GameProcess;
using GameTest::Picture;
using GameTest::Rgb;
using nlohmann::json;
using Platform::Color;
using Platform::Vec2;

namespace {

const std::string Pictures = Platform::BuildTree::Find().InBuild("pictures/game");

// The game on a fresh data folder, drawn offscreen, played through its script on stdin.
class GamePicture : public ::testing::Test {
protected:
    // level >= 0: the save file puts the player on that level (its list index).
    void Start(const std::string& name, int level = -1) {
        _dir = Pictures + "/" + name;
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir + "/data");
        if (level >= 0) {
            const json record{{"currentLevel", level}, {"fakeLevel", level}, {"localization", "English"}};
            std::ofstream(_dir + "/data/SettingsData.json") << json{{"game_data", record.dump()}}.dump();
        }
        ASSERT_TRUE(_game.Start({Platform::BuildTree::Find().InBuild(FULCRUM_GAME_IN_BUILD), "--headless-render", "--data-dir", _dir + "/data", "--size", "540x960",
                                 "--seed", "7", "--now", "2026-03-02T10:00:00", "--lang", "en", "--script",
                                 "/dev/stdin"},
                                _dir + "/stderr.txt"));
        _game.Send("wait 1");
        json first = _game.Ask("state");
        if (first.is_null()) {
            _game.Finish();
            std::string log = GameTest::ReadFile(_dir + "/stderr.txt");
            if (log.find("offscreen context:") != std::string::npos)
                GTEST_SKIP() << "no offscreen OpenGL ES 2 context here:\n" << log;
            FAIL() << "the game gave no state document; its log:\n" << log;
        }
        _state = first;
    }

    Picture Shot(const std::string& name) {
        const std::string path = _dir + "/" + name + ".png";
        _game.Send("screenshot " + path);  // prints nothing unless it fails
        json answer = _game.Ask("state");
        EXPECT_FALSE(answer.is_null() || answer.contains("error")) << answer.dump();
        Picture picture;
        EXPECT_TRUE(picture.Load(path)) << "no picture at " << path << "; log:\n"
                                        << GameTest::ReadFile(_dir + "/stderr.txt");
        if (answer.contains("spheres")) _state = answer;
        return picture;
    }

    // The game ends cleanly when its script does.
    void TearDown() override {
        if (_dir.empty() || IsSkipped()) return;
        const int code = _game.Finish();
        if (!HasFatalFailure()) {
            EXPECT_EQ(code, 0) << GameTest::ReadFile(_dir + "/stderr.txt");
        }
    }

    std::string _dir;
    GameProcess _game;
    json _state;
};

Vec2 Screen(const json& point) { return {point[0].get<float>(), point[1].get<float>()}; }

const json& Stick(const json& state, int slot) {
    for (const json& s : state["sticks"])
        if (s["slot"] == slot) return s;
    static const json none;
    return none;
}

// Pixels per world unit at the plank: its sticks stand one unit apart.
float UnitPixels(const json& state) {
    Vec2 a = Screen(Stick(state, 4)["screen"]), b = Screen(Stick(state, 5)["screen"]);
    return std::hypot(b.x - a.x, b.y - a.y);
}

Color SphereColour(int mass) {
    for (const auto& kind : Content::SphereKinds)
        if (kind.mass == mass) return {kind.r / 255.0f, kind.g / 255.0f, kind.b / 255.0f};
    return {};
}

// The first row under `from` (within `reach` pixels) whose pixel has the colour's hue.
int FindBelow(const Picture& picture, Vec2 from, float reach, Color colour) {
    for (int dy = 0; dy <= static_cast<int>(reach); ++dy) {
        Rgb p = picture.At(static_cast<int>(from.x), static_cast<int>(from.y) + dy);
        if (GameTest::HueAngle(p, colour) < 0.12f && GameTest::Brightness(p) > 50) return dy;
    }
    return -1;
}

// Samples left and right of a sphere's centre, clear of the mass printed on it and of its peg.
int BodySamples(const Picture& picture, Vec2 centre, float radius, Color colour) {
    int matches = 0;
    for (float degrees : {-25.0f, 0.0f, 25.0f, 155.0f, 180.0f, 205.0f}) {
        float a = degrees * Platform::Deg2Rad;
        Rgb p = picture.At(static_cast<int>(centre.x + 0.82f * radius * std::cos(a)),
                           static_cast<int>(centre.y + 0.82f * radius * std::sin(a)));
        if (GameTest::HueAngle(p, colour) < 0.25f) ++matches;
    }
    return matches;
}

// Share of the pixels near a sphere's centre that are not its colour: the printed mass.
float LabelShare(const Picture& picture, Vec2 centre, float radius, Color colour) {
    int other = 0, all = 0;
    const int r = static_cast<int>(0.3f * radius);
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx, ++all) {
            Rgb p = picture.At(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy);
            if (GameTest::HueAngle(p, colour) > 0.3f || GameTest::ColourDistance(p, colour) > 220) ++other;
        }
    return all ? static_cast<float>(other) / static_cast<float>(all) : 0;
}

void ExpectSpheresDrawnWithTheirMasses(const Picture& picture, const json& state) {
    const float radius = 0.4f * UnitPixels(state);
    ASSERT_GT(radius, 8) << "the spheres are too small to read at phone size";
    ASSERT_FALSE(state["spheres"].empty());
    for (const json& sphere : state["spheres"]) {
        const Vec2 at = Screen(sphere["screen"]);
        const int mass = sphere["mass"];
        const Color colour = SphereColour(mass);
        EXPECT_GE(BodySamples(picture, at, radius, colour), 5)
            << "sphere " << sphere["index"] << " (mass " << mass << ") at " << at.x << "," << at.y;
        const float label = LabelShare(picture, at, radius, colour);
        EXPECT_GT(label, 0.08f) << "no mass printed on sphere " << sphere["index"];
        EXPECT_LT(label, 0.9f) << "sphere " << sphere["index"] << " is hidden under something";
    }
}

}  // namespace

TEST_F(GamePicture, FirstLevelShowsTheSkyThePlankAndEverySphereWithItsMass) {
    Start("first_level");
    if (HasFatalFailure() || IsSkipped()) return;
    Picture picture = Shot("first_level");
    ASSERT_EQ(picture.Width(), 540);
    ASSERT_EQ(picture.Height(), 960);

    // The sky's top colour along the top edge, right of the level label and left of the clouds.
    const Color skyTop = Platform::Render::SceneLook{}.sky.top;
    int skyPixels = 0;
    for (int x = 400; x < 540; x += 10) skyPixels += GameTest::ColourDistance(picture.At(x, 3), skyTop) <= 30;
    EXPECT_GE(skyPixels, 12) << "top right pixel " << picture.At(530, 3).r << "," << picture.At(530, 3).g << ","
                             << picture.At(530, 3).b;

    // The board under the sticks, between the pegs.
    const float unit = UnitPixels(_state);
    for (auto [left, right] : {std::pair{0, 1}, {1, 2}, {4, 5}, {5, 6}}) {
        Vec2 a = Screen(Stick(_state, left)["screen"]), b = Screen(Stick(_state, right)["screen"]);
        Vec2 middle = (a + b) * 0.5f;
        EXPECT_GE(FindBelow(picture, middle, 1.2f * unit, Content::Authoring::Wood), 0)
            << "no wood under the sticks " << left << " and " << right;
    }
    ExpectSpheresDrawnWithTheirMasses(picture, _state);
}

TEST_F(GamePicture, HudLevelLabelShowsItsText) {
    Start("hud_label");
    if (HasFatalFailure() || IsSkipped()) return;
    json rect = _game.Ask("uirect LevelText");
    if (rect.contains("error")) GTEST_SKIP() << "the HUD has no LevelText label yet: " << rect.dump();
    Picture picture = Shot("hud_label");
    ASSERT_FALSE(_state["hud"]["levelText"].get<std::string>().empty());

    // Text pixels stand out from the label's background (its most common colour at the edges).
    const int x0 = static_cast<int>(rect["rect"][0].get<float>()) + 3, y0 = static_cast<int>(rect["rect"][1].get<float>()) + 3;
    const int x1 = x0 + static_cast<int>(rect["rect"][2].get<float>()) - 6, y1 = y0 + static_cast<int>(rect["rect"][3].get<float>()) - 6;
    ASSERT_GT(x1 - x0, 10);
    ASSERT_GT(y1 - y0, 10);
    const Rgb background = picture.At(x0 + 1, (y0 + y1) / 2);
    const Color paper{background.r / 255.0f, background.g / 255.0f, background.b / 255.0f};
    int ink = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) ink += GameTest::ColourDistance(picture.At(x, y), paper) > 150;
    const float share = static_cast<float>(ink) / static_cast<float>(all);
    EXPECT_GT(share, 0.03f) << "the label \"" << _state["hud"]["levelText"].get<std::string>() << "\" shows no text";
    EXPECT_LT(share, 0.6f) << "the label's rectangle is flooded";
}

TEST_F(GamePicture, SpheresDraggedOntoSticksStandOnTheTiltedPlankAndTheLevelIsWon) {
    Start("drag_to_stick");
    if (HasFatalFailure() || IsSkipped()) return;
    Vec2 from = Screen(_state["spheres"][0]["screen"]), to = Screen(Stick(_state, 1)["screen"]);
    _game.Send("drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) + " " +
               std::to_string(to.y));
    _game.Send("wait 0.8");
    Picture glued = Shot("one_glued");
    ASSERT_EQ(_state["spheres"][0]["stick"], 1) << _state["spheres"].dump();
    EXPECT_EQ(_state["verdict"], "left");
    EXPECT_GT(std::fabs(_state["plank"]["angle"].get<float>()), 1.0f);
    ExpectSpheresDrawnWithTheirMasses(glued, _state);
    // The board under the tilted sticks, wherever the state says they now are.
    const float unit = UnitPixels(_state);
    for (int slot : {0, 2, 4, 6}) {
        Vec2 at = Screen(Stick(_state, slot)["screen"]) + Vec2{0.45f * unit, 0};
        EXPECT_GE(FindBelow(glued, at, 1.2f * unit, Content::Authoring::Wood), 0) << "no wood under stick " << slot;
    }

    from = Screen(_state["spheres"][1]["screen"]);
    to = Screen(Stick(_state, 5)["screen"]);
    _game.Send("drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) + " " +
               std::to_string(to.y));
    _game.Send("wait 0.3");
    Picture balanced = Shot("balanced");
    EXPECT_EQ(_state["verdict"], "balance");
    ExpectSpheresDrawnWithTheirMasses(balanced, _state);
    _game.Send("wait 1.2");
    Shot("celebration");  // confetti and smiles: for people to look at
}

namespace {

// Pixels within a box around `centre` (half sizes in pixels) close to the colour.
int CountNear(const Picture& picture, Vec2 centre, Vec2 half, Color colour, int distance) {
    int count = 0;
    for (int y = static_cast<int>(centre.y - half.y); y <= static_cast<int>(centre.y + half.y); ++y)
        for (int x = static_cast<int>(centre.x - half.x); x <= static_cast<int>(centre.x + half.x); ++x)
            if (picture.Inside(x, y) && GameTest::ColourDistance(picture.At(x, y), colour) <= distance) ++count;
    return count;
}

// The index of the first shipped level that `wanted` picks, or -1.
template <class Pick>
int FirstLevel(Pick wanted) {
    std::ifstream file(Platform::BuildTree::Find().assets + "/levels.json");
    const json levels = json::parse(file, nullptr, false);
    if (!levels.is_object() || !levels.contains("levels")) return -1;
    for (std::size_t i = 0; i < levels["levels"].size(); ++i)
        if (wanted(levels["levels"][i])) return static_cast<int>(i);
    return -1;
}

int FirstLevelWithoutSomeSticks() {
    return FirstLevel([](const json& level) {
        const json& sticks = level.value("sticks", json::array());
        int absent = 0;
        for (std::size_t slot = 0; slot < sticks.size(); ++slot) absent += slot != 3 && sticks[slot] == false;
        return absent >= 3;  // at least three pegs taken away
    });
}

int FirstBombLevel() {
    return FirstLevel([](const json& level) {
        return level.contains("bombPositions") && level["bombPositions"].is_array() && !level["bombPositions"].empty();
    });
}

// The light digits of the lever number hanging under a stick position, where the state says the
// number would stand.
int LeverMarkPixels(const Picture& picture, const json& state, int slot) {
    const json& mark = Stick(state, slot)["mark"];
    if (!mark.is_object()) return -1;
    const float height = mark["height"].get<float>();
    return CountNear(picture, Screen(mark["screen"]), {0.45f * height, 0.5f * height}, Content::Authoring::LeverMark,
                     60);
}

}  // namespace

// A lever number hangs under every peg the level has and under no peg it took away (a player
// aims at the number), and the number is whole: never cut by the board.
TEST_F(GamePicture, LeverNumbersStandOnlyUnderThePegsTheLevelHas) {
    const int level = FirstLevelWithoutSomeSticks();  // e.g. without the sticks of slots 0, 1, 4 and 6
    ASSERT_GE(level, 0) << "no shipped level takes pegs away";
    Start("lever_marks", level);
    if (HasFatalFailure() || IsSkipped()) return;
    Picture picture = Shot("lever_marks");
    int absent = 0, present = 0;
    for (int slot : {0, 1, 2, 4, 5, 6}) {
        const bool active = Stick(_state, slot)["active"] == true;
        const int pixels = LeverMarkPixels(picture, _state, slot);
        ASSERT_GE(pixels, 0) << "slot " << slot << " has no lever number: " << Stick(_state, slot).dump();
        if (active) {
            ++present;
            EXPECT_GE(pixels, 12) << "no lever number under the peg of slot " << slot;
        } else {
            ++absent;
            EXPECT_LT(pixels, 3) << "a lever number under slot " << slot << ", whose peg the level took away";
        }
    }
    EXPECT_GE(absent, 3) << "the level should have sticks taken away: " << _state["sticks"].dump();
    EXPECT_GE(present, 1) << _state["sticks"].dump();
    // The board itself carries no digits: between two positions its face is plain wood.
    const float unit = UnitPixels(_state);
    const Vec2 between = (Screen(Stick(_state, 4)["screen"]) + Screen(Stick(_state, 5)["screen"])) * 0.5f;
    EXPECT_LT(CountNear(picture, between + Vec2{0, 0.6f * unit}, {0.12f * unit, 0.2f * unit},
                        Content::Authoring::LeverMark, 60),
              3);
}

// While a sphere is held over a stick, that stick (and only it) is marked, and the state says so.
TEST_F(GamePicture, TheHeldSphereMarksTheStickItWouldLandOn) {
    Start("landing_preview");
    if (HasFatalFailure() || IsSkipped()) return;
    const Vec2 from = Screen(_state["spheres"][0]["screen"]), to = Screen(Stick(_state, 1)["screen"]);
    const float unit = UnitPixels(_state);
    // Held a little above the stick, so the ring shows round the sphere.
    const Vec2 held = to + Vec2{0, -0.25f * unit};
    _game.Send("down " + std::to_string(from.x) + " " + std::to_string(from.y));
    _game.Send("frames 2");
    for (float k : {0.3f, 0.6f, 0.9f, 1.0f}) {
        const Vec2 p = from + (held - from) * k;
        _game.Send("move " + std::to_string(p.x) + " " + std::to_string(p.y));
        _game.Send("frames 3");
    }
    Picture picture = Shot("landing_preview");
    EXPECT_EQ(_state["dragTarget"], 1);
    const Color glow = Content::Authoring::LandingGlow;
    const Vec2 ring{0.5f * unit, 0.5f * unit};
    auto glowAround = [&](Vec2 at) {
        return CountNear(picture, at, ring, glow, 50) - CountNear(picture, at, ring * 0.8f, glow, 50);
    };
    EXPECT_GE(glowAround(to), 10) << "no landing mark round stick 1";
    EXPECT_EQ(glowAround(Screen(Stick(_state, 5)["screen"])), 0) << "a mark on a stick nobody aims at";
    _game.Send("up");
    _game.Send("wait 0.5");
    Shot("landed");
    EXPECT_EQ(_state["spheres"][0]["stick"], 1) << "the release lands where the mark was";
    EXPECT_TRUE(_state["dragTarget"].is_null());
}

// The first bomb level: the bomb is in plain sight (no runner or hint in front of it).
TEST_F(GamePicture, NothingStandsInFrontOfTheBomb) {
    const int level = FirstBombLevel();
    ASSERT_GE(level, 0) << "no shipped level has a bomb";
    Start("bomb_in_sight", level);
    if (HasFatalFailure() || IsSkipped()) return;
    Picture picture = Shot("bomb_in_sight");
    ASSERT_FALSE(_state["bombs"].empty());
    const float unit = UnitPixels(_state);
    for (const json& bomb : _state["bombs"]) {
        const Vec2 at = Screen(bomb["screen"]);
        // The bomb's dark body (under its red glow) fills the middle of its disc.
        int dark = 0, all = 0;
        const int r = static_cast<int>(0.18f * unit);
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx, ++all) {
                const GameTest::Rgb p = picture.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                dark += GameTest::Brightness(p) < 90 && p.r >= p.b;
            }
        EXPECT_GT(dark, all * 3 / 4) << "something covers the bomb at " << at.x << "," << at.y;
    }
}
