// The skin shop: the window and the template of one skin in its grid.
#include "content/InterfaceLook.h"
#include "content/WindowFit.h"
#include "content/WindowTemplates.h"
#include "customization/ShopScroll.h"
#include "customization/ShopWindow.h"
#include "customization/SkinButton.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Platform;
using namespace Content::InterfaceLook;
using Customization::ShopWindow;
using Customization::SkinButton;

namespace Content {
namespace {

constexpr Vec2 WindowSize{980, 1640};
constexpr Vec2 ViewSize{900, 900};  // three rows of two skins
// Landscape screens: the grid on the left, title, coins and buttons in a column on the right.
constexpr Vec2 WideSize{1880, 1000};
// The grid spans -900 to 0 and its scroll track 10 to 24; the right column's widest parts, 820
// across, span 70 to 890, inside the card's 940 on either side.
constexpr float WideGridX = -450, WideColumnX = 480, WideTop = 50;
constexpr Color Gold = Color::Rgb(0xB7791F);

// Draws a coin on an object that already has its place and size, so the price badge and the
// balance share one look. It lets presses through, since in the badge it lies over the card's
// button.
Image* Coin(GameObject& object) {
    auto* coin = object.AddComponent<Image>(Palette::Sun);
    coin->shape = ImageShape::Circle;
    coin->outlineColor = Gold;
    coin->outlineWidth = 5;
    coin->raycastTarget = false;
    return coin;
}

Text* PlainLabel(Scene& s, GameObject& object, const std::string& text, float size, Color color) {
    Text* label = Label(s, object, text, size, color, true);
    label->wrap = false;
    return label;
}

// Lock badge: "LOCKED", a coin and the price, on a dark pill at the card's foot, large enough
// to read on a phone.
void LockBadge(Scene& s, Transform* card, SkinButton& item) {
    // The radius is half the 82 height, which rounds the ends fully. Inside the 384 width the tag
    // takes 18 to 222, the coin 225 to 271, being placed by its centre at 248, and the price 278
    // to 378.
    GameObject* badge = Node(s, card, "Lock", {0.5f, 1}, {0.5f, 1}, {0, -12}, {384, 82});
    Rounded(*badge, Palette::Ink.WithAlpha(0.92f), 41, Palette::Ink, 0)->raycastTarget = false;
    Transform* b = &badge->GetTransform();
    GameObject* tag = Node(s, b, "PriceTag", {0, 0.5f}, {0, 0.5f}, {18, 0}, {204, 70});
    Text* tagText = PlainLabel(s, *tag, SkinButton::LockedText, 38, Palette::Paper);
    tagText->alignment = HorizontalAlignment::Left;
    item._priceTag.Reset(tagText);
    GameObject* coin = Node(s, b, "PriceCoin", {0, 0.5f}, {0.5f, 0.5f}, {248, 0}, {46, 46});
    Coin(*coin);
    GameObject* price = Node(s, b, "Price", {0, 0.5f}, {0, 0.5f}, {278, 0}, {100, 70});
    Text* priceText = PlainLabel(s, *price, "", 44, Palette::Sun);
    priceText->alignment = HorizontalAlignment::Left;
    item._price.Reset(priceText);
}

Template SkinButtonTemplate() {
    return {"SkinButton", [](Scene& s) {
                // One grid cell: half the view wide, so two fit side by side, and
                // ShopWindow::RowHeight tall, the same number the scroll is given. The two must
                // stay equal for cards and scrolling to keep in step.
                GameObject* root = Node(s, nullptr, "SkinButton", {0, 0}, {0, 0}, {0, 0},
                                        {ViewSize.x * 0.5f, ShopWindow::RowHeight});
                auto* item = root->AddComponent<SkinButton>();
                Transform* t = &root->GetTransform();

                GameObject* card = Fill(s, t, "Card", 14);
                Rounded(*card, Palette::Paper, 40, Palette::Ink, 4);
                // The button is on the card, not the cell, so the gap around the card is left to
                // the view behind for drags.
                item->_button.Reset(card->AddComponent<Button>());
                Transform* c = &card->GetTransform();

                GameObject* preview = Node(s, c, "Preview", {0.5f, 0}, {0.5f, 0}, {0, 26}, {260, 270});
                // The preview figure is made of shapes of fixed size, so a smaller rectangle would
                // not shrink it; scaling its holder does. At 0.68 the 260 by 270 holder shows as
                // about 177 by 184, still hanging from its top edge.
                preview->GetTransform().SetLocalScale(Vec3::One() * 0.68f);
                item->_preview.Reset(preview);

                // Shares the card's foot with the lock badge. Being built first, it lies under the
                // badge, which covers it while shown.
                GameObject* status = Node(s, c, "Status", {0.5f, 1}, {0.5f, 1}, {0, -14}, {380, 60});
                item->_status.Reset(PlainLabel(s, *status, "", 38, Palette::TealDeep));
                LockBadge(s, c, *item);

                // Over the card, so the frame is never hidden by the figure.
                GameObject* border = Fill(s, t, "Border", 4);
                // The fill is fully transparent, so just the outline is drawn and the card shows
                // through. Without the next line the frame, which covers the whole card, would
                // take the button's presses.
                Image* frame = Rounded(*border, Palette::Sun.WithAlpha(0), 48, Palette::Sun, 12);
                frame->raycastTarget = false;
                item->_border.Reset(border);
                return root;
            }};
}

void CoinsRow(Scene& s, Transform* t, ShopWindow& window) {
    GameObject* panel = Node(s, t, "CoinsPanel", {0.5f, 0}, {0.5f, 0}, {0, 170}, {360, 96});
    Rounded(*panel, Palette::Paper, 48, Palette::Ink, 4)->raycastTarget = false;
    Transform* p = &panel->GetTransform();
    // The icon must stay the panel's first child: the warning blinks it with the balance.
    GameObject* icon = Node(s, p, "CoinIcon", {0, 0.5f}, {0, 0.5f}, {22, 0}, {64, 64});
    Coin(*icon);
    GameObject* coins = Node(s, p, "CoinsText", {0, 0.5f}, {0, 0.5f}, {104, 0}, {236, 84});
    Text* label = PlainLabel(s, *coins, "0", 58, Palette::Ink);
    label->alignment = HorizontalAlignment::Left;
    window._coins.Reset(label);

    GameObject* notice = Node(s, t, "NotEnoughMoney", {0.5f, 0}, {0.5f, 0}, {0, 270}, {880, 50});
    Text* noticeText = LocalizedLabel(s, *notice, "not_enough_money", 38, Palette::Coral, true);
    noticeText->wrap = false;
    // Built hidden. The window gets the text component rather than the object, so showing the
    // notice means activating the object that owns it.
    notice->SetActive(false);
    window._notEnoughMoney.Reset(noticeText);
}

void Grid(Scene& s, Transform* t, ShopWindow& window) {
    GameObject* view = Node(s, t, "SkinsView", {0.5f, 0}, {0.5f, 0}, {0, 325}, ViewSize);
    view->AddComponent<Image>(Palette::Cream.WithAlpha(0));  // catches drags between the cards
    auto* scroll = view->AddComponent<Customization::ShopScroll>();
    scroll->_rowHeight = ShopWindow::RowHeight;
    // Height 0 because the number of skins is not known here. The scroll and the window are both
    // given this same container.
    GameObject* items = Node(s, &view->GetTransform(), "Items", {0.5f, 0}, {0.5f, 0}, {0, 0}, {ViewSize.x, 0});
    auto& container = RectTransform::Of(*items);
    scroll->_content.Reset(&container);
    window._itemsContainer.Reset(&container);
    window._scroll.Reset(scroll);

    // Beside the grid, in the panel's right margin.
    GameObject* track = Node(s, t, "ScrollTrack", {0.5f, 0}, {0, 0}, {ViewSize.x * 0.5f + 10, 325}, {14, ViewSize.y});
    Rounded(*track, Palette::Ink.WithAlpha(0.12f), 7, Palette::Ink, 0)->raycastTarget = false;
    GameObject* thumb = Node(s, &track->GetTransform(), "ScrollThumb", {0, 0}, {0, 0}, {0, 0}, {14, ViewSize.y});
    Rounded(*thumb, Palette::Ink.WithAlpha(0.55f), 7, Palette::Ink, 0)->raycastTarget = false;
    scroll->_bar.Reset(&RectTransform::Of(*thumb));
    // The window keeps a plain pointer to this template, so it has to outlive every shop window.
    // Being static, it is made once, on the first build, and shared by later ones.
    static const Template item = SkinButtonTemplate();
    window._uiItemTemplate = &item;
}

void Buttons(Scene& s, Transform* t, ShopWindow& window) {
    // Both handlers copy this reference and test it before use, and a press while the window is
    // closing starts no video and no second close.
    Ref<ShopWindow> self(&window);
    GameObject* video = Node(s, t, "ShopVideoButton", {0.5f, 1}, {0.5f, 1}, {0, -250}, {780, 140});
    Button* videoButton = CaptionButton(s, *video, "video_watch_for_coins", 44, Palette::Blue, Palette::BlueDeep);
    if (Transform* caption = video->GetTransform().Find("Caption"))
        if (auto* text = caption->Owner().GetComponent<Text>()) text->wrap = true;  // long in some languages
    videoButton->OnClick.Subscribe([self] {
        if (self && !self->IsClosing()) self->WatchVideoForCoins();
    });

    GameObject* close = Node(s, t, "CloseButton", {0.5f, 1}, {0.5f, 1}, {0, -70}, {460, 150});
    Button* closeButton = CaptionButton(s, *close, "window_close", 58, Palette::Teal, Palette::TealDeep);
    closeButton->OnClick.Subscribe([self] {
        if (self && !self->IsClosing()) self->Close();
    });
}

void Widen(WindowFit& fit) {
    const Vec2 top{0.5f, 0}, bottom{0.5f, 1};
    // 1000 - 2 * 50 = 900, the portrait height of the view, so the same three rows show in both
    // layouts.
    const float viewHeight = WideSize.y - 2 * WideTop;
    fit._wideSize = WideSize;
    fit.AddWide("SkinsView", top, top, {WideGridX, WideTop}, {ViewSize.x, viewHeight});
    fit.AddWide("ScrollTrack", top, {0, 0}, {WideGridX + ViewSize.x * 0.5f + 10, WideTop}, {14, viewHeight});
    fit.AddWide("ScrollThumb", {0, 0}, {0, 0}, {0, 0}, {14, viewHeight});
    fit.AddWide("Title", top, top, {WideColumnX, 90}, {820, 110});
    fit.AddWide("CoinsPanel", top, top, {WideColumnX, 230}, {360, 96});
    fit.AddWide("NotEnoughMoney", top, top, {WideColumnX, 340}, {820, 50});
    // Measured from the foot: the video button spans 570 to 710 and the close button 760 to 910,
    // below the notice, which ends at 390.
    fit.AddWide("ShopVideoButton", bottom, bottom, {WideColumnX, -290}, {780, 140});
    fit.AddWide("CloseButton", bottom, bottom, {WideColumnX, -90}, {460, 150});
}

}  // namespace

Template ShopWindowTemplate() {
    return {WindowTemplates::Shop, [](Scene& s) {
                GameObject* root =
                    Node(s, nullptr, WindowTemplates::Shop, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, WindowSize);
                // Added before the parts below, which store their references in it.
                auto* window = root->AddComponent<ShopWindow>();
                window->_useDarkBackground = true;
                window->_closePanel = true;
                window->_uniqueWindow = true;
                window->_backgroundColor = Palette::Shade;
                Transform* t = WindowFit::Frame(s, *root);
                WindowPanel(s, t);
                GameObject* title = Node(s, t, "Title", {0.5f, 0}, {0.5f, 0}, {0, 50}, {880, 110});
                LocalizedLabel(s, *title, "shop_title", 80, Palette::Ink, true);
                CoinsRow(s, t, *window);
                Grid(s, t, *window);
                Buttons(s, t, *window);
                Widen(*root->GetComponent<WindowFit>());
                return root;
            }};
}

}  // namespace Content
