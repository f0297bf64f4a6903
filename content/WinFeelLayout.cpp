/*
 * Builds the coin counter and the flying label, and hands both, with their sounds, to a WinFeel
 * component. The component's object is switched off first and on again at the very end, so WinFeel
 * does not run while its references are still being filled in.
 */
#include "content/WinFeelLayout.h"

#include "content/GameContent.h"
#include "content/InterfaceLook.h"
#include "content/WinFeel.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Platform;
using namespace Content::InterfaceLook;

namespace Content {
namespace {
constexpr float ShopButtonSize = 150;  // the HUD's square buttons
constexpr Vec2 CounterSize{230, 86};
constexpr Color CoinGold = Color::Rgb(0xF4B63F);
constexpr Color CoinRim = Color::Rgb(0xB07810);
constexpr Color CoinText = Color::Rgb(0xD9822B);

// A corner radius of half the size makes the square a circle. It sits 14 units from the parent's
// left edge, centred vertically.
GameObject* Coin(Scene& s, Transform* parent, float size) {
    GameObject* coin = Node(s, parent, "Coin", {0, 0.5f}, {0, 0.5f}, {14, 0}, {size, size});
    Rounded(*coin, CoinGold, size * 0.5f, CoinRim, 5)->raycastTarget = false;
    return coin;
}
}  // namespace

void BuildWinFeel(Scene& s, Transform* canvas, Transform* area) {
    GameObject* object = s.CreateObject("WinFeel", canvas);
    object->SetActive(false);
    auto* feel = object->AddComponent<WinFeel>();
    feel->_winSound = GameContent::Get().Win();
    feel->_coinSound = GameContent::Get().Coins();

    // Under the shop button, its right edge in line with it; presses go through.
    GameObject* counter = Node(s, area, "CoinCounter", {1, 0}, {1, 0}, {-Margin, Margin + ShopButtonSize + 20},
                               CounterSize);
    // Half the height as radius gives the counter fully round ends.
    Rounded(*counter, Palette::Paper, CounterSize.y * 0.5f, Palette::Ink, 5)->raycastTarget = false;
    // 86 - 28 leaves a coin of 58, with 14 units free above and below, the same as on its left.
    Coin(s, &counter->GetTransform(), CounterSize.y - 28);
    // The number is 134 wide and ends 20 from the right, so it spans 76 to 210, while the coin
    // spans 14 to 72: they do not overlap.
    GameObject* number = Node(s, &counter->GetTransform(), "Coins", {1, 0.5f}, {1, 0.5f}, {-20, 0},
                              {CounterSize.x - CounterSize.y - 10, CounterSize.y - 12});
    Text* coins = Label(s, *number, "0", 50, Palette::Ink, true);
    coins->wrap = false;
    coins->alignment = HorizontalAlignment::Right;
    feel->_counter.Reset(counter);
    feel->_coinsText.Reset(coins);

    // A child of the canvas, not of the safe area, with its anchor at the top left and its pivot
    // in the middle: WinFeel writes the label's centre in canvas units from that corner.
    GameObject* flyer = Node(s, canvas, "CoinsEarned", {0, 0}, {0.5f, 0.5f}, {0, 0}, {260, 110});
    Text* earned = Label(s, *flyer, "+10", 84, CoinText, true);
    earned->wrap = false;
    // Hidden until WinFeel sets its text and position for a win.
    flyer->SetActive(false);
    feel->_flyer.Reset(flyer);
    feel->_flyerText.Reset(earned);
    object->SetActive(true);
}

}  // namespace Content
