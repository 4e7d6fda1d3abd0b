/*
 * Drives the sound manager in a small scene whose audio backend is a recorder, so that a test can
 * read back which clips were played and how loudly. The usual order is to set the stored switch,
 * load the scene, step one frame so that the manager reads the switch, then play and inspect the
 * recorder. The on/off flag is static and outlives a scene, so tests that depend on its starting
 * value set it themselves.
 */
#include "game/feedback/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudio.h"
#include "game/core/StoreKeys.h"
#include "game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Plays a sound on its first frame, which runs before the manager's when it is created first.
class EarlyPlayer : public engine::Behaviour {
protected:
    void OnFirstFrame() override { SoundManager::Instance()->playBallCollected(); }
};

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The raw pointer is taken before the move, because the engine owns the recorder
        // afterwards; the fixture only observes it.
        auto recording = std::make_unique<engine::RecordingAudio>();
        audio = recording.get();
        world.GetEngine().SetAudio(std::move(recording));
    }

    // A scene with the manager and its audio source; `before` builds what comes first.
    void Load(std::function<void(engine::Scene&)> before = {}) {
        // The callback is captured by copy, and objects it creates come before the manager, which
        // is how a test gets a component whose first frame runs earlier.
        world.LoadScene("s", [this, before](engine::Scene& scene) {
            if (before) {
                before(scene);
            }
            engine::GameObject& object = scene.CreateObject("SoundManager");
            object.AddComponent<engine::AudioSource>();
            sound = &object.AddComponent<SoundManager>();
        });
    }

    GameWorld world;
    engine::RecordingAudio* audio = nullptr;
    SoundManager* sound = nullptr;
};

// The manager is passed in as an argument because the table is built before any scene exists;
// lambdas without captures convert to this plain function pointer.
struct PlayCase {
    void (*play)(SoundManager&);
    const char* clip;
};

const PlayCase c_Plays[] = {
    {[](SoundManager& s) { s.playLevelPassed(); }, "levelPassed"},
    {[](SoundManager& s) { s.playStepPassed(); }, "stepPassed"},
    {[](SoundManager& s) { s.playBallCollected(); }, "ballCollected"},
    {[](SoundManager& s) { s.playBumperHitted(); }, "bumperHitted"},
    {[](SoundManager& s) { s.playBallTeleported(); }, "ballTeleported"},
    {[](SoundManager& s) { s.playMenu(); }, "menu"},
    {[](SoundManager& s) { s.playGameOver(); }, "gameOver"},
    {[](SoundManager& s) { s.playGrounded(); }, "grounded"},
    {[](SoundManager& s) { s.playBallReleased(); }, "ballReleased"},
    {[](SoundManager& s) { s.playBumperDestoyed(); }, "bumperDestoyed"},
};

} // namespace

TEST_F(SoundManagerTest, EveryPlayOperationPlaysItsOwnClipOnceWhenOn) {
    world.GetStore().SetInt(StoreKeys::c_SwitchSon, 1);
    Load();
    world.Step();
    for (const PlayCase& c : c_Plays) {
        SCOPED_TRACE(c.clip);
        // Clearing between cases lets the one-element comparison below prove both the clip's name
        // and that it played exactly once.
        audio->Clear();
        c.play(*sound);
        EXPECT_EQ(audio->GetPlayedNames(), std::vector<std::string>{c.clip});
    }
}

// With no sound device (a recorder here, as in every headless run) the plays are recorded by
// name and no clip is ever synthesised.
TEST_F(SoundManagerTest, WithoutADeviceNoClipIsSynthesised) {
    world.GetStore().SetInt(StoreKeys::c_SwitchSon, 1);
    Load();
    world.Step();
    for (const PlayCase& c : c_Plays) {
        c.play(*sound);
    }
    EXPECT_EQ(audio->GetShots().size(), std::size(c_Plays));
    for (const engine::AudioClip* clip :
         {&sound->menu, &sound->gameOver, &sound->m_levelPassed, &sound->m_StepPassed,
          &sound->grounded, &sound->m_BumperHitted, &sound->m_BumperDestoyed,
          &sound->m_BallCollected, &sound->m_BallReleased, &sound->m_BallTeleported}) {
        SCOPED_TRACE(clip->GetName());
        // A clip can be non-empty without having its samples made yet, so both conditions are
        // needed: the clip is assigned, and playing it did not trigger synthesis.
        EXPECT_FALSE(clip->IsEmpty());
        EXPECT_FALSE(clip->IsMade());
    }
}

TEST_F(SoundManagerTest, SoundOffPlaysNothing) {
    world.GetStore().SetInt(StoreKeys::c_SwitchSon, 0);
    // Starts from the opposite value, so the silence must come from the stored 0 read on the first
    // frame.
    SoundManager::isOn = true;
    Load();
    world.Step();
    for (const PlayCase& c : c_Plays) {
        c.play(*sound);
    }
    EXPECT_TRUE(audio->GetShots().empty());
}

TEST_F(SoundManagerTest, StoredSwitchDecidesOnTheFirstFrame) {
    struct Case {
        int stored;
        bool on;
    };
    // Only a stored 1 means on; 2 and -1 count as off, just like 0.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored);
        world.GetStore().SetInt(StoreKeys::c_SwitchSon, c.stored);
        // Presetting the wrong value makes the change visible. For a stored 2 the flag starts
        // true, is still true after Load, and turns false in the first step.
        SoundManager::isOn = !c.on;
        Load();
        EXPECT_EQ(SoundManager::isOn, !c.on) << "not before the first frame";
        world.Step();
        EXPECT_EQ(SoundManager::isOn, c.on);
        EXPECT_EQ(world.GetStore().GetInt(StoreKeys::c_SwitchSon), c.stored)
            << "an existing key is never rewritten";
    }
}

TEST_F(SoundManagerTest, SwitchOnOffFlipsAndStores) {
    world.GetStore().SetInt(StoreKeys::c_SwitchSon, 1);
    Load();
    world.Step();

    // A flip changes the static flag and the stored key together, so the choice holds when a later
    // scene reads the key.
    sound->SwitchOnOff();
    EXPECT_FALSE(SoundManager::isOn);
    EXPECT_EQ(world.GetStore().GetInt(StoreKeys::c_SwitchSon), 0);
    sound->playMenu();
    EXPECT_TRUE(audio->GetShots().empty());

    sound->SwitchOnOff();
    EXPECT_TRUE(SoundManager::isOn);
    EXPECT_EQ(world.GetStore().GetInt(StoreKeys::c_SwitchSon), 1);
    sound->playMenu();
    // One shot in total, as the play made while the sound was off left nothing in the recorder.
    EXPECT_EQ(audio->GetShots().size(), 1u);
}

TEST_F(SoundManagerTest, RefreshIsMuteFollowsAKeyChangedElsewhere) {
    world.GetStore().SetInt(StoreKeys::c_SwitchSon, 1);
    Load();
    world.Step();
    world.GetStore().SetInt(StoreKeys::c_SwitchSon, 0);
    // Writing the key alone does not touch the flag; it changes only once the manager reads the
    // store again.
    EXPECT_TRUE(SoundManager::isOn);
    sound->refreshIsMute();
    EXPECT_FALSE(SoundManager::isOn);
}

TEST_F(SoundManagerTest, PlayBeforeTheManagersFirstFrameStillSounds) {
    // The early sound is played before the manager has read the switch, so it depends on the
    // flag's current value, which an earlier test may have left off.
    SoundManager::isOn = true;
    Load([](engine::Scene& scene) { scene.CreateObject("early").AddComponent<EarlyPlayer>(); });
    world.Step();
    EXPECT_EQ(audio->GetPlayedNames(), std::vector<std::string>{"ballCollected"});
}

TEST_F(SoundManagerTest, WithoutAnAudioSourceNothingPlaysAndNothingBreaks) {
    SoundManager::isOn = true;
    world.LoadScene("bare", [this](engine::Scene& scene) {
        sound = &scene.CreateObject("SoundManager").AddComponent<SoundManager>();
    });
    world.Step();
    // Rules out the switch as the reason for the silence, leaving only the missing audio source.
    ASSERT_TRUE(SoundManager::isOn);
    sound->playLevelPassed();
    EXPECT_TRUE(audio->GetShots().empty());
}

TEST_F(SoundManagerTest, SourceVolumeScalesEveryShot) {
    SoundManager::isOn = true;
    Load();
    world.Step();
    // Set again because the manager's first frame may have changed the flag.
    SoundManager::isOn = true;
    sound->SourceSound->volume = 0.4f;
    sound->playStepPassed();
    // Must stop the test on a mismatch, since the next line indexes the first shot.
    ASSERT_EQ(audio->GetShots().size(), 1u);
    EXPECT_FLOAT_EQ(audio->GetShots()[0].volume, 0.4f);
}
