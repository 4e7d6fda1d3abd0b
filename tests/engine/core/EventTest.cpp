/*
 * Checks how an event keeps and runs its handlers: their order, removal by token, changes and
 * nested raises made from inside a handler, and handlers tied to an engine object. Where a test
 * raises with recording handlers, each one pushes a mark into a vector that is compared whole, so
 * a missing, extra or misplaced call fails the same check. Handlers with an owner also need a
 * TestWorld, because a destroyed owner goes away only once a frame has been stepped.
 */
#include "engine/core/Event.h"

#include "Recorder.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Event = engine::Event<int>;

TEST(Event, HandlersRunInTheOrderAddedWithTheArguments) {
    engine::Event<int, const std::string&> event;
    std::vector<std::string> heard;
    for (const char* name : {"first", "second", "third"}) {
        // The name is captured by value because the loop variable is gone by the time the event is
        // raised.
        event.Add([&heard, name](int n, const std::string& text) {
            heard.push_back(std::string(name) + " " + std::to_string(n) + " " + text);
        });
    }
    event.Raise(4, "go");
    EXPECT_THAT(heard, ElementsAre("first 4 go", "second 4 go", "third 4 go"));
}

TEST(Event, RaiseWithoutHandlersDoesNothing) {
    Event event;
    EXPECT_FALSE(event.HasHandlers());
    event.Raise(1);
    const Event::Token token = event.Add([](int) {});
    event.Remove(token);
    EXPECT_FALSE(event.HasHandlers());
    event.Raise(2);
}

TEST(Event, RemovedHandlersStopRunning) {
    Event event;
    std::vector<int> heard;
    // The offsets tell the handlers apart: 21 is the second handler hearing 1. An 11 would mean
    // the removed one still ran, a 22 that RemoveAll left something behind.
    const Event::Token one = event.Add([&](int n) { heard.push_back(10 + n); });
    event.Add([&](int n) { heard.push_back(20 + n); });
    event.Remove(one);
    event.Raise(1);
    event.RemoveAll();
    event.Raise(2);
    EXPECT_THAT(heard, ElementsAre(21));
    event.Remove(12345); // unknown tokens are ignored
}

// Changes made by handlers during a raise: a handler that removes itself runs this time only;
// one removed before its turn does not run; one added runs from the next raise on.
TEST(Event, HandlersMayChangeTheListWhileItIsRaised) {
    Event event;
    std::vector<std::string> heard;
    // The handlers capture both tokens by reference and read them during the raise, so the remover
    // can name a victim that is added after it.
    Event::Token self = 0;
    Event::Token victim = 0;
    self = event.Add([&](int) {
        heard.push_back("self");
        event.Remove(self);
    });
    event.Add([&](int) {
        heard.push_back("remover");
        event.Remove(victim);
        event.Add([&](int) { heard.push_back("added"); });
    });
    victim = event.Add([&](int) { heard.push_back("victim"); });
    event.Add([&](int) { heard.push_back("last"); });

    event.Raise(0);
    EXPECT_THAT(heard, ElementsAre("self", "remover", "last"));
    heard.clear();
    // The handler added in the first raise now runs, at the end. This raise adds another one,
    // which again has to wait, so "added" is heard once.
    event.Raise(0);
    EXPECT_THAT(heard, ElementsAre("remover", "last", "added"));
}

TEST(Event, RaisingAgainFromAHandlerIsSafe) {
    Event event;
    std::vector<int> heard;
    event.Add([&](int n) {
        heard.push_back(n);
        if (n > 0) {
            event.Raise(n - 1);
        }
    });
    event.Add([&](int n) { heard.push_back(100 + n); });
    // The nested raise runs to its end before the outer one goes on. The first handler hears 2, 1
    // and 0 on the way in; the second then hears 0, 1 and 2 as the raises unwind.
    event.Raise(2);
    EXPECT_THAT(heard, ElementsAre(2, 1, 0, 100, 101, 102));
}

TEST(Event, OwnedHandlerIsSkippedOnceItsOwnerIsDestroyed) {
    test::Journal journal;
    test::TestWorld world;
    test::Recorder* owner = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        owner = &test::AddRecorderObject(scene, journal, "owner");
    });
    Event event;
    std::vector<std::string> heard;
    event.Add(*owner, [&](int) { heard.push_back("owned"); });
    event.Add([&](int) { heard.push_back("free"); });

    engine::Destroy(owner->GetGameObject());
    event.Raise(0); // the owner lives until the end of the frame
    world.Step();
    event.Raise(0);
    EXPECT_THAT(heard, ElementsAre("owned", "free", "free"));

    // With an owned handler alone, HasHandlers must turn false through the owner's death, before
    // another raise could drop the handler.
    Event lonely;
    test::Recorder* other =
        &engine::GameObject::Create("other").AddComponent<test::Recorder>(journal, "other");
    lonely.Add(*other, [&](int) { heard.push_back("never"); });
    EXPECT_TRUE(lonely.HasHandlers());
    engine::Destroy(other->GetGameObject());
    world.Step();
    EXPECT_FALSE(lonely.HasHandlers());
    heard.clear();
    lonely.Raise(0);
    EXPECT_THAT(heard, IsEmpty());
}

} // namespace

// A token names one handler of one event: kept after a removal, or used on another event, it
// names nothing there.
TEST(Event, ContainsAnswersForItsOwnLiveHandlersOnly) {
    Event first;
    Event second;
    const Event::Token token = first.Add([](int) {});
    const Event::Token other = second.Add([](int) {});
    EXPECT_NE(token, other) << "tokens are unique across events";
    EXPECT_TRUE(first.Contains(token));
    EXPECT_FALSE(second.Contains(token));
    first.Remove(token);
    EXPECT_FALSE(first.Contains(token));
    EXPECT_FALSE(first.Contains(0));

    test::TestWorld world;
    engine::GameObject* owner = nullptr;
    world.LoadScene("owner", [&](engine::Scene& scene) { owner = &scene.CreateObject("owner"); });
    const Event::Token owned = first.Add(*owner, [](int) {});
    EXPECT_TRUE(first.Contains(owned));
    engine::Destroy(*owner);
    world.Step();
    EXPECT_FALSE(first.Contains(owned)) << "a dead owner's handler is not subscribed";
}
