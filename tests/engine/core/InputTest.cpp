#include "engine/core/Input.h"

#include "Recorder.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::Key;
using engine::Vec2;
using ::testing::ElementsAre;

// One frame of a button as "held/down/up" flags, e.g. "H D -".
std::string KeyState(const Input& input, Key key) {
    return std::string(input.GetKey(key) ? "H" : "-") + (input.GetKeyDown(key) ? "D" : "-") +
           (input.GetKeyUp(key) ? "U" : "-");
}
std::string PointerState(const Input& input) {
    return std::string(input.GetPointer() ? "H" : "-") + (input.GetPointerDown() ? "D" : "-") +
           (input.GetPointerUp() ? "U" : "-");
}

// The events fed before each frame; the keys and the pointer must read the same.
struct InputCase {
    const char* name;
    std::vector<std::string> feeds; // per frame: "d" down, "u" up, in order
    std::vector<std::string> states;
};

void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonFrames : public ::testing::TestWithParam<InputCase> {};

TEST_P(ButtonFrames, FollowTheEventsFedBetweenFrames) {
    Input input;
    std::vector<std::string> keyStates;
    std::vector<std::string> pointerStates;
    for (const std::string& feed : GetParam().feeds) {
        for (const char event : feed) {
            if (event == 'd') {
                input.FeedKeyDown(Key::Space);
                input.FeedPointerDown({1, 2});
            } else {
                input.FeedKeyUp(Key::Space);
                input.FeedPointerUp({1, 2});
            }
        }
        input.BeginFrame();
        keyStates.push_back(KeyState(input, Key::Space));
        pointerStates.push_back(PointerState(input));
    }
    EXPECT_EQ(keyStates, GetParam().states);
    EXPECT_EQ(pointerStates, GetParam().states);
}

INSTANTIATE_TEST_SUITE_P(
    Input, ButtonFrames,
    ::testing::Values(
        // Down and up each show for exactly one frame; held lasts in between.
        InputCase{"PressHoldRelease", {"d", "", "", "u", ""}, {"HD-", "H--", "H--", "--U", "---"}},
        // A tap within one frame still shows its press, and its release, for that frame.
        InputCase{"TapWithinOneFrame", {"du", "", "d"}, {"HDU", "---", "HD-"}},
        // A repeated down while held is no new press; an up while released is no release.
        InputCase{"RepeatedEvents", {"d", "d", "u", "u"}, {"HD-", "H--", "--U", "---"}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(Input, KeysAreIndependent) {
    Input input;
    input.FeedKeyDown(Key::A);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::A));
    EXPECT_FALSE(input.GetKeyDown(Key::B));
    EXPECT_FALSE(input.GetKey(Key::Escape));
}

TEST(Input, PointerPositionChangesAtTheFrameNotAtTheEvent) {
    Input input;
    input.FeedPointerDown({10, 20});
    EXPECT_EQ(input.GetPointerPosition(), (Vec2{0, 0}));
    input.BeginFrame();
    EXPECT_EQ(input.GetPointerPosition(), (Vec2{10, 20}));
    input.FeedPointerMove({15, 25});
    input.FeedPointerMove({30, 40});
    input.BeginFrame();
    EXPECT_EQ(input.GetPointerPosition(), (Vec2{30, 40}));
    EXPECT_TRUE(input.GetPointer());
    input.FeedPointerUp({31, 41});
    input.BeginFrame();
    EXPECT_EQ(input.GetPointerPosition(), (Vec2{31, 41}));
}

// Only the release that Cancel makes reads as cancelled, for its one frame; keys held are let
// go with the pointer.
TEST(Input, ACancelledReleaseIsTheOnlyOneThatReadsCancelled) {
    Input input;
    std::vector<std::string> seen;
    auto frame = [&] {
        input.BeginFrame();
        seen.push_back(PointerState(input) + (input.GetPointerCancelled() ? "C" : "-") +
                       KeyState(input, Key::Space));
    };
    input.FeedPointerDown({1, 2});
    input.FeedKeyDown(Key::Space);
    frame();
    input.Cancel();
    frame();
    frame();
    input.FeedPointerDown({1, 2});
    frame();
    input.FeedPointerUp({1, 2});
    frame();
    EXPECT_THAT(seen, ElementsAre("HD--HD-", "--UC--U", "-------", "HD-----", "--U----"));
}

// The engine turns fed events into state before any behaviour runs, once a frame.
TEST(Input, BehavioursSeeAPressInTheirUpdateForOneFrame) {
    test::Journal journal;
    test::TestWorld world;
    test::Recorder* reader = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        reader = &test::AddRecorderObject(scene, journal, "reader");
    });
    std::vector<std::string> seen;
    reader->onUpdate = [&](test::Recorder&) {
        seen.push_back(PointerState(world.GetEngine().GetInput()));
    };
    world.Step();
    world.GetEngine().GetInput().FeedPointerDown({5, 5});
    world.Step(2);
    world.GetEngine().GetInput().FeedPointerUp({5, 5});
    world.Step(2);
    EXPECT_THAT(seen, ElementsAre("---", "HD-", "H--", "--U", "---"));
}

} // namespace
