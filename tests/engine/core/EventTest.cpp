/*
 * Checks an event that anyone may subscribe to but only its owner type may fire or clear.
 * Subscribe returns a Subscription that controls the handler: resetting, destroying or overwriting
 * it removes the handler, unless Forever has released it. Several tests change the handler list
 * from inside a running handler, or let the event and its subscription die in either order, as
 * those are the cases where a dispatch could reach a dead object. The access and move rules are
 * checked at compile time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;
using engine::Subscription;
using engine::Subscriptions;

namespace {

// The owner of an event: the only one allowed to fire or clear it.
template <class... A>
struct Source {
    // The event's first template argument is Source itself; that is what lets Fire and Clear
    // compile here while the same calls are refused elsewhere.
    Event<Source, A...> event;
    void Fire(A... args) { event.Invoke(args...); }
    void Clear() { event.Clear(); }
};

struct Listener {
    std::vector<int> got;
    void On(int v) { got.push_back(v); }
};

// A subscriber that keeps its subscription as a member, the way components do.
struct Watcher {
    Subscription sub;
    // Points outside the watcher, so a test can still read the results once the watcher is gone.
    std::vector<int>* got;
    Watcher(Event<Source<int>, int>& e, std::vector<int>& out) : got(&out) {
        // The handler captures this, so a watcher must stay at its address while subscribed; the
        // tests build it in place and never move it.
        sub = e.Subscribe([this](int v) { got->push_back(v); });
    }
};

// Holds when Invoke compiles from outside the owner. A refused call makes the concept false
// instead of breaking the build, which is how the asserts below can check that something is not
// possible.
template <class E, class... A>
concept Fireable = requires(E& e, A... a) {
    e.Invoke(a...);
};
template <class E>
concept Clearable = requires(E& e) {
    e.Clear();
};
template <class E, class... A>
concept Callable = requires(E& e, A... a) {
    e(a...);
};
template <class E>
concept Subscribable = requires(E& e) {
    e.Subscribe([](int) {});
};

using IntEvent = Event<Source<int>, int>;
static_assert(Subscribable<IntEvent>, "anyone may subscribe");
static_assert(!Fireable<IntEvent, int>, "only the owner may fire an event");
static_assert(!Callable<IntEvent, int>, "an event cannot be fired by calling it either");
static_assert(!Clearable<IntEvent>, "only the owner may drop every handler");
static_assert(!std::is_copy_constructible_v<Subscription> && !std::is_copy_assignable_v<Subscription>);
// A growing vector has to move these elements, as they cannot be copied; the nothrow move keeps
// its strong exception guarantee.
static_assert(std::is_nothrow_move_constructible_v<Subscription> &&
              std::is_nothrow_move_assignable_v<Subscription>);

}  // namespace

TEST(Event, HandlersRunInSubscriptionOrder) {
    Source<int> s;
    std::string order;
    Subscriptions subs;
    subs += s.event.Subscribe([&](int) { order += "a"; });
    subs += s.event.Subscribe([&](int) { order += "b"; });
    subs += s.event.Subscribe([&](int) { order += "c"; });
    s.Fire(1);
    EXPECT_EQ(order, "abc");
}

TEST(Event, RunningHandlerMayUnsubscribeItselfAndSubscribeAnother) {
    Source<int> s;
    std::string order;
    Subscription self, added;
    self = s.event.Subscribe([&](int) {
        order += "a";
        // The handler drops its own registration while it runs. Its captures must stay alive until
        // it returns, since the next line still uses them.
        self.Reset();
        added = s.event.Subscribe([&](int) { order += "new"; });
    });
    Subscription b = s.event.Subscribe([&](int) { order += "b"; });
    s.Fire(1);
    EXPECT_EQ(order, "ab") << "a handler added during dispatch waits for the next one";
    s.Fire(2);
    // The second fire adds "b" and then "new": the first handler is gone, and the new one was
    // subscribed after b.
    EXPECT_EQ(order, "abbnew");
}

TEST(Event, AHandlerRemovedDuringDispatchIsSkipped) {
    Source<> s;
    std::string order;
    Subscription second;
    Subscription first = s.event.Subscribe([&] {
        order += "a";
        second.Reset();
    });
    second = s.event.Subscribe([&] { order += "b"; });
    s.Fire();
    EXPECT_EQ(order, "a");
}

TEST(Event, AHandlerWhoseSubscriberIsDestroyedDuringDispatchIsSkipped) {
    Source<int> s;
    std::vector<int> got;
    std::unique_ptr<Watcher> watcher;
    Subscription killer = s.event.Subscribe([&](int) { watcher.reset(); });
    watcher = std::make_unique<Watcher>(s.event, got);
    s.Fire(1);  // the watcher's handler would write through a dead `this` if it ran
    EXPECT_TRUE(got.empty());
    // The one handler left is the killer itself.
    EXPECT_EQ(s.event.Count(), 1u);
}

TEST(Event, MemberHandlersEndWithTheirSubscription) {
    Source<int> s;
    Listener one, two;
    Subscription a = s.event.Subscribe(&one, &Listener::On);
    Subscription b = s.event.Subscribe(&two, &Listener::On);
    s.Fire(1);
    a.Reset();
    s.Fire(2);
    EXPECT_EQ(one.got, std::vector<int>{1});
    EXPECT_EQ(two.got, (std::vector<int>{1, 2}));
}

TEST(Event, ClearDuringDispatchStopsTheRest) {
    Source<> s;
    int calls = 0;
    Subscription a = s.event.Subscribe([&] {
        ++calls;
        s.Clear();
    });
    Subscription b = s.event.Subscribe([&] { ++calls; });
    s.Fire();
    // Clear also dropped the handler that called it, so this second fire reaches nobody and calls
    // stays at 1.
    s.Fire();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(s.event.Empty());
    EXPECT_FALSE(a.Active()) << "a handle whose handler was cleared no longer reads active";
}

TEST(Event, ASubscriberDestroyedBeforeTheEventFiresIsNotCalled) {
    Source<int> s;
    std::vector<int> got;
    {
        Watcher w(s.event, got);
        s.Fire(1);
    }
    s.Fire(2);
    EXPECT_EQ(got, std::vector<int>{1});
    EXPECT_TRUE(s.event.Empty()) << "the destroyed subscriber left no handler behind";
}

TEST(Event, ASubscriptionOutlivingItsEventEndsHarmlessly) {
    std::vector<int> got;
    // Declared outside the block so that the watcher outlives the event it subscribes to.
    std::optional<Watcher> w;
    {
        Source<int> s;
        w.emplace(s.event, got);
        EXPECT_TRUE(w->sub.Active());
        s.Fire(1);
    }
    EXPECT_FALSE(w->sub.Active());
    w->sub.Reset();  // must not touch the dead event
    w.reset();
    EXPECT_EQ(got, std::vector<int>{1});
}

TEST(Event, MovingASubscriptionMovesWhoEndsIt) {
    Source<int> s;
    int calls = 0;
    Subscription first = s.event.Subscribe([&](int) { ++calls; });
    Subscription moved(std::move(first));
    first.Reset();  // the moved-from handle controls nothing any more
    s.Fire(1);
    EXPECT_EQ(calls, 1);

    Subscription other = s.event.Subscribe([&](int) { calls += 10; });
    other = std::move(moved);  // the handler `other` held ends; the moved one lives on in `other`
    s.Fire(2);
    // The moved handler raised calls from 1 to 2. Had the handler that other first held survived
    // the assignment, it would have added 10 more.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(s.event.Count(), 1u);
    other.Reset();
    s.Fire(3);
    EXPECT_EQ(calls, 2);
}

TEST(Event, ForeverKeepsTheHandlerAfterTheHandleIsGone) {
    Source<> s;
    int calls = 0;
    // Without Forever the temporary subscription would end the handler at the end of this
    // statement, and calls would stay 0.
    s.event.Subscribe([&] { ++calls; }).Forever();
    s.Fire();
    s.Fire();
    EXPECT_EQ(calls, 2);
}

TEST(Event, SubscriptionsBagEndsAllItHoldsTogether) {
    Source<int> s;
    int calls = 0;
    Subscription kept = s.event.Subscribe([&](int) { calls += 100; });
    {
        Subscriptions bag;
        bag += s.event.Subscribe([&](int) { ++calls; });
        bag += s.event.Subscribe([&](int) { ++calls; });
        s.Fire(1);
        // 100 comes from kept and 1 from each of the two in the bag. After the block only kept is
        // left, which adds 100 and gives 202.
        EXPECT_EQ(calls, 102);
    }
    s.Fire(2);
    EXPECT_EQ(calls, 202);
}

TEST(Event, AnOwnerDestroyedByAHandlerSkipsTheHandlersAfterIt) {
    auto owner = std::make_unique<Source<>>();
    std::string order;
    Subscription first = owner->event.Subscribe([&] {
        order += "a";
        // The event is gone while its own dispatch is still running, so Invoke must not read the
        // event's members after this handler returns.
        owner.reset();
    });
    Subscription second = owner->event.Subscribe([&] { order += "b"; });
    owner->Fire();
    EXPECT_EQ(order, "a");
    EXPECT_FALSE(first.Active());
    second.Reset();
}
