/*
 * Runs world and interface labels with their localisers in a small scene, against a table written
 * to a temporary assets folder. Make attaches a label and its localiser, and Frame lets the engine
 * start them, which is when the text gets filled in. The language therefore has to be set before
 * that first frame.
 */
#include <gtest/gtest.h>

#include "localization/LocalizationSystem.h"
#include "localization/TextLocalizer.h"
#include "localization/TextLocalizerUI.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "tests/localization/TempAssets.h"

using Localization::LocalizationSystem;
using Localization::TextLocalizer;
using Localization::TextLocalizerUI;
using Language = LocalizationSystem::Language;

namespace {

const char* const Table =
    "\"key\", \"en\", \"ru\", \"fr\", \"ger\", \"cn\"\n"
    "\"hud_restart\", \"Restart\", \"Заново\", \"Recommencer\", \"Neustart\", \"重新开始\"\n"
    "\"blank\", \"\", \"\", \"\", \"\", \"\"\n";

// Member order matters: the capture opens first, the assets folder exists before the engine, and
// scene refers to the engine declared above it. Destruction runs backwards, so the engine goes
// before the folder and the log.
struct LabelScene : ::testing::Test {
    Platform::LogCapture log;
    TempAssets assets;
    Platform::Engine engine;
    Platform::Scene& scene = engine.GetScene();

    LabelScene() { assets.WriteTable(Table); }

    // A label of either kind with its localiser, started by one frame.
    template <class Label, class Localizer>
    Label* Make(const char* key) {
        Platform::GameObject* o = scene.CreateObject(key);
        auto* label = o->AddComponent<Label>();
        label->text = "placeholder";
        // The key is set after the localiser is attached, which works because it is read only at
        // start. The same key also names the object.
        o->AddComponent<Localizer>()->localizedString = key;
        return label;
    }
    void Frame() { engine.Frame(1.0f / 60.0f); }
};

}  // namespace

TEST_F(LabelScene, LabelsShowTheirKeysTextOnceWhenTheyStart) {
    struct Case {
        Language language;
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {Language::English, "hud_restart", "Restart"},
        {Language::Russian, "hud_restart", "Заново"},
        {Language::Chinese, "hud_restart", "重新开始"},
        {Language::English, "missing_key", ""},  // no fallback: a missing key is easy to spot
        {Language::German, "blank", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Labels of earlier cases stay in the scene, but they were filled in their own first
        // frame, so the change of language does not concern them.
        LocalizationSystem::SetLanguage(c.language);
        auto* world = Make<Platform::TextMesh, TextLocalizer>(c.key);
        auto* ui = Make<Platform::Text, TextLocalizerUI>(c.key);
        EXPECT_EQ(world->text, "placeholder") << "filled at start, not when attached";
        Frame();
        EXPECT_EQ(world->text, c.shown);
        EXPECT_EQ(ui->text, c.shown);
        EXPECT_EQ(world->Owner().GetComponent<TextLocalizer>()->textField.Get(), world);
        EXPECT_EQ(ui->Owner().GetComponent<TextLocalizerUI>()->textField.Get(), ui);
    }
    auto* late = Make<Platform::Text, TextLocalizerUI>("hud_restart");
    Frame();
    // The loop left the language at German, so this label started with the German text; the switch
    // to French must not refill it.
    LocalizationSystem::SetLanguage(Language::French);
    Frame();
    EXPECT_NE(late->text, "Recommencer") << "once per scene load: the reload refills labels";
}

TEST_F(LabelScene, LocaliserWithoutALabelSaysSoAndStaysQuiet) {
    scene.CreateObject("bare")->AddComponent<TextLocalizerUI>()->localizedString = "hud_restart";
    scene.CreateObject("bare3d")->AddComponent<TextLocalizer>()->localizedString = "hud_restart";
    // The two localisers log different lines, so a count of one for each shows that both kinds
    // report, and only once.
    Frame();
    EXPECT_EQ(log.CountContaining("carries no interface label"), 1);
    EXPECT_EQ(log.CountContaining("carries no text label"), 1);
}
