/*
 * Checks what happens to a list of listeners that changes while the event is being raised, and
 * what Set and Clear leave behind. Listeners are lambdas that count or log their calls, so the
 * number and order of calls show which of them a raise reached. Variable addresses serve as keys
 * where a listener has to be removed later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"

using engine::Event;

namespace {

TEST(Event, ListenerRemovingItselfWhileRaisedDoesNotSkipOthers) {
    Event<int> event;
    std::vector<std::string> calls;
    int first = 0;
    int second = 0;
    event.AddListener(&first, [&](int value) {
        calls.push_back("first " + std::to_string(value));
        // Removal from inside the listener's own call must not shift "second" out of the running
        // raise.
        event.RemoveListener(&first);
    });
    event.AddListener(&second,
                      [&](int value) { calls.push_back("second " + std::to_string(value)); });

    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "second 2"}));
}

TEST(Event, ListenerRemovedByAnEarlierOneIsNotCalledInThatRaise) {
    Event<> event;
    int late = 0;
    int victim = 0;
    // Added first so that it runs before the victim, which is still waiting in the same raise.
    event.AddListener(&late, [&] { event.RemoveListener(&victim); });
    event.AddListener(&victim, [&] { ++victim; });
    event.Invoke();
    EXPECT_EQ(victim, 0);
}

TEST(Event, ListenerAddedWhileRaisedWaitsForTheNextRaise) {
    Event<> event;
    int added = 0;
    // Two raises add two counters, but the second counter is still waiting, so added ends at 1.
    event.AddListener([&] { event.AddListener([&] { ++added; }); });
    event.Invoke();
    EXPECT_EQ(added, 0);
    event.Invoke();
    EXPECT_EQ(added, 1);
}

TEST(Event, SetReplacesAllAndClearEmpties) {
    Event<> event;
    int a = 0;
    int b = 0;
    event.AddListener([&] { ++a; });
    event.AddListener([&] { ++a; });
    event.Set([&] { ++b; });
    event.Invoke();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    event.Clear();
    EXPECT_TRUE(event.Empty());
    event.Invoke();
    EXPECT_EQ(b, 1);
}

}  // namespace
