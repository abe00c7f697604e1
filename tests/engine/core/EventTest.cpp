#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;
using engine::EventToken;

namespace {
struct Listener {
    std::vector<int> got;
    void On(int v) { got.push_back(v); }
};
}  // namespace

TEST(Event, HandlersRunInSubscriptionOrder) {
    Event<int> e;
    std::string order;
    e.Subscribe([&](int) { order += "a"; });
    e.Subscribe([&](int) { order += "b"; });
    e.Subscribe([&](int) { order += "c"; });
    e.Invoke(1);
    EXPECT_EQ(order, "abc");
}

TEST(Event, RunningHandlerMayUnsubscribeItselfAndSubscribeAnother) {
    Event<int> e;
    std::string order;
    EventToken self;
    self = e.Subscribe([&](int) {
        order += "a";
        e.Unsubscribe(self);
        e.Subscribe([&](int) { order += "new"; });
    });
    e.Subscribe([&](int) { order += "b"; });
    e.Invoke(1);
    EXPECT_EQ(order, "ab") << "a handler added during dispatch waits for the next one";
    e.Invoke(2);
    EXPECT_EQ(order, "abbnew");
}

TEST(Event, AHandlerRemovedDuringDispatchIsSkipped) {
    Event<> e;
    std::string order;
    EventToken second;
    e.Subscribe([&] {
        order += "a";
        e.Unsubscribe(second);
    });
    second = e.Subscribe([&] { order += "b"; });
    e.Invoke();
    EXPECT_EQ(order, "a");
}

TEST(Event, MemberHandlersUnsubscribeByObjectAndFunction) {
    Event<int> e;
    Listener one, two;
    e.Subscribe(&one, &Listener::On);
    e.Subscribe(&two, &Listener::On);
    e.Invoke(1);
    e.Unsubscribe(&one, &Listener::On);
    e.Invoke(2);
    EXPECT_EQ(one.got, std::vector<int>{1});
    EXPECT_EQ(two.got, (std::vector<int>{1, 2}));
}

TEST(Event, ClearDuringDispatchStopsTheRest) {
    Event<> e;
    int calls = 0;
    e.Subscribe([&] {
        ++calls;
        e.Clear();
    });
    e.Subscribe([&] { ++calls; });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(e.Empty());
}

TEST(Event, ScopedSubscriptionEndsWithItsScope) {
    Event<int> e;
    int calls = 0;
    {
        engine::ScopedSubscription<int> sub(e, [&](int) { ++calls; });
        e.Invoke(1);
    }
    e.Invoke(2);
    EXPECT_EQ(calls, 1);
}
