/*
 * Checks the order in which an event calls its listeners and what happens when the list changes
 * during a call. Each invocation works through the listeners present at its start, so additions
 * and removals made by a listener count from the next one. A subscription ties a listener to a
 * scope and may outlive its event.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Event;

TEST(Event, CallsListenersInOrderOfAdding) {
    Event<int> e;
    std::vector<std::string> calls;
    e.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

TEST(Event, ListenerAddedDuringInvocationRunsFromTheNextOne) {
    Event<> e;
    int late = 0;
    e.Add([&] { e.Add([&] { ++late; }); });
    e.Invoke();
    EXPECT_EQ(late, 0);
    e.Invoke();
    EXPECT_EQ(late, 1);  // one added by the first invocation; the second added another, not yet called
}

TEST(Event, ListenerRemovedDuringInvocationStillRunsThisTime) {
    Event<> e;
    std::vector<int> calls;
    // Declared ahead of the first listener, which captures it by reference; the real id is known
    // only after the second Add. The second Invoke removes the same id again, which must do
    // nothing.
    engine::ListenerId second = 0;
    e.Add([&] {
        calls.push_back(1);
        e.Remove(second);
    });
    second = e.Add([&] { calls.push_back(2); });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
}

TEST(Event, ListenerRemovingItselfDuringInvocationIsSafe) {
    Event<> e;
    int calls = 0;
    engine::ListenerId self = 0;
    self = e.Add([&] {
        ++calls;
        e.Remove(self);
    });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST(Event, SubscriptionRemovesItsListenerAndSurvivesTheEvent) {
    int calls = 0;
    // Declared outside the event's scope so that it is destroyed later; Reset must then cope with
    // an event already gone.
    Event<>::Subscription kept;
    {
        Event<> e;
        {
            auto sub = e.Subscribe([&] { ++calls; });
            e.Invoke();
        }
        e.Invoke();  // the subscription is gone
        kept = e.Subscribe([&] { ++calls; });
        EXPECT_TRUE(kept.Active());
    }
    EXPECT_FALSE(kept.Active());  // the event died first
    kept.Reset();
    EXPECT_EQ(calls, 1);
}
