// The settings and about windows. Settings: a row per switch, the whole row a button showing
// the switch as a green pill with its knob right (on) or a grey one with its knob left (off);
// the language list; the privacy policy and about buttons; close. About: the game's sign and
// name, what the game is, its version and thanks.
#include <functional>

#include "content/AppInfo.h"
#include "content/FormattedLabel.h"
#include "content/InterfaceLook.h"
#include "content/WindowFit.h"
#include "content/WindowTemplates.h"
#include "localization/GetLocalization.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/SettingsWindow.h"
#include "windows/Window.h"

using namespace Platform;
using namespace Content::InterfaceLook;
using UIManager::SettingsWindow;

namespace Content {
namespace {

constexpr Vec2 SettingsSize{940, 1560};
constexpr float RowWidth = 840, RowHeight = 150, RowGap = 16, FirstRowTop = 190;
constexpr float RowInset = 30;
constexpr Vec2 SwitchSize{300, 116};
// A 92 knob in the 116 high pill leaves (116 - 92) / 2 = 12 above and below, the same as KnobInset
// at the side, so the knob sits evenly in the pill's round end. Change the three sizes together.
constexpr float KnobSize = 92, KnobInset = 12;
constexpr Vec2 ListSize{400, MinTouch};
constexpr Vec2 LinkSize{RowWidth, 136};
constexpr Vec2 CloseSize{460, 150};
// Landscape screens: two columns under the title, close at the foot of the right one.
constexpr Vec2 WideSettingsSize{1800, 880};
constexpr Vec2 WideAboutSize{1700, 840};
// Distance of each column's centre from the card's middle. With 840 wide rows the settings columns
// span -860 to -20 and 20 to 860, which leaves 40 between them and 40 to each edge of the 1800
// card.
constexpr float WideColumnX = 440, WideFirstTop = 170;

// White text on both pills reads at better than 4.5:1.
constexpr Color SwitchOn = Color::Rgb(0x23854D);
constexpr Color SwitchOnDeep = Color::Rgb(0x165C34);
constexpr Color SwitchOff = Color::Rgb(0x69737D);
constexpr Color SwitchOffDeep = Color::Rgb(0x48505A);
constexpr Color RowRim = Color::Rgb(0x264653, 0.22f);

// Row 0 starts at 190 and each row after it 166 lower, so row 4 starts at 854. An index one past
// the last row gives the place where whatever follows the rows can begin.
float RowTop(int row) { return FirstRowTop + static_cast<float>(row) * (RowHeight + RowGap); }

// A light strip across the card, `row` rows down, with the row's caption on its left.
GameObject* Row(Scene& s, Transform* card, const char* name, int row, const char* captionKey, float captionWidth) {
    GameObject* strip = Node(s, card, name, {0.5f, 0}, {0.5f, 0}, {0, RowTop(row)}, {RowWidth, RowHeight});
    Rounded(*strip, Palette::Paper, 40, RowRim, 4);
    GameObject* caption = Node(s, &strip->GetTransform(), "Caption", {0, 0.5f}, {0, 0.5f}, {RowInset + 10, 0},
                               {captionWidth, RowHeight - 20});
    Text* label = LocalizedLabel(s, *caption, captionKey, 50, Palette::Ink, true);
    label->alignment = HorizontalAlignment::Left;
    label->wrap = false;
    return strip;
}

// One picture of a switch: the pill, its knob at one end and "On" or "Off" in the other.
GameObject* SwitchPicture(Scene& s, Transform* row, const char* name, bool on) {
    // The on and off pictures of a row get the same place and size and are both built active; the
    // window receives a reference to each and has to keep just one showing.
    GameObject* pill = Node(s, row, name, {1, 0.5f}, {1, 0.5f}, {-RowInset, 0}, SwitchSize);
    Rounded(*pill, on ? SwitchOn : SwitchOff, SwitchSize.y * 0.5f, on ? SwitchOnDeep : SwitchOffDeep, 5);
    // Used as both anchor and pivot, so 1 lays the knob's right edge on the pill's right edge and
    // 0 its left edge on the left. The inset has to point inwards from there, which is why its
    // sign flips.
    const float side = on ? 1.0f : 0.0f;
    GameObject* knob = Node(s, &pill->GetTransform(), "Knob", {side, 0.5f}, {side, 0.5f},
                            {on ? -KnobInset : KnobInset, 0}, {KnobSize, KnobSize});
    Rounded(*knob, Palette::Paper, KnobSize * 0.5f, on ? SwitchOnDeep : SwitchOffDeep, 3)->shape = ImageShape::Circle;
    // 300 - 92 - 24 - 16 = 168. In the on picture the text box runs from 16 to 184 and the knob
    // starts at 196, so the two stay 12 apart.
    const float textWidth = SwitchSize.x - KnobSize - 2 * KnobInset - 16;
    const float other = 1.0f - side;
    GameObject* state = Node(s, &pill->GetTransform(), "State", {other, 0.5f}, {other, 0.5f},
                             {on ? KnobInset + 4 : -KnobInset - 4, 0}, {textWidth, SwitchSize.y - 16});
    LocalizedLabel(s, *state, on ? "settings_on" : "settings_off", 40, Palette::Paper, true)->wrap = false;
    return pill;
}

// What differs between the switch rows. The member pointers name the window's two image references
// and its handler, so BuildSwitch can serve every switch without knowing which setting it builds.
struct SwitchRow {
    const char* name;  // the button, for the driver
    const char* onName;
    const char* offName;
    const char* captionKey;
    Ref<GameObject> SettingsWindow::*onImage;
    Ref<GameObject> SettingsWindow::*offImage;
    void (SettingsWindow::*change)();
};

void BuildSwitch(Scene& s, Transform* card, SettingsWindow& window, const SwitchRow& r, int row) {
    // The caption gets 840 - 300 - 60 - 30 = 450, from 40 to 490, and the pill starts at 510.
    GameObject* strip = Row(s, card, r.name, row, r.captionKey, RowWidth - SwitchSize.x - 2 * RowInset - 30);
    Transform* t = &strip->GetTransform();
    (window.*r.onImage).Reset(SwitchPicture(s, t, r.onName, true));
    (window.*r.offImage).Reset(SwitchPicture(s, t, r.offName, false));
    Ref<SettingsWindow> self(&window);
    // Copied out of the row because `r` refers to an element of a local array in BuildSettings,
    // which is gone by the time of a click.
    auto change = r.change;
    strip->AddComponent<Button>()->OnClick.Subscribe([self, change] {
        if (self) ((*self).*change)();
    });
}

void BuildLanguageRow(Scene& s, Transform* card, SettingsWindow& window, int row) {
    GameObject* strip =
        Row(s, card, "LanguageRow", row, "settings_language", RowWidth - ListSize.x - 2 * RowInset - 30);
    GameObject* field =
        Node(s, &strip->GetTransform(), "LanguageDropdown", {1, 0.5f}, {1, 0.5f}, {-RowInset, 0}, ListSize);
    Rounded(*field, Palette::Blue, 36, Palette::BlueDeep);
    auto* list = field->AddComponent<Dropdown>();
    list->itemHeight = MinTouch;
    list->itemFontSize = 50;
    list->listColor = Palette::Cream;
    list->itemColor = Palette::Paper;
    list->selectedItemColor = Color::Rgb(0xD4ECE8);
    list->itemTextColor = Palette::Ink;
    Transform* f = &field->GetTransform();
    GameObject* caption = Node(s, f, "Caption", {0, 0.5f}, {0, 0.5f}, {28, 0}, {ListSize.x - 110, ListSize.y - 16});
    // Starts empty and is handed to the dropdown as its caption text below; this code writes no
    // language name into it and adds no options to the list.
    Text* shown = Label(s, *caption, "", 46, Palette::Paper, true);
    shown->alignment = HorizontalAlignment::Left;
    shown->wrap = false;
    list->captionText.Reset(shown);
    GameObject* arrow = Node(s, f, "Arrow", {1, 0.5f}, {1, 0.5f}, {-24, 0}, {60, ListSize.y - 16});
    Label(s, *arrow, "\xE2\x86\x93", 50, Palette::Paper, true);  // a downward arrow
    window._localization.Reset(list);

    // The language choice, as the scene binds it to the list.
    auto* chooser = field->AddComponent<Localization::GetLocalization>();
    Ref<Localization::GetLocalization> choose(chooser);
    // The list index goes on unchanged, so the order of the options has to be the order
    // ChooseLanguage counts in.
    list->OnValueChanged.Subscribe([choose](int index) {
        if (choose) choose->ChooseLanguage(index);
    });
}

// A quieter button than the coloured ones: white with a blue rim and blue caption.
Button* LinkButton(Scene& s, Transform* card, const char* name, float top, const char* captionKey,
                   std::function<void()> click) {
    GameObject* object = Node(s, card, name, {0.5f, 0}, {0.5f, 0}, {0, top}, LinkSize);
    Rounded(*object, Palette::Paper, LinkSize.y * 0.3f, Palette::Blue);
    auto* button = object->AddComponent<Button>();
    GameObject* caption = Fill(s, &object->GetTransform(), "Caption", 16);
    LocalizedLabel(s, *caption, captionKey, 50, Palette::BlueDeep, true)->wrap = false;
    button->OnClick.Subscribe(std::move(click));
    return button;
}

// The card every window here sits on: a titled panel with a close button at the bottom. `frame`
// is what the window's content goes on.
template <class W>
W* TitledWindow(Scene& s, const char* name, const char* titleKey, Vec2 size, GameObject*& root, Transform*& frame) {
    // `root` and `frame` are handed back through the reference parameters: the window component
    // sits on the root, while panel, title and buttons are parented to the frame. Callers later
    // look up the WindowFit on the root and use the result untested, so it must be there once this
    // function returns.
    root = Node(s, nullptr, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    W* window = root->AddComponent<W>();
    window->_useDarkBackground = true;
    window->_closePanel = true;
    window->_backgroundColor = Palette::Shade;
    Transform* t = frame = WindowFit::Frame(s, *root);
    WindowPanel(s, t);
    GameObject* title = Node(s, t, "Title", {0.5f, 0}, {0.5f, 0}, {0, 56}, {size.x - 100, 110});
    LocalizedLabel(s, *title, titleKey, 76, Palette::Ink, true)->wrap = false;
    GameObject* close = Node(s, t, "CloseButton", {0.5f, 1}, {0.5f, 1}, {0, -64}, CloseSize);
    Button* button = CaptionButton(s, *close, "window_close", 58, Palette::Teal, Palette::TealDeep);
    // Held as the base type, so W has to be Windows::Window or derive from it. The closing test
    // makes a second press during the closing do nothing.
    Ref<Windows::Window> self(window);
    button->OnClick.Subscribe([self] {
        if (self && !self->IsClosing()) self->Close();
    });
    return window;
}

// Gives the settings parts their places on a landscape screen. The strings are the node names used
// when the portrait layout is built, so renaming a node there means renaming it here too.
void WidenSettings(WindowFit& fit) {
    const Vec2 top{0.5f, 0};
    fit._wideSize = WideSettingsSize;
    fit.AddWide("Title", top, top, {0, 40}, {WideSettingsSize.x - 100, 110});
    // The left column takes the switches at 170, 336, 502 and 668. The loop count is written out,
    // so a switch added here needs it raised, and the last row already ends at 818 of 880.
    const char* left[] = {"VibrationToggle", "SoundToggle", "MusicToggle", "NotificationsToggle"};
    for (int i = 0; i < 4; ++i)
        fit.AddWide(left[i], top, top, {-WideColumnX, WideFirstTop + static_cast<float>(i) * (RowHeight + RowGap)},
                    {RowWidth, RowHeight});
    fit.AddWide("LanguageRow", top, top, {WideColumnX, WideFirstTop}, {RowWidth, RowHeight});
    const float links = WideFirstTop + RowHeight + RowGap;
    fit.AddWide("PrivacyButton", top, top, {WideColumnX, links}, LinkSize);
    fit.AddWide("AboutButton", top, top, {WideColumnX, links + LinkSize.y + RowGap}, LinkSize);
    fit.AddWide("CloseButton", {0.5f, 1}, {0.5f, 1}, {WideColumnX, -62}, CloseSize);
}

GameObject* BuildSettings(Scene& s) {
    GameObject* root = nullptr;
    Transform* t = nullptr;
    auto* window =
        TitledWindow<SettingsWindow>(s, WindowTemplates::Settings, "settings_title", SettingsSize, root, t);
    window->_aboutWindow.Reset(WindowTemplates::Get().Window(WindowTemplates::About));
    window->_privacyPolicyLink = AppInfo::PrivacyPolicyLink;

    const SwitchRow switches[] = {
        {"VibrationToggle", "VibrationOn", "VibrationOff", "settings_vibration", &SettingsWindow::_vibrationOnImage,
         &SettingsWindow::_vibrationOffImage, &SettingsWindow::ChangeVibrationState},
        {"SoundToggle", "SoundOn", "SoundOff", "settings_sound", &SettingsWindow::_soundOnImage,
         &SettingsWindow::_soundOffImage, &SettingsWindow::ChangeSoundState},
        {"MusicToggle", "MusicOn", "MusicOff", "settings_music", &SettingsWindow::_musicOnImage,
         &SettingsWindow::_musicOffImage, &SettingsWindow::ChangeMusicState},
        {"NotificationsToggle", "NotificationsOn", "NotificationsOff", "settings_notifications",
         &SettingsWindow::_pushOnImage, &SettingsWindow::_pushOffImage, &SettingsWindow::ChangePushState},
    };
    // Counts on past the switches: they take 0 to 3, the language list 4, and the 5 left over
    // places the links.
    int row = 0;
    for (const SwitchRow& r : switches) BuildSwitch(s, t, *window, r, row++);
    BuildLanguageRow(s, t, *window, row++);

    Ref<SettingsWindow> self(window);
    // RowTop(5) is 1020, so the privacy button starts at 1048 and the about button at 1048 + 136 +
    // 16 = 1200, ending at 1336. The close button starts at 1560 - 64 - 150 = 1346, so another row
    // needs a taller card.
    const float linksTop = RowTop(row) + 28;
    LinkButton(s, t, "PrivacyButton", linksTop, "settings_privacy_policy", [self] {
        if (self) self->OpenPrivacyPolicy();
    });
    LinkButton(s, t, "AboutButton", linksTop + LinkSize.y + RowGap, "settings_about", [self] {
        if (self) self->OpenAboutWindow();
    });
    WidenSettings(*root->GetComponent<WindowFit>());
    return root;
}

// The game's sign: a plank on its pivot, a heavy ball near the middle balancing a light one
// far out.
void Sign(Scene& s, Transform* card, float top) {
    // The parts hang from the bottom middle of a 420 by 170 box. The plank's underside lies at 70,
    // overlapping the top 14 of the 84 high pivot, and the balls start at 98, just below the
    // plank's top at 100. The heavy ball then reaches 98 + 72 = 170, the full height of the box.
    GameObject* sign = Node(s, card, "Sign", {0.5f, 0}, {0.5f, 0}, {0, top}, {420, 170});
    Transform* t = &sign->GetTransform();
    GameObject* pivot = Node(s, t, "Pivot", {0.5f, 1}, {0.5f, 1}, {0, 0}, {84, 84});
    Rounded(*pivot, Palette::Ink, 42, Palette::Ink, 0)->shape = ImageShape::Circle;
    GameObject* plank = Node(s, t, "Plank", {0.5f, 1}, {0.5f, 1}, {0, -70}, {420, 30});
    Rounded(*plank, Palette::Coral, 15, Palette::CoralDeep, 4);
    GameObject* heavy = Node(s, t, "HeavyBall", {0.5f, 1}, {0.5f, 1}, {-70, -98}, {72, 72});
    Rounded(*heavy, Palette::Blue, 36, Palette::BlueDeep, 4)->shape = ImageShape::Circle;
    GameObject* light = Node(s, t, "LightBall", {0.5f, 1}, {0.5f, 1}, {168, -98}, {52, 52});
    Rounded(*light, Palette::Sun, 26, Palette::CoralDeep, 4)->shape = ImageShape::Circle;
    // The sign is a picture only, so its parts take no presses. The loop visits direct children; a
    // part nested deeper would need the same treatment.
    for (Transform* part : t->Children())
        if (auto* image = part->Owner().GetComponent<Image>()) image->raycastTarget = false;
}

// Sign, name and close button share the left column, the texts the right one. The texts stack as
// 170 to 510, 520 to 584 and 590 to 680, so a taller about text has 10 to spare before it reaches
// the version.
void WidenAbout(WindowFit& fit) {
    const Vec2 top{0.5f, 0};
    fit._wideSize = WideAboutSize;
    fit.AddWide("Title", top, top, {0, 40}, {WideAboutSize.x - 100, 110});
    fit.AddWide("Sign", top, top, {-WideColumnX, 190}, {420, 170});
    fit.AddWide("GameName", top, top, {-WideColumnX, 380}, {780, 120});
    fit.AddWide("AboutText", top, top, {WideColumnX, 170}, {780, 340});
    fit.AddWide("Version", top, top, {WideColumnX, 520}, {780, 64});
    fit.AddWide("Thanks", top, top, {WideColumnX, 590}, {780, 90});
    fit.AddWide("CloseButton", {0.5f, 1}, {0.5f, 1}, {-WideColumnX, -60}, CloseSize);
}

GameObject* BuildAbout(Scene& s) {
    GameObject* root = nullptr;
    Transform* t = nullptr;
    TitledWindow<Windows::Window>(s, WindowTemplates::About, "about_title", {900, 1320}, root, t);
    Sign(s, t, 190);
    GameObject* name = Node(s, t, "GameName", {0.5f, 0}, {0.5f, 0}, {0, 370}, {780, 120});
    Label(s, *name, AppInfo::GameName, 96, Palette::Ink, true);
    GameObject* body = Node(s, t, "AboutText", {0.5f, 0}, {0.5f, 0}, {0, 510}, {780, 340});
    LocalizedLabel(s, *body, "about_text", 44, Palette::Ink, false);
    GameObject* version = Node(s, t, "Version", {0.5f, 0}, {0.5f, 0}, {0, 870}, {780, 64});
    Label(s, *version, "", 40, Palette::Ink.WithAlpha(0.8f), false);
    auto* format = version->AddComponent<FormattedLabel>();
    format->_key = "about_version";
    format->_value = AppInfo::Version;
    GameObject* thanks = Node(s, t, "Thanks", {0.5f, 0}, {0.5f, 0}, {0, 950}, {780, 90});
    LocalizedLabel(s, *thanks, "about_thanks", 54, Palette::TealDeep, true);
    WidenAbout(*root->GetComponent<WindowFit>());
    return root;
}

}  // namespace

// Pairs the window's name with its builder. Calling this builds nothing; the nodes come into being
// when the template runs BuildSettings in a scene.
Template SettingsWindowTemplate() { return {WindowTemplates::Settings, &BuildSettings}; }

Template AboutWindowTemplate() { return {WindowTemplates::About, &BuildAbout}; }

}  // namespace Content
