#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Event.h"

using namespace Platform;

TEST(Event, ASubscriptionHearsWhileItLivesAndMovesWithItsOwner) {
    Event<int> changed;
    std::vector<int> heard;
    Subscription held;
    {
        Subscription s = changed.Connect([&](int v) { heard.push_back(v); });
        changed.Raise(1);
        Subscription moved(std::move(s));
        held = std::move(moved);  // the moved-from ones must not cancel on their way out
    }
    changed.Raise(2);
    held.Reset();
    changed.Raise(3);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(changed.Count(), 0);
}

TEST(Event, ASubscriptionOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        auto event = std::make_unique<Event<>>();
        s = event->Connect([] {});
        EXPECT_TRUE(s.Active());
    }
    EXPECT_FALSE(s.Active());
    s.Reset();  // reaches nothing
}

TEST(Event, AHandlerMayDropItsOwnSubscriptionWhileRaised) {
    Event<> tick;
    int first = 0, second = 0;
    Subscription a, b;
    a = tick.Connect([&] {
        ++first;
        b.Reset();  // takes effect at once: the second handler does not run this time
    });
    b = tick.Connect([&] { ++second; });
    tick.Raise();
    tick.Raise();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
}
