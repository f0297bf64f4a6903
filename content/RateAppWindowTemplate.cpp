// The rate window: a title, a line of help, five stars, "Later", and the comment block that
// replaces "Later" after a low rating.
#include <string>

#include "content/PromoSettings.h"
#include "content/PromoTemplates.h"
#include "content/InterfaceLook.h"
#include "content/WindowFit.h"
#include "engagement/RateAppWindow.h"
#include "engagement/RateStarItem.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Platform;
using namespace Content::InterfaceLook;

namespace Content {
namespace {

constexpr int StarCount = 5;
constexpr float StarSize = 150, StarGap = 16;
constexpr Color StarDim = Color::Rgb(0xC9CED6);
constexpr Color StarGold = Color::Rgb(0xF2A900);
constexpr const char* StarGlyph = "\xE2\x98\x85";  // a filled star

// Builds one star and ties its tap to the window. The object's name counts from 1, while
// ChooseStar gets the index counted from 0, so the third star is "Star3" and reports 2.
RateStarItem* BuildStar(Scene& s, Transform* row, int index, RateAppWindow& window) {
    // Centres the stars on the middle of the row: with a step of 150 + 16 = 166, indices 0 to 4
    // land at -332, -166, 0, 166 and 332.
    const float x = (static_cast<float>(index) - (StarCount - 1) * 0.5f) * (StarSize + StarGap);
    GameObject* star = Node(s, row, "Star" + std::to_string(index + 1), {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0},
                            {StarSize, StarSize});
    auto* disc = Rounded(*star, Palette::Paper, StarSize * 0.5f, Palette::Ink, 4);
    disc->shape = ImageShape::Circle;
    auto* button = star->AddComponent<Button>();
    auto* item = star->AddComponent<RateStarItem>();
    Transform* t = &star->GetTransform();

    // Both glyphs use the same fill and size, so the gold one lines up with the grey one. It
    // starts inactive, so a new star shows grey.
    GameObject* dim = Fill(s, t, "StarDim", 10);
    Label(s, *dim, StarGlyph, 104, StarDim, false);
    GameObject* lit = Fill(s, t, "StarLit", 10);
    item->_activeStarImg.Reset(Label(s, *lit, StarGlyph, 104, StarGold, false));
    lit->SetActive(false);

    GameObject* fx = Node(s, t, "StarFx", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* sparks = fx->AddComponent<ParticleSystem>();
    // With screenSpace set, these speeds and sizes are in interface units, hence hundreds where
    // the bomb's blast uses single digits. Gravity changes a spark's vertical speed by 300 * 0.7 =
    // 210 over its life.
    sparks->settings.burst = 14;
    sparks->settings.lifetime = 0.7f;
    sparks->settings.speedMin = 220;
    sparks->settings.speedMax = 420;
    sparks->settings.gravity = {0, -300, 0};
    sparks->settings.sizeMin = 12;
    sparks->settings.sizeMax = 22;
    sparks->settings.colors = {StarGold, Palette::Sun};
    sparks->settings.shape = ParticleSystem::Shape::Spark;
    sparks->settings.screenSpace = true;
    fx->SetActive(false);
    item->_starFxObj.Reset(fx);

    // The handler keeps a Ref and tests it on each tap, so a tap does nothing once the window is
    // gone. The index is copied, so each star keeps its own number.
    Ref<RateAppWindow> self(&window);
    button->OnClick.Subscribe([self, index] {
        if (self) self->ChooseStar(index);
    });
    return item;
}

// Builds the block hidden in two ways, inactive and with alpha 0, so showing it takes both
// activating it and raising its alpha. It hangs from the bottom edge: in a frame 1040 high it
// spans 520 to 1000, starting 60 below the stars.
void BuildCommentBlock(Scene& s, Transform* t, RateAppWindow& window) {
    GameObject* block = Node(s, t, "CommentBlock", {0.5f, 1}, {0.5f, 1}, {0, -40}, {820, 480});
    block->AddComponent<CanvasGroup>()->alpha = 0;
    Transform* b = &block->GetTransform();
    GameObject* text = Node(s, b, "CommentText", {0.5f, 0}, {0.5f, 0}, {0, 0}, {800, 200});
    LocalizedLabel(s, *text, "rate_comment_text", 44, Palette::Ink, false);
    GameObject* send = Node(s, b, "RateCommentButton", {0.5f, 1}, {0.5f, 1}, {0, -20}, {480, 150});
    Button* button = CaptionButton(s, *send, "rate_comment_button", 54, Palette::Blue, Palette::BlueDeep);
    Ref<RateAppWindow> self(&window);
    button->OnClick.Subscribe([self] {
        if (self) self->Rate();
    });
    block->SetActive(false);
    window._commentBlock.Reset(block);
}

}  // namespace

// The window component is added before the contents, because the stars and the comment block need
// it for their tap handlers and fill its fields. The visible parts hang from the fitted frame, not
// from the root itself.
Template RateAppWindowTemplate() {
    return {PromoTemplates::RateWindowName, [](Scene& s) {
                GameObject* root = Node(s, nullptr, PromoTemplates::RateWindowName, {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {0, 0}, {900, 1040});
                auto* window = root->AddComponent<RateAppWindow>();
                window->_useDarkBackground = true;
                window->_closePanel = true;  // a tap beside it only puts the question off
                window->_backgroundColor = Palette::Shade;
                window->_packageIdentifier = PromoSettings::PackageIdentifier;
                window->_commentLink = PromoSettings::CommentLink;
                Transform* t = WindowFit::Frame(s, *root);
                WindowPanel(s, t);

                GameObject* title = Node(s, t, "Title", {0.5f, 0}, {0.5f, 0}, {0, 60}, {820, 110});
                window->_caption.Reset(LocalizedLabel(s, *title, "rate_title", 68, Palette::Ink, true));
                GameObject* text = Node(s, t, "Text", {0.5f, 0}, {0.5f, 0}, {0, 175}, {820, 110});
                LocalizedLabel(s, *text, "rate_text", 44, Palette::Ink, false);

                // Each star brings a full gap, so the row is 5 * 166 = 830 wide and leaves half a
                // gap, 8 units, outside the first and last star.
                GameObject* row = Node(s, t, "Stars", {0.5f, 0}, {0.5f, 0}, {0, 310},
                                       {StarCount * (StarSize + StarGap), StarSize});
                // Added in index order, so a star's place in the window's list equals the index
                // its tap reports.
                for (int i = 0; i < StarCount; ++i)
                    window->_rateStarItems.emplace_back(BuildStar(s, &row->GetTransform(), i, *window));

                // Spans 820 to 970 in a frame 1040 high, inside the comment block's area, so the
                // two are not meant to show together.
                GameObject* later = Node(s, t, "LaterButton", {0.5f, 1}, {0.5f, 1}, {0, -70}, {420, 150});
                later->AddComponent<CanvasGroup>();
                Button* laterButton = CaptionButton(s, *later, "rate_later", 56, Palette::Teal, Palette::TealDeep);
                Ref<RateAppWindow> self(window);
                laterButton->OnClick.Subscribe([self] {
                    if (self) self->Later();
                });
                window->_LaterBtnObj.Reset(later);

                BuildCommentBlock(s, t, *window);
                return root;
            }};
}

}  // namespace Content
