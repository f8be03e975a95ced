/*
 * Checks how an Event calls its handlers and how a Connection controls their lifetime, above all
 * when handlers change things during a raise. Handlers count or record their calls, and the tests
 * compare the result after raising the event. A Connection has to be kept, since its destruction
 * disconnects the handler.
 */
#include "engine/events/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

TEST(Event, HandlersRunInConnectOrderUntilTheirConnectionEnds) {
    Event<int> event;
    std::vector<int> calls;
    Connection first = event.Connect([&](int v) { calls.push_back(v); });
    {
        Connection second = event.Connect([&](int v) { calls.push_back(v * 10); });
        event(1);
    }
    event(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 10, 2}));
}

TEST(Event, DisconnectDuringRaiseSkipsLaterHandlersAndNewOnesWaitForNextRaise) {
    Event<> event;
    std::vector<int> calls;
    // Declared before the first handler, which captures both by reference and changes them while
    // the event is being raised.
    Connection second;
    Connection late;
    Connection first = event.Connect([&] {
        calls.push_back(1);
        second.Disconnect();
        // The check keeps the second raise from connecting the handler again, so 3 appears once.
        if (!late.Connected()) late = event.Connect([&] { calls.push_back(3); });
    });
    second = event.Connect([&] { calls.push_back(2); });
    event();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    event();
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
}

TEST(Event, OwnerDestroyedByItsOwnHandlerIsSafe) {
    struct Owner {
        Event<> changed;
    };
    auto owner = std::make_unique<Owner>();
    int calls = 0;
    // Destroys the event in the middle of its own raise. The second handler must still run, which
    // makes two calls.
    Connection a = owner->changed.Connect([&] { owner.reset(); ++calls; });
    Connection b = owner->changed.Connect([&] { ++calls; });
    owner->changed();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(a.Connected());
}

TEST(Event, ConnectionOutlivingTheEventDisconnectsQuietly) {
    Connection c;
    {
        Event<> event;
        c = event.Connect([] {});
        EXPECT_TRUE(c.Connected());
    }
    EXPECT_FALSE(c.Connected());
    c.Disconnect();
}

TEST(Event, AHandlerThrowingLeavesTheEventWorking) {
    Event<> event;
    auto held = std::make_shared<int>(0);
    Connection thrower = event.Connect([] { throw std::runtime_error("handler failed"); });
    // The handler's copy of the pointer raises the use count to 2, so a count of 1 later proves
    // that the handler was freed.
    Connection holder = event.Connect([held] {});
    EXPECT_THROW(event(), std::runtime_error);
    thrower.Disconnect();
    holder.Disconnect();
    // Disconnected handlers are freed once no raise is running.
    EXPECT_EQ(held.use_count(), 1);
    int calls = 0;
    Connection counter = event.Connect([&] { ++calls; });
    event();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
