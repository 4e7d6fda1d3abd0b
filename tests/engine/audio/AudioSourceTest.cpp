/*
 * Checks how a sound gets from an AudioSource component to the engine's audio output, with a
 * RecordingAudio as that output so that shots can be read back. The fixture tests play through a
 * component in a scene and look at what reached the recorder. The others use a recorder directly,
 * for its volume limits, its bounded history and its allocations, or ask the engine which output
 * it holds.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/RecordingAudio.h"
#include "support/AllocationCounter.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Three samples, so the clip is not empty: the recorder skips empty clips, and a test would then
// count no shot.
engine::AudioClip Blip(const char* name = "blip") {
    return engine::AudioClip(name, 8000, std::vector<float>{0.0f, 0.5f, 0.0f});
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto recording = std::make_unique<engine::RecordingAudio>();
        // Taken before the move, which leaves the local pointer null; the engine owns the recorder
        // from then on.
        audio = recording.get();
        world.GetEngine().SetAudio(std::move(recording));
        world.LoadScene("s", [this](engine::Scene& scene) {
            object = &scene.CreateObject("speaker");
            source = &object->AddComponent<engine::AudioSource>();
        });
    }

    test::TestWorld world;
    engine::RecordingAudio* audio = nullptr;
    engine::GameObject* object = nullptr;
    engine::AudioSource* source = nullptr;
};

} // namespace

TEST_F(AudioSourceTest, ShotsGoToTheEngineOutputAtTheSourceVolumeTimesTheScale) {
    source->volume = 0.5f;
    source->PlayOneShot(Blip("first"));
    source->PlayOneShot(Blip("second"), 0.5f);
    source->PlayOneShot(Blip("first"));

    ASSERT_EQ(audio->GetShots().size(), 3u);
    EXPECT_EQ(audio->GetPlayedNames(), (std::vector<std::string>{"first", "second", "first"}));
    EXPECT_FLOAT_EQ(audio->GetShots()[0].volume, 0.5f);
    // Source volume 0.5 times scale 0.5 gives 0.25; the shot before it, played without a scale,
    // stays at 0.5.
    EXPECT_FLOAT_EQ(audio->GetShots()[1].volume, 0.25f);
}

TEST_F(AudioSourceTest, DisabledSourceOrInactiveObjectIsSilent) {
    source->SetEnabled(false);
    source->PlayOneShot(Blip());
    // Enabled again first, so that only the inactive object can silence the next shot.
    source->SetEnabled(true);
    object->SetActive(false);
    source->PlayOneShot(Blip());
    EXPECT_TRUE(audio->GetShots().empty());

    object->SetActive(true);
    source->PlayOneShot(Blip());
    // One shot, not three: those played while silent were dropped, not held back until the object
    // became active.
    EXPECT_EQ(audio->GetShots().size(), 1u);
}

TEST(RecordingAudio, SkipsEmptyClipsAndClampsVolume) {
    engine::RecordingAudio audio;
    audio.PlayOneShot(engine::AudioClip(), 1.0f);
    audio.PlayOneShot(Blip("loud"), 3.0f);
    audio.PlayOneShot(Blip("negative"), -1.0f);
    // The empty clip leaves no entry, so "loud" comes first, its 3.0 cut to 1, and "negative"
    // second, its -1 raised to 0.
    ASSERT_EQ(audio.GetShots().size(), 2u);
    EXPECT_EQ(audio.GetShots()[0].volume, 1.0f);
    EXPECT_EQ(audio.GetShots()[1].volume, 0.0f);
    audio.Clear();
    EXPECT_TRUE(audio.GetShots().empty());
}

// A long headless run plays sounds by the hundred thousand: the recorder keeps the latest and
// counts the rest, and once full it records without allocating.
TEST(RecordingAudio, KeepsTheLatestShotsUpToItsCapacityAndCountsThemAll) {
    engine::RecordingAudio audio(3);
    const char* names[] = {"first", "second", "third", "fourth", "fifth"};
    for (const char* name : names) {
        audio.PlayOneShot(Blip(name), 0.5f);
    }
    EXPECT_EQ(audio.GetPlayedNames(), (std::vector<std::string>{"third", "fourth", "fifth"}));
    // The total still includes the two shots pushed out of the three places.
    EXPECT_EQ(audio.GetShotCount(), 5u);
    EXPECT_FLOAT_EQ(audio.GetShots().back().volume, 0.5f);

    audio.Clear();
    EXPECT_EQ(audio.GetShotCount(), 0u);
    audio.PlayOneShot(Blip("after"), 1.0f);
    EXPECT_EQ(audio.GetPlayedNames(), std::vector<std::string>{"after"});

    engine::RecordingAudio smallest(0); // keeps the last shot all the same
    smallest.PlayOneShot(Blip("first"), 1.0f);
    smallest.PlayOneShot(Blip("second"), 1.0f);
    EXPECT_EQ(smallest.GetPlayedNames(), std::vector<std::string>{"second"});
}

TEST(RecordingAudio, FullRecorderAllocatesNothing) {
    // Names past the short-string buffer, so that a copied name would allocate.
    const engine::AudioClip a = Blip("a clip name longer than the short buffer");
    const engine::AudioClip b = Blip("another clip name longer than the buffer");
    engine::RecordingAudio audio(4);
    // Fills all four places before the count is taken, as only a full recorder has to do without
    // allocating.
    for (int i = 0; i < 4; ++i) {
        audio.PlayOneShot(i % 2 ? a : b, 1.0f);
    }
    const std::size_t before = test::AllocationCount();
    for (int i = 0; i < 100; ++i) {
        audio.PlayOneShot(i % 2 ? a : b, 1.0f);
    }
    EXPECT_EQ(test::AllocationCount() - before, 0u);
    EXPECT_EQ(audio.GetShots().size(), 4u);
    // 4 shots to fill it and 100 more.
    EXPECT_EQ(audio.GetShotCount(), 104u);
}

TEST(EngineAudio, DefaultsToARecorderAndNullInstallsAFreshOne) {
    test::TestWorld world;
    auto* recorder = dynamic_cast<engine::RecordingAudio*>(&world.GetEngine().GetAudio());
    ASSERT_NE(recorder, nullptr);
    // Marks this recorder, so that an empty list after the swap proves a new one was installed.
    recorder->PlayOneShot(Blip(), 1.0f);

    world.GetEngine().SetAudio(nullptr);
    auto* fresh = dynamic_cast<engine::RecordingAudio*>(&world.GetEngine().GetAudio());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->GetShots().empty());
}
