// Each obstacle's hit sounds through the scene's sound manager.
#include "GatesWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudio.h"
#include "game/feedback/SoundManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each case gets its own world, so the recording holds just the sounds of one hit. The whole list
// is compared in order, so an extra or missing sound fails as well as a wrong name.
TEST(ObstacleSound, EachObstacleSoundsItsHit) {
    const struct {
        const char* obstacle;
        std::function<void(GatesWorld&, Ball&)> hit;
        std::vector<std::string> played;
    } cases[] = {
        {"multiplicator",
         [](GatesWorld& world, Ball& ball) {
             // The activation is followed by MakeRequestedBalls because this sound belongs to the
             // new balls, not to the hit: a multiplicator of 2 gives two entries.
             world.PlaceMultiplicator(2, {0, 0, 0}).ActivateObstacle(ball);
             world.MakeRequestedBalls();
         },
         {"ballCollected", "ballCollected"}}, // one for each new ball
        {"substractor",
         [](GatesWorld& world, Ball& ball) {
             world.PlaceSubstractor(5, {0, 0, 0}).ActivateObstacle(ball);
         },
         {"ballCollected"}},
        {"bumper",
         [](GatesWorld& world, Ball& ball) {
             world.PlaceBumper({0, -2, 0}, {4, 1}, {3, 4}, {0, 1}).ActivateObstacle(ball);
         },
         {"bumperHitted"}},
        {"teleporter",
         [](GatesWorld& world, Ball& ball) {
             world.PlaceTeleporters({0, 0, 0}, {4, 2}, {0, -10, 0}, {4, 2})
                 .first->ActivateObstacle(ball);
         },
         {"ballTeleported"}},
    };
    for (const auto& c : cases) {
        GatesWorld world(TestTier(), [](engine::Scene& scene) {
            engine::GameObject& object = scene.CreateObject("SoundManager");
            object.AddComponent<engine::AudioSource>();
            object.AddComponent<SoundManager>();
        });
        auto recording = std::make_unique<engine::RecordingAudio>();
        // Taken before the move below, which empties the unique_ptr but leaves the recorder at the
        // same address.
        engine::RecordingAudio& audio = *recording;
        world.GetEngine().SetAudio(std::move(recording));
        // Height 50 is well clear of the obstacles, so the hit comes from the direct
        // ActivateObstacle call.
        Ball& ball = world.BallAt({0, 50, 0});
        c.hit(world, ball);
        EXPECT_EQ(audio.GetPlayedNames(), c.played) << c.obstacle;
    }
}

} // namespace
