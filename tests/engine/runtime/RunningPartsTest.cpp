#include "engine/audio/AudioOutput.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Running.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using ::testing::Each;
using ::testing::IsNull;

// What the rooms below the engine reach, in one order.
std::vector<const void*> RunningParts() {
    return {
        engine::Running<engine::Time>::Find(),      engine::Running<engine::SceneManager>::Find(),
        engine::Running<engine::Tweener>::Find(),   engine::Running<engine::Physics2D>::Find(),
        engine::Running<engine::Physics3D>::Find(), engine::Running<engine::AudioOutput>::Find()};
}

// The same parts as the engine hands them to the rooms above it.
std::vector<const void*> PartsOf(engine::Engine& engine) {
    return {&engine.GetTime(),      &engine.GetScenes(),    &engine.GetTweens(),
            &engine.GetPhysics2D(), &engine.GetPhysics3D(), &engine.GetAudio()};
}

TEST(RunningParts, AreTheEnginesOwnForItsLifetimeOnly) {
    EXPECT_THAT(RunningParts(), Each(IsNull()));
    {
        engine::Engine first;
        EXPECT_EQ(RunningParts(), PartsOf(first));
    }
    EXPECT_THAT(RunningParts(), Each(IsNull()));

    // A later engine runs its own parts, not the ended engine's.
    engine::Engine second;
    EXPECT_EQ(RunningParts(), PartsOf(second));
}

TEST(RunningParts, FollowTheSoundOutputTheEngineIsGiven) {
    engine::Engine engine;
    auto device = std::make_unique<engine::RecordingAudio>();
    const engine::AudioOutput* installed = device.get();
    engine.SetAudio(std::move(device));
    EXPECT_EQ(engine::Running<engine::AudioOutput>::Find(), installed);

    // Null goes back to a fresh recorder, which runs from then on.
    engine.SetAudio(nullptr);
    EXPECT_EQ(engine::Running<engine::AudioOutput>::Find(), &engine.GetAudio());
    EXPECT_NE(engine::Running<engine::AudioOutput>::Find(), installed);
}

} // namespace
