/*
 * Builds the game scene's interface in code: the main canvas, a HUD whose controls sit inside a
 * safe-area rectangle, the win effects, and the references among them. BuildInterface makes the
 * UIController first and hands it to the small builders, which store the labels, buttons and
 * effects they create in its fields. Parts that must know each other, such as the hint, the bomb
 * tip and the stuck player's button, are joined afterwards, largely by object name, so those steps
 * have to follow the builders. The canvas stays inactive all the while and is switched on last.
 */
#include "content/HudLayout.h"

#include "content/BombTip.h"
#include "content/BottomBarFit.h"
#include "content/FeedbackSounds.h"
#include "content/GameContent.h"
#include "content/HintLayout.h"
#include "content/HintPlacement.h"
#include "content/InterfaceLook.h"
#include "content/StuckHint.h"
#include "content/WinFeelLayout.h"
#include "content/WindowTemplates.h"
#include "foundation/CanvasSafeArea.h"
#include "localization/GetLocalization.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UIController.h"
#include "windows/OpenWindowButton.h"
#include "windows/Window.h"

using namespace Platform;
using namespace Content::InterfaceLook;
using Controllers::UIController;

namespace Content {
namespace {

// In canvas units. At the reference width of 1080, two of these with the 36 margin outside each
// leave 1080 - 2 * (440 + 36) = 128 between them.
constexpr Vec2 WideButton{440, 160};
constexpr float SquareButton = 150;

// Three bars: the menu sign everyone reads as "settings" without words.
void MenuSign(Scene& s, GameObject& button) {
    // The offsets come out as -30, 0 and 30 around the button's centre, so bars 14 high leave gaps
    // of 16. The radius of 7 is half the height, which rounds the ends fully.
    for (int i = 0; i < 3; ++i) {
        GameObject* bar = Node(s, &button.GetTransform(), "Bar", {0.5f, 0.5f}, {0.5f, 0.5f},
                               {0, (static_cast<float>(i) - 1) * 30}, {78, 14});
        // The bars lie over the button; they take no presses, so a press on the sign still reaches
        // the button.
        Rounded(*bar, Palette::Ink, 7, Palette::Ink, 0)->raycastTarget = false;
    }
}

void BuildTopBar(Scene& s, Transform* area, UIController& ui) {
    // The label's card lets presses through: a tall stack of spheres may reach under it.
    GameObject* card = Node(s, area, "LevelPanel", {0.5f, 0}, {0.5f, 0}, {0, Margin}, {480, 128});
    Rounded(*card, Palette::Paper, 64, Palette::Ink, 5)->raycastTarget = false;
    GameObject* text = Fill(s, &card->GetTransform(), "LevelText", 8);
    Text* label = Label(s, *text, "", 64, Palette::Ink, true);
    // Kept on one line: inside the 8 unit inset the card is 112 high, too low for two lines of
    // size 64.
    label->wrap = false;
    ui._levelText.Reset(label);

    // Anchor and pivot are both the top left corner, so the margin runs from edge to edge and the
    // button covers 36 to 186 on both axes.
    GameObject* settings = Node(s, area, "SettingsButton", {0, 0}, {0, 0}, {Margin, Margin},
                                {SquareButton, SquareButton});
    Rounded(*settings, Palette::Paper, 40, Palette::Ink, 5);
    MenuSign(s, *settings);
    // The handler keeps a Ref and tests it at each press, so a press does nothing once the
    // controller is gone.
    Ref<UIController> self(&ui);
    settings->AddComponent<Button>()->OnClick.Subscribe([self] {
        if (self) self->ShowSettings();
    });
}

// A T-shirt: the sign of the skin shop.
void ShirtSign(Scene& s, GameObject& button) {
    struct Piece {
        Vec2 at, size;
    } pieces[] = {{{0, 10}, {62, 70}}, {{-34, -12}, {34, 30}}, {{34, -12}, {34, 30}}};
    // Here y grows downward. The body covers x -31 to 31 and the right sleeve 17 to 51: they
    // overlap by 14, so no gap opens at the shoulder.
    for (const Piece& p : pieces) {
        GameObject* part = Node(s, &button.GetTransform(), "Shirt", {0.5f, 0.5f}, {0.5f, 0.5f}, p.at, p.size);
        Rounded(*part, Palette::Coral, 10, Palette::CoralDeep, 4)->raycastTarget = false;
    }
    // Covers y -33 to -15, across the body's top edge at -25. In the button's own paper colour it
    // looks like a cut-out, so it must come after the body.
    GameObject* neck = Node(s, &button.GetTransform(), "Neck", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -24}, {26, 18});
    Rounded(*neck, Palette::Paper, 9, Palette::CoralDeep, 0)->raycastTarget = false;
}

// Opens the shop through the window stack, top right, opposite the settings button.
void BuildShopButton(Scene& s, Transform* area) {
    // The pivot is the right edge, so the negative x moves the button inward and leaves the same
    // margin as on the left.
    GameObject* shop = Node(s, area, "ShopButton", {1, 0}, {1, 0}, {-Margin, Margin}, {SquareButton, SquareButton});
    Rounded(*shop, Palette::Paper, 40, Palette::Ink, 5);
    ShirtSign(s, *shop);
    shop->AddComponent<Button>();
    shop->AddComponent<Windows::OpenWindowButton>()->_window.Reset(
        WindowTemplates::Get().Window(WindowTemplates::Shop));
}

void BuildBottomBar(Scene& s, Transform* area, UIController& ui) {
    // Centred pivots: the skip button pulses around its middle. White rims keep the buttons
    // apart from whatever ground the level stands on.
    const float y = -(Margin + 12 + WideButton.y * 0.5f);
    // With centred pivots the half sizes go into the offsets: x = 36 + 220 = 256 and y = -(36 + 12
    // + 80) = -128, so a button stands 48 to 208 above the bottom edge.
    const float x = Margin + WideButton.x * 0.5f;
    Ref<UIController> self(&ui);

    GameObject* restart = Node(s, area, "RestartButton", {0, 1}, {0.5f, 0.5f}, {x, y}, WideButton);
    Button* restartButton = CaptionButton(s, *restart, "hud_restart", 48, Palette::Coral, Palette::Paper);
    restartButton->OnClick.Subscribe([self] {
        if (self) self->RestartLevel();
    });
    ui._restartButton.Reset(restartButton);

    GameObject* skip = Node(s, area, "SkipButton", {1, 1}, {0.5f, 0.5f}, {-x, y}, WideButton);
    Button* skipButton = CaptionButton(s, *skip, "hud_skip", 48, Palette::Teal, Palette::Paper);
    skipButton->OnClick.Subscribe([self] {
        if (self) self->SkipLevel();
    });
    ui._skipLvlBtn.Reset(skipButton);

    // The fit gets the same width and margin the buttons were just placed with, and the
    // controller's pulse scale because the pulse changes the skip button's size.
    auto* fit = area->Owner().AddComponent<BottomBarFit>();
    fit->_left.Reset(&RectTransform::Of(*restart));
    fit->_right.Reset(&RectTransform::Of(*skip));
    fit->_width = WideButton.x;
    fit->_margin = Margin;
    fit->_pulseScale = UIController::PulseScale;
}

// Screen-space bursts: positions in pixels from the effect's rectangle centre, y up.
ParticleSystem* Effect(Scene& s, Transform* parent, const char* name, Vec2 anchor, ParticleSystem::Settings settings) {
    GameObject* object = Node(s, parent, name, anchor, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* fx = object->AddComponent<ParticleSystem>();
    // The settings came in by value, so forcing screen space here leaves the caller's copy as it
    // was.
    settings.screenSpace = true;
    fx->settings = settings;
    return fx;
}

// Both effects hang from the canvas and not from the safe area, so their anchors are fractions of
// the whole canvas: confetti starts at the bottom middle, smiles 42% of the way down.
void BuildEffects(Scene& s, Transform* canvas, UIController& ui) {
    ParticleSystem::Settings confetti;
    confetti.burst = 90;
    confetti.lifetime = 2.4f;
    confetti.speedMin = 1100;
    confetti.speedMax = 1900;
    confetti.spreadDegrees = 70;
    // A piece shot straight up at 1900 tops out after 1900 / 1500 = 1.27 s, so within its 2.4 s
    // life it also falls back.
    confetti.gravity = {0, -1500, 0};
    confetti.sizeMin = 16;
    confetti.sizeMax = 30;
    confetti.spin = 540;
    confetti.colors = {Palette::Coral, Palette::Teal, Palette::Sun, Palette::Blue, Color::Rgb(0xEF476F)};
    confetti.shape = ParticleSystem::Shape::Square;
    ui._confettiFX.Reset(Effect(s, canvas, "ConfettiFX", {0.5f, 1}, confetti));

    ParticleSystem::Settings smiles;
    smiles.burst = 18;
    smiles.lifetime = 1.6f;
    smiles.speedMin = 450;
    smiles.speedMax = 950;
    smiles.gravity = {0, -700, 0};
    smiles.sizeMin = 64;
    smiles.sizeMax = 110;
    smiles.spin = 90;
    smiles.colors = {Palette::Sun};
    smiles.shape = ParticleSystem::Shape::Smile;
    ui._smileExplosionFX.Reset(Effect(s, canvas, "SmilesFX", {0.5f, 0.42f}, smiles));
}

// The hint keeps clear of the HUD's top bar, the coin counter and the bottom buttons.
void KeepHintClear(UIController& ui, Transform& area) {
    GameObject* hint = ui._tutorial.Get();
    auto* place = hint ? hint->GetComponent<HintPlacement>() : nullptr;
    if (!place) return;
    // A name that isn't found gives null, and the matching field is then simply left empty.
    auto rect = [&area](const char* name) -> RectTransform* {
        Transform* t = area.Find(name);
        return t ? &RectTransform::Of(t->Owner()) : nullptr;
    };
    // The settings button stands for the whole top bar: it reaches down to 36 + 150 = 186, lower
    // than the level card at 36 + 128 = 164.
    place->_topBar.Reset(rect("SettingsButton"));
    place->_coins.Reset(rect("CoinCounter"));
    place->_restart.Reset(rect("RestartButton"));
    place->_skip.Reset(rect("SkipButton"));
    place->_bombTip.Reset(rect("BombTipLine"));
    place->_stuckHint.Reset(rect("HintButton"));
}

}  // namespace

void BuildInterface(Scene& s) {
    // The device's language decides on a first run; the lookup asks when it is first used.
    Localization::GetLocalization::InstallLanguageSource();

    GameObject* canvasObject = s.CreateObject("MainCanvas");
    canvasObject->SetActive(false);  // references go in before anything wakes
    canvasObject->SetTag(Canvas::MainCanvasTag);
    canvasObject->AddComponent<Canvas>();
    Transform* canvas = &canvasObject->GetTransform();

    GameObject* hud = Fill(s, canvas, "HUD");
    // Made before the builders run, because they write into its fields.
    auto* ui = hud->AddComponent<UIController>();
    hud->AddComponent<ButtonClickSound>()->_click = GameContent::Get().Click();
    GameObject* area = Fill(s, &hud->GetTransform(), "SafeArea");
    area->AddComponent<CanvasSafeArea>();
    Transform* areaTransform = &area->GetTransform();
    BuildTopBar(s, areaTransform, *ui);
    BuildBottomBar(s, areaTransform, *ui);

    // The hint lives here; it stays hidden until the game controller starts it.
    ui->_tutorial.Reset(BuildTutorialHint(s, areaTransform));
    BuildShopButton(s, areaTransform);

    BuildEffects(s, canvas, *ui);
    BuildWinFeel(s, canvas, areaTransform);
    BuildBombTip(s, areaTransform);
    StuckHint* stuck = StuckHint::Build(s, *areaTransform);
    stuck->_shop.Reset(WindowTemplates::Get().Window(WindowTemplates::Shop));
    if (Transform* tip = areaTransform->Find("BombTip"))
        if (auto* bombTip = tip->Owner().GetComponent<BombTip>())
        {
            // The bomb tip was built before the stuck hint's button existed, so it gets that
            // rectangle only now.
            bombTip->_hintButton.Reset(&RectTransform::Of(*stuck->_button));
            if (Transform* r = areaTransform->Find("RestartButton")) bombTip->_restart.Reset(&RectTransform::Of(r->Owner()));
            if (Transform* k = areaTransform->Find("SkipButton")) bombTip->_skip.Reset(&RectTransform::Of(k->Owner()));
        }
    // A restart of the level is the surest sign of a stuck player.
    if (Button* restart = ui->_restartButton.Get()) {
        Ref<StuckHint> hint(stuck);
        restart->OnClick.Subscribe([hint] {
            if (hint) hint->NoteRestart();
        });
    }
    // Needs _tutorial set and the HUD's named pieces in place, so it follows all the builders.
    KeepHintClear(*ui, *areaTransform);

    WindowTemplates& windows = WindowTemplates::Get();
    ui->_debriefingWindow.Reset(windows.Window(WindowTemplates::Debriefing));
    ui->_settingsWindow.Reset(windows.Window(WindowTemplates::Settings));
    canvasObject->SetActive(true);
}

}  // namespace Content
