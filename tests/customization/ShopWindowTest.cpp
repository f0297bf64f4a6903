/*
 * Plays the shop as a player would: skins and coins are laid out first, the window is opened
 * through the window manager, and taps and drags then go into the engine's input queue while
 * frames are run by hand. What happened is read back from the window's own widgets, from the
 * controller's coins and selection, and from the stored record, so a press has to show up alike in
 * all three. Time passes only through Frame() and Wait(), which makes the animation checks
 * repeatable.
 */
#include <string>
#include <vector>

#include "content/WindowTemplates.h"
#include "customization/ShopScroll.h"
#include "customization/ShopWindow.h"
#include "customization/SkinButton.h"
#include "localization/LocalizationSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/CanvasSystem.h"
#include "tests/customization/SkinsFixture.h"
#include "windows/WindowManager.h"

using namespace Platform;
using Customization::ShopWindow;
using Customization::SkinButton;

namespace {

class ShopFixture : public SkinsFixture {
protected:
    // Opens the game's shop window as its HUD button does and lets the pop-in finish.
    ShopWindow& Open() {
        Windows::Window* tmpl = Content::WindowTemplates::Get().Window(Content::WindowTemplates::Shop);
        EXPECT_NE(tmpl, nullptr);
        auto* shop = dynamic_cast<ShopWindow*>(Windows::WindowManager::Instance()->Open(tmpl, false, true));
        EXPECT_NE(shop, nullptr);
        // 0.4 s comes to 24 frames of 1/60 s.
        Wait(0.4f);
        return *shop;
    }
    // Collects the buttons afresh on each call, so the answer fits the current scroll position;
    // null means no button of that name is on show. The pointer leads into _buttons, which the
    // next call fills again, so copy what you need before calling again.
    const UiButtonInfo* Drawn(const std::string& name) {
        CanvasSystem::Current().CollectButtons(_buttons);
        for (auto it = _buttons.rbegin(); it != _buttons.rend(); ++it)
            if (it->button->Owner().Name() == name) return &*it;
        return nullptr;
    }
    // A failed ASSERT leaves this helper but not the test that called it, so the checks after a
    // missing button still run.
    void Press(const std::string& name) {
        const UiButtonInfo* b = Drawn(name);
        ASSERT_NE(b, nullptr) << "no button " << name;
        Tap(b->screen.Center());
    }
    // Down and up get a frame each, so the press is handled as held before it is released.
    void Tap(Vec2 at) {
        engine->GetInput().QueueDown(at);
        Frame();
        engine->GetInput().QueueUp();
        Frame();
    }
    // "B" framed, "L" badged with the lock, "." neither: one letter per button.
    static std::string Looks(const ShopWindow& shop) {
        // The badge is the parent object of the price text, hence the step up to Parent(). A
        // button both framed and locked gives '!', which no expected string contains, so that mix
        // fails a comparison.
        std::string out;
        for (const auto& item : shop._items) {
            const bool border = item->_border->ActiveSelf();
            const bool lock = item->_priceTag->GetTransform().Parent()->Owner().ActiveSelf();
            out += border ? (lock ? '!' : 'B') : (lock ? 'L' : '.');
        }
        return out;
    }
    static std::string CoinsText(const ShopWindow& shop) { return shop._coins->text; }

private:
    std::vector<UiButtonInfo> _buttons;
};

}  // namespace

TEST_F(ShopFixture, FourSkinsFillTwoRowsFrameTheSelectedSkinAndLockTheOthers) {
    Skins(4);
    ShopWindow& shop = Open();
    ASSERT_EQ(shop._items.size(), 4u);
    EXPECT_EQ(Looks(shop), "BLLL");
    // Two skins to a row and 300 per row: 4 / 2 * 300 = 600. Skin 3 therefore sits at x = 3 % 2 *
    // 450 = 450 and y = 3 / 2 * 300 = 300.
    EXPECT_FLOAT_EQ(shop._itemsContainer->sizeDelta.y, 600);
    for (int id = 0; id < 4; ++id) {
        SkinButton& item = *shop._items[static_cast<std::size_t>(id)];
        EXPECT_EQ(item.Id(), id);
        EXPECT_EQ(item._button->Owner().Name(), "Skin" + std::to_string(id));
        // Holds for skin 0 as well: its badge is hidden, yet the text on it is filled in.
        EXPECT_EQ(item._priceTag->text, "LOCKED");
        EXPECT_EQ(item._price->text, std::to_string(id * 10)) << "the price shows on the badge";
        EXPECT_EQ(item._preview->GetTransform().ChildCount(), 1) << "the preview figure is built";
        const RectTransform& rect = RectTransform::Of(item.Owner());
        EXPECT_FLOAT_EQ(rect.anchoredPosition.x, static_cast<float>(id % 2) * 450);
        EXPECT_FLOAT_EQ(rect.anchoredPosition.y, static_cast<float>(id / 2) * 300);
        EXPECT_NE(Drawn("Skin" + std::to_string(id)), nullptr);
    }
    EXPECT_EQ(CoinsText(shop), "0");
    // Opening re-selects the selected skin, which writes a first run's record.
    EXPECT_NE(StoredRecord().find("{\"purchased\":true,\"selected\":true,\"id\":0}"), std::string::npos);
    EXPECT_EQ(log.Count("Selected 0"), 1);
}

// The badge's word is fixed English in every language; only the price beside it changes.
TEST_F(ShopFixture, TheLockBadgeSaysLockedInEveryLanguage) {
    using Lang = Localization::LocalizationSystem::Language;
    Skins(2);
    for (Lang language : {Lang::Russian, Lang::Chinese}) {
        SCOPED_TRACE(Localization::LocalizationSystem::LanguageName(language));
        Localization::LocalizationSystem::SetLanguage(language);
        ShopWindow& shop = Open();
        ASSERT_EQ(shop._items.size(), 2u);
        EXPECT_EQ(shop._items[1]->_priceTag->text, "LOCKED");
        EXPECT_EQ(shop._items[1]->_price->text, "10");
        shop.Close();
        Wait(0.1f);
    }
}

TEST_F(ShopFixture, AnOddCountKeepsTheRoundedDownHeightYetDrawsTheLastRow) {
    Skins(5);
    ShopWindow& shop = Open();
    ASSERT_EQ(shop._items.size(), 5u);
    // 5 / 2 rounds down to two rows, 600, while skin 4 is placed at 4 / 2 * 300 = 600, just past
    // that height. The scroll counts the third row itself and arrives at 900.
    EXPECT_FLOAT_EQ(shop._itemsContainer->sizeDelta.y, 600) << "the same as four";
    EXPECT_FLOAT_EQ(RectTransform::Of(shop._items[4]->Owner()).anchoredPosition.y, 600);
    EXPECT_NE(Drawn("Skin4"), nullptr);
    EXPECT_FLOAT_EQ(shop._scroll->ContentHeight(), 900) << "three rows fit the view: nothing to drag";
    EXPECT_FLOAT_EQ(shop._scroll->MaxOffset(), 0);
    // _bar is the thumb; the track around it is its parent, and that is the object switched off.
    EXPECT_FALSE(shop._scroll->_bar->GetTransform().Parent()->Owner().ActiveSelf()) << "no scroll bar";
}

TEST_F(ShopFixture, APressSelectsAnOwnedSkinBuysALockedOneItCanPayForAndWarnsOtherwise) {
    Skins(4, {0, 30, 50, 80});
    Controller().AddCoins(40);
    ShopWindow& shop = Open();
    EXPECT_EQ(CoinsText(shop), "40");

    Press("Skin1");  // 30 of 40
    EXPECT_EQ(Controller().SelectedId(), 1);
    EXPECT_EQ(Controller().Coins(), 10);
    EXPECT_EQ(CoinsText(shop), "10");
    EXPECT_EQ(Looks(shop), ".BLL") << "the border moved and the badge went";
    // Compares the whole text, so the old skin losing its selection, the untouched skins and the
    // new balance are all checked at once.
    EXPECT_EQ(StoredRecord(),
              "{\"items\":[{\"purchased\":true,\"selected\":false,\"id\":0},{\"purchased\":true,\"selected\":true,"
              "\"id\":1},{\"purchased\":false,\"selected\":false,\"id\":2},{\"purchased\":false,\"selected\":false,"
              "\"id\":3}],\"coins\":10}");
    EXPECT_FALSE(shop.Warning());

    const std::string before = StoredRecord();
    Press("Skin2");  // 50 of 10
    EXPECT_TRUE(shop.Warning());
    EXPECT_EQ(Controller().Coins(), 10);
    EXPECT_EQ(Controller().SelectedId(), 1);
    EXPECT_EQ(Looks(shop), ".BLL");
    EXPECT_EQ(StoredRecord(), before);
    EXPECT_TRUE(shop._notEnoughMoney->Owner().ActiveSelf());
    // 96 frames, a little more than the 1.5 s the warning lasts.
    Wait(1.6f);
    EXPECT_FALSE(shop.Warning());
    EXPECT_FALSE(shop._notEnoughMoney->Owner().ActiveSelf());

    Press("Skin0");  // owned: selected again for free
    EXPECT_EQ(Controller().SelectedId(), 0);
    EXPECT_EQ(Controller().Coins(), 10);
    EXPECT_EQ(Looks(shop), "B.LL");

    Press("Skin1");  // owned since bought: no second payment
    EXPECT_EQ(Controller().Coins(), 10);
    EXPECT_EQ(Looks(shop), ".BLL");

    // `shop` belongs to the run that ends here, so the checks below ask the new run's controller
    // instead.
    Restart();  // the purchase and the balance survive
    EXPECT_EQ(Controller().SelectedId(), 1);
    EXPECT_EQ(Controller().Coins(), 10);
    EXPECT_TRUE(Controller().Skin(1)->Purchased());
}

TEST_F(ShopFixture, TheWarningBlinksBalanceAndIconThreeTimesAndEndsVisibleAfterOneAndAHalfSeconds) {
    Skins(2);
    ShopWindow& shop = Open();
    Text& label = *shop._coins;
    // Finds the icon by position: it must stay the first child of the object that holds the coins
    // label.
    Image& icon = *label.GetTransform().Parent()->GetChild(0)->Owner().GetComponent<Image>();
    shop.NotEnoughMoneyWarning();
    // Sampled at the end of each 0.25 s fade: 0, 1, 0, 1, 0, 1.
    std::vector<float> labelAt, iconAt;
    Frame();  // the sequence starts on this frame's tween update
    for (int step = 1; step <= 6; ++step) {
        Wait(0.25f);
        labelAt.push_back(label.Alpha());
        iconAt.push_back(icon.Alpha());
    }
    const std::vector<float> expected{0, 1, 0, 1, 0, 1};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // One frame is 1/15 of a fade, about 0.067 of alpha if the fade is linear, so 0.08
        // forgives a sample taken one frame off but not a missed fade.
        EXPECT_NEAR(labelAt[i], expected[i], 0.08f) << "fade " << i;
        EXPECT_NEAR(iconAt[i], expected[i], 0.08f) << "fade " << i;
    }
    Wait(0.1f);
    EXPECT_FALSE(shop.Warning());
    EXPECT_FLOAT_EQ(label.Alpha(), 1);
    EXPECT_FLOAT_EQ(icon.Alpha(), 1);

    // A second warning during the first starts over and still ends fully visible.
    shop.NotEnoughMoneyWarning();
    // 0.6 s falls inside the third fade, when the label is on its way down to 0. Starting over
    // from there must not take the half-faded alpha as the one to return to.
    Wait(0.6f);
    shop.NotEnoughMoneyWarning();
    Wait(1.6f);
    EXPECT_FLOAT_EQ(label.Alpha(), 1);
    EXPECT_FALSE(shop._notEnoughMoney->Owner().ActiveSelf());
}

TEST_F(ShopFixture, ATallGridDragsWholeRowsAndADragIsNoPress) {
    // Every locked skin costs 10 and there are coins for all of them, so a press made by mistake
    // during the drag would show as a purchase.
    Skins(8, {0, 10, 10, 10, 10, 10, 10, 10});
    Controller().AddCoins(100);
    ShopWindow& shop = Open();
    Customization::ShopScroll& scroll = *shop._scroll;
    EXPECT_FLOAT_EQ(scroll.MaxOffset(), 300) << "four rows in a three-row view";
    EXPECT_EQ(Drawn("Skin6"), nullptr) << "the fourth row waits below the view";
    ASSERT_NE(Drawn("Skin3"), nullptr);

    // Drag up from the middle of skin 3, further than a row.
    const Vec2 from = Drawn("Skin3")->screen.Center();
    auto& input = engine->GetInput();
    input.QueueDown(from);
    Frame();
    // Twelve moves of 20 carry the pointer 240 up the screen, one move per frame, so the scroll
    // sees a steady drag and not a single jump.
    for (int i = 1; i <= 12; ++i) {
        input.QueueMove({from.x, from.y - 20.0f * static_cast<float>(i)});
        Frame();
    }
    EXPECT_TRUE(scroll.Dragged());
    input.QueueUp();
    Frame();
    Wait(0.3f);
    EXPECT_FLOAT_EQ(scroll.Offset(), 300) << "settled on a whole row";
    const RectTransform& thumb = *scroll._bar;
    EXPECT_TRUE(thumb.GetTransform().Parent()->Owner().ActiveSelf());
    // 900 * 900 / 1200 = 675, which leaves the thumb 900 - 675 = 225 down its track.
    EXPECT_FLOAT_EQ(thumb.sizeDelta.y, 900 * 900 / 1200.0f) << "three rows of four in view";
    EXPECT_FLOAT_EQ(thumb.anchoredPosition.y, 900 - thumb.sizeDelta.y) << "at the bottom of its track";
    // The drag began on skin 3, locked and affordable; a release taken for a press would leave
    // skin 3 selected and 90 coins.
    EXPECT_EQ(Controller().SelectedId(), 0) << "the release after a drag buys nothing";
    EXPECT_EQ(Controller().Coins(), 100);
    EXPECT_EQ(Drawn("Skin0"), nullptr) << "the first row left the view";
    ASSERT_NE(Drawn("Skin7"), nullptr);

    // Drawn() finds the button where the scroll has moved it, so this also shows that presses land
    // correctly after scrolling.
    Press("Skin7");
    EXPECT_EQ(Controller().SelectedId(), 7);
    EXPECT_EQ(Controller().Coins(), 90);
}
