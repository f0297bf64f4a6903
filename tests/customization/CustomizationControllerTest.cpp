/*
 * Pins down how the customization controller loads, repairs, changes and saves the skin record. A
 * typical test defines skins, stores a JSON record, and only then asks for the controller, because
 * the record is read when the controller is created. States condenses the result into one letter
 * per skin, and StoredRecord shows what was written back. Restart stands for the next run of the
 * game: the controller is built anew while the stored record stays.
 */
#include <climits>
#include <string>

#include "tests/customization/SkinsFixture.h"

using Customization::SkinConfig;

namespace {

// "o" owned, "s" selected and owned, "-" locked; one letter per skin.
std::string States(const Customization::CustomizationController& c) {
    // A '!' marks a skin that is selected but not owned, a state no test expects, and a wrong id
    // replaces the whole string, so either makes the comparison fail with a readable text.
    std::string out;
    for (const auto& [id, skin] : c.SkinConfigs()) {
        if (skin->ID() != id) return "id mismatch at " + std::to_string(id);
        out += skin->Selected() ? (skin->Purchased() ? 's' : '!') : (skin->Purchased() ? 'o' : '-');
    }
    return out;
}

// The key order and the lack of spaces matter, because tests compare whole stored records as text.
std::string Item(bool purchased, bool selected, int id) {
    return std::string("{\"purchased\":") + (purchased ? "true" : "false") + ",\"selected\":" +
           (selected ? "true" : "false") + ",\"id\":" + std::to_string(id) + "}";
}

}  // namespace

TEST_F(SkinsFixture, FirstRunOwnsAndSelectsTheFirstSkinAndSavesNothingUntilASelection) {
    Skins(3);
    auto& c = Controller();
    EXPECT_EQ(States(c), "s--");
    EXPECT_EQ(c.SelectedId(), 0);
    EXPECT_EQ(c.Coins(), 0);
    EXPECT_EQ(log.Count("Creating new Skin Data"), 1);
    EXPECT_EQ(StoredRecord(), "") << "a first run writes nothing at creation";

    log.Clear();
    // Skin 2 is still locked here, so selecting it also makes it owned, and skin 0 stays owned but
    // loses its selection. This is also the first write of the record.
    c.SelectSkin(2);
    EXPECT_EQ(StoredRecord(), "{\"items\":[" + Item(true, false, 0) + "," + Item(false, false, 1) + "," +
                                  Item(true, true, 2) + "],\"coins\":0}");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "Saving customization...");
    EXPECT_EQ(log.Lines()[1].text, "Selected 2");

    Restart();
    EXPECT_EQ(States(Controller()), "o-s") << "the next run reads the saved state";
    EXPECT_EQ(Controller().SelectedId(), 2);
    EXPECT_EQ(log.Count("Creating new Skin Data"), 0) << "no new record on a later run";
}

TEST_F(SkinsFixture, ARecordWithFewerItemsAddsTheNewSkinsLockedAndKeepsTheSavedStates) {
    Skins(4);
    // Two saved items meet four definitions: positions 2 and 3 have no saved state and start
    // locked, giving "os--".
    const std::string saved = "{\"items\":[" + Item(true, false, 0) + "," + Item(true, true, 1) + "],\"coins\":40}";
    StoreRecord(saved);
    auto& c = Controller();
    EXPECT_EQ(States(c), "os--");
    EXPECT_EQ(c.SelectedId(), 1);
    EXPECT_EQ(c.Coins(), 40);
    EXPECT_EQ(c.SkinConfigs().size(), 4u);
    EXPECT_EQ(StoredRecord(), saved) << "the added skins are written by the next save only";
    EXPECT_EQ(log.Count("Creating new Skin Data"), 0);
}

TEST_F(SkinsFixture, ARecordWithMoreItemsDropsTheSurplusAndSavesAtOnce) {
    struct Case {
        const char* name;
        int selected;            // in the saved four-item record
        const char* states;      // after loading with three definitions
        int selectedAfter;
    } cases[] = {
        {"selected skin kept", 1, "os-", 1},
        // The selected skin was the one removed: the runner would wear nothing.
        {"selected skin removed", 3, "s--", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Drops the controller of the previous case; otherwise the new record would not be read.
        Restart();
        Skins(3);
        // Item 3 is the surplus one. In the second case it carries the only selection, so after
        // the cut nothing is selected and the choice falls back to skin 0, which turns "o--" into
        // "s--".
        StoreRecord("{\"items\":[" + Item(true, k.selected == 0, 0) + "," + Item(k.selected == 1, k.selected == 1, 1) +
                    "," + Item(false, false, 2) + "," + Item(true, k.selected == 3, 3) + "],\"coins\":7}");
        log.Clear();
        auto& c = Controller();
        EXPECT_EQ(States(c), k.states);
        EXPECT_EQ(c.SelectedId(), k.selectedAfter);
        const std::string stored = StoredRecord();
        EXPECT_EQ(stored.find("\"id\":3"), std::string::npos) << stored;
        EXPECT_NE(stored.find("\"coins\":7"), std::string::npos) << stored;
        // Unlike added skins, which wait for the next save, a cut is written during loading, and
        // exactly once.
        EXPECT_EQ(log.Count("Saving customization..."), 1);
    }
}

TEST_F(SkinsFixture, CanBuyPaysThePriceOnlyWhenTheBalanceCoversItAndMarksAndSavesNothing) {
    struct Case {
        int coins, price;
        bool bought;
        int left;
    } cases[] = {{30, 30, true, 0}, {29, 30, false, 29}, {100, 30, true, 70}, {0, 0, true, 0}};
    // 30 coins for a price of 30 is the boundary that still buys, and 29 just misses it. A free
    // skin can be bought with an empty purse.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.coins) + " coins, price " + std::to_string(k.price));
        Restart();
        Skins(2, {0, k.price});
        StoreRecord("{\"items\":[" + Item(true, true, 0) + "," + Item(false, false, 1) + "],\"coins\":" +
                    std::to_string(k.coins) + "}");
        const std::string before = StoredRecord();
        auto& c = Controller();
        // No balance in these cases is negative, so -1 remaining means the event did not fire. The
        // free skin expects 0, so a purchase is announced even when the balance stays the same.
        int announced = -1;
        c.CoinsChanged.Subscribe([&](int coins) { announced = coins; });
        EXPECT_EQ(c.CanBuy(1), k.bought);
        EXPECT_EQ(c.Coins(), k.left);
        EXPECT_EQ(announced, k.bought ? k.left : -1);
        EXPECT_EQ(States(c), "s-") << "the caller marks the skin";
        EXPECT_EQ(StoredRecord(), before) << "the caller saves";
    }
}

TEST_F(SkinsFixture, CanBuyAndSelectSkinRefuseUnknownSkins) {
    Skins(2);
    StoreRecord("{\"items\":[" + Item(true, true, 0) + "," + Item(false, false, 1) + "],\"coins\":50}");
    auto& c = Controller();
    // One below the range, the first id past two skins, and the largest int. Each is refused by
    // both calls, which adds up to the 6 warnings counted below.
    for (int id : {-1, 2, INT_MAX}) {
        EXPECT_FALSE(c.CanBuy(id));
        c.SelectSkin(id);
    }
    EXPECT_EQ(c.Coins(), 50);
    EXPECT_EQ(c.SelectedId(), 0);
    EXPECT_EQ(States(c), "s-");
    EXPECT_EQ(log.CountLevel(Platform::Log::Level::Warning), 6);
}

TEST_F(SkinsFixture, UnlockNextSkinUnlocksTheFirstLockedSkinAndLeavesTheRestToTheCaller) {
    Skins(3);
    StoreRecord("{\"items\":[" + Item(true, true, 0) + "," + Item(false, false, 1) + "," + Item(true, false, 2) +
                "],\"coins\":0}");
    const std::string before = StoredRecord();
    auto& c = Controller();
    // The unlocked skin is marked owned and selected at once, but the old selection and SelectedId
    // stay as they were. Until the caller follows up with SelectSkin, two skins count as selected.
    SkinConfig* unlocked = c.UnlockNextSkin();
    ASSERT_NE(unlocked, nullptr);
    EXPECT_EQ(unlocked->ID(), 1);
    EXPECT_EQ(States(c), "sso") << "the earlier selection is not cleared";
    EXPECT_EQ(c.SelectedId(), 0);
    EXPECT_EQ(StoredRecord(), before);
    // The controller works on its own copies of the definitions, so play must not leave marks on
    // the authored ones.
    EXPECT_NE(skins[1]->Selected() || skins[1]->Purchased(), true) << "the authored asset is untouched";

    c.SelectSkin(1);  // how a caller completes it
    EXPECT_EQ(States(c), "oso");
    EXPECT_EQ(c.UnlockNextSkin(), nullptr) << "every skin is owned";
}

TEST_F(SkinsFixture, SelectingALockedSkinOwnsItWithoutPayment) {
    Skins(3, {0, 500, 900});
    StoreRecord("{\"items\":[" + Item(true, true, 0) + "," + Item(false, false, 1) + "," + Item(false, false, 2) +
                "],\"coins\":12}");
    auto& c = Controller();
    int announced = -1;
    c.SkinSelected.Subscribe([&](int id) { announced = id; });
    // Skin 2 costs 900 and the balance is 12, yet the selection goes through: SelectSkin checks no
    // price, so a caller that wants payment must ask CanBuy first.
    c.SelectSkin(2);
    EXPECT_EQ(States(c), "o-s");
    EXPECT_EQ(c.Coins(), 12);
    EXPECT_EQ(announced, 2);
    EXPECT_NE(StoredRecord().find(Item(true, true, 2)), std::string::npos);
}

TEST_F(SkinsFixture, ABrokenRecordIsReadIntoAConsistentState) {
    Skins(3);
    // The records here hold fewer items than there are skins, so the missing ones are filled in as
    // locked. Ids 5 and 9 show that an item's position decides which skin it belongs to, not its
    // saved id.
    struct Case {
        const char* name;
        std::string record;
        const char* states;
        int selected, coins;
    } cases[] = {
        {"not JSON: a first run", "{\"items\":[", "s--", 0, 0},
        {"two selected: the last wins", "{\"items\":[" + Item(true, true, 0) + "," + Item(true, true, 1) + "],\"coins\":3}",
         "os-", 1, 3},
        {"selected but not owned", "{\"items\":[" + Item(true, false, 0) + "," + Item(false, true, 1) + "],\"coins\":3}",
         "os-", 1, 3},
        {"ids off their positions", "{\"items\":[" + Item(true, false, 5) + "," + Item(true, true, 9) + "],\"coins\":3}",
         "os-", 1, 3},
        {"negative balance", "{\"items\":[" + Item(true, true, 0) + "],\"coins\":-40}", "s--", 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Restart();
        Skins(3);
        StoreRecord(k.record);
        auto& c = Controller();
        EXPECT_EQ(States(c), k.states);
        EXPECT_EQ(c.SelectedId(), k.selected);
        EXPECT_EQ(c.Coins(), k.coins);
        ASSERT_NE(c.Skin(c.SelectedId()), nullptr);
        // Whatever the record looked like, one selection must clear the earlier marks; finding the
        // first and the last 's' both at 2 proves there is just one.
        c.SelectSkin(2);
        EXPECT_EQ(States(c).find('s'), 2u) << "one selection after the next SelectSkin";
        EXPECT_EQ(States(c).rfind('s'), 2u);
    }
}

TEST_F(SkinsFixture, EarnedCoinsAreSavedAtOnceAndOnlyPositiveAmountsCount) {
    Skins(2);
    auto& c = Controller();
    int announced = -1;
    c.CoinsChanged.Subscribe([&](int coins) { announced = coins; });
    c.AddCoins(Customization::CustomizationController::CoinsPerWin);
    EXPECT_EQ(c.Coins(), 10);
    EXPECT_EQ(announced, 10);
    EXPECT_EQ(StoredRecord(), "{\"items\":[" + Item(true, true, 0) + "," + Item(false, false, 1) + "],\"coins\":10}");
    // Zero and negative amounts are refused, each with a log line, and INT_MIN checks that the
    // smallest int is caught too.
    for (int refused : {0, -5, INT_MIN}) c.AddCoins(refused);
    EXPECT_EQ(c.Coins(), 10);
    EXPECT_EQ(log.CountContaining("Refused to add"), 3);
    // The balance is already 10, so a plain addition would overflow; the sum is capped at INT_MAX
    // and that value is saved.
    c.AddCoins(INT_MAX);
    EXPECT_EQ(c.Coins(), INT_MAX) << "the balance stops at the top instead of wrapping below zero";

    Restart();
    EXPECT_EQ(Controller().Coins(), INT_MAX);
}

TEST_F(SkinsFixture, WithoutSkinDefinitionsTheSavedRecordIsLeftAlone) {
    Skins(0);
    // With no definitions this one item would count as surplus, and the usual cut would wipe the
    // player's progress. Neither loading, earning coins nor selecting may write in this state.
    const std::string saved = "{\"items\":[" + Item(true, true, 0) + "],\"coins\":5}";
    StoreRecord(saved);
    auto& c = Controller();
    EXPECT_TRUE(c.SkinConfigs().empty());
    EXPECT_EQ(c.Character(), nullptr);
    c.AddCoins(10);
    c.SelectSkin(0);
    EXPECT_EQ(StoredRecord(), saved);
    EXPECT_GE(log.CountLevel(Platform::Log::Level::Error), 1);
}
