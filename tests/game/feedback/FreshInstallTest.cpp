#include "engine/audio/RecordingAudio.h"
#include "game/core/SceneNames.h"
#include "game/core/StoreKeys.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/SoundManager.h"
#include "game/scenes/GameScenes.h"
#include "game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The game scene on a store that has never been written: sound plays, the device does not
// vibrate, and both switches are stored after the first wake.
TEST(FreshInstall, SoundPlaysNothingVibratesAndBothSwitchesAreStored) {
    GameWorld world;
    auto recording = std::make_unique<engine::RecordingAudio>();
    engine::RecordingAudio& audio = *recording;
    world.GetEngine().SetAudio(std::move(recording));
    // What an earlier run in this process may have left.
    SoundManager::isOn = false;
    HapticManager::canVibrate = true;
    HapticManager::m_LastHaptic = 0.0f;

    GameScenes::Register(world.GetScenes());
    world.GetScenes().LoadSceneNow(SceneNames::c_Game);
    EXPECT_EQ(world.GetStore().GetInt(StoreKeys::c_SwitchSon, -1), 1);
    EXPECT_EQ(world.GetStore().GetInt(StoreKeys::c_SwitchVibrate, -1), 0);

    world.StepSeconds(1.0);
    ASSERT_NE(SoundManager::Instance(), nullptr);
    ASSERT_NE(HapticManager::Instance(), nullptr);
    // The first balls are landing in bucket 0 meanwhile and play their own sound: the check
    // reads what this one call played, at once.
    audio.Clear();
    SoundManager::Instance()->playBallCollected();
    EXPECT_EQ(audio.GetPlayedNames(), std::vector<std::string>{"ballCollected"});

    HapticManager::ImpactMedium();
    HapticManager::Instance()->ImpactMediumBeat();
    world.Step(5);
    EXPECT_TRUE(world.GetHaptics().GetCalls().empty());
}
