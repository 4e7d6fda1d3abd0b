#include "engine/platform/OpenAlAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Without a sound card these tests see only the fallback; ctest also runs them on OpenAL's
// silent software device (ALSOFT_DRIVERS=null), where the device tests run too. Shots play at
// volume 0, so a machine with speakers stays quiet.

namespace {

// Long enough that no shot ends while a test runs.
engine::AudioClip LongClip(const char* name) {
    return engine::AudioClip(name, 22050, std::vector<float>(2 * 22050, 0.0f));
}

class OpenAlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
    }

    // The default device, or a skip when this machine has none.
    std::unique_ptr<engine::OpenAlAudio> OpenDevice() {
        std::unique_ptr<engine::AudioOutput> output = engine::OpenAlAudio::Open();
        if (auto* device = dynamic_cast<engine::OpenAlAudio*>(output.get())) {
            output.release();
            return std::unique_ptr<engine::OpenAlAudio>(device);
        }
        return nullptr;
    }
};

} // namespace

TEST_F(OpenAlAudioTest, MissingDeviceFallsBackToARecorderWithOneInfoLine) {
    const std::unique_ptr<engine::AudioOutput> output =
        engine::OpenAlAudio::Open("no such sound device");
    auto* recorder = dynamic_cast<engine::RecordingAudio*>(output.get());
    ASSERT_NE(recorder, nullptr);
    ASSERT_EQ(engine::Log::Entries().size(), 1u);
    EXPECT_EQ(engine::Log::Entries().front().level, engine::LogLevel::Info);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info, "No audio device (no such sound device)"),
              1u);

    output->PlayOneShot(LongClip("blip"), 0.0f);
    EXPECT_EQ(recorder->GetPlayedNames(), std::vector<std::string>{"blip"});
}

TEST_F(OpenAlAudioTest, DefaultDeviceOpensOrFallsBackAndPlaysEitherWay) {
    std::unique_ptr<engine::AudioOutput> output = engine::OpenAlAudio::Open();
    ASSERT_NE(output, nullptr);
    for (int i = 0; i < 3; ++i) {
        output->PlayOneShot(LongClip("blip"), 0.0f);
    }
    output->PlayOneShot(engine::AudioClip(), 1.0f);
    output.reset();
    // A second output may open once the first is gone.
    EXPECT_NE(engine::OpenAlAudio::Open(), nullptr);
}

TEST_F(OpenAlAudioTest, EachClipIsUploadedOnceWhateverTheCopies) {
    const std::unique_ptr<engine::OpenAlAudio> audio = OpenDevice();
    if (!audio) {
        GTEST_SKIP() << "no audio device on this machine";
    }
    EXPECT_EQ(audio->GetVoiceCount(), engine::OpenAlAudio::c_Voices);
    const engine::AudioClip a = LongClip("a");
    const engine::AudioClip b = LongClip("b");
    for (int i = 0; i < 3; ++i) {
        const engine::AudioClip copy = a;
        audio->PlayOneShot(copy, 0.0f);
    }
    audio->PlayOneShot(b, 0.0f);
    audio->PlayOneShot(engine::AudioClip(), 0.0f);
    EXPECT_EQ(audio->GetBufferCount(), 2u);
    EXPECT_EQ(audio->GetPlayingCount(), 4);
}

// What a recorder never does, a device does at the first play: make a deferred clip's samples.
TEST_F(OpenAlAudioTest, ADeviceMakesADeferredClipAtItsFirstPlayAndUploadsItOnce) {
    const std::unique_ptr<engine::OpenAlAudio> audio = OpenDevice();
    if (!audio) {
        GTEST_SKIP() << "no audio device on this machine";
    }
    int makes = 0;
    const engine::AudioClip clip = engine::AudioClip::Deferred("later", [&makes] {
        ++makes;
        return LongClip("later");
    });
    audio->PlayOneShot(clip, 0.0f);
    audio->PlayOneShot(clip, 0.0f);
    EXPECT_TRUE(clip.IsMade());
    EXPECT_EQ(makes, 1);
    EXPECT_EQ(audio->GetBufferCount(), 1u);
    EXPECT_EQ(audio->GetPlayingCount(), 2);
}

// 16 voices: the 17th shot takes the voice of the first. That first clip, gone from the game,
// is then on no voice, and its buffer goes at the next upload.
TEST_F(OpenAlAudioTest, FullPoolCutsTheOldestShotAndFreesBuffersOfGoneClips) {
    const std::unique_ptr<engine::OpenAlAudio> audio = OpenDevice();
    if (!audio) {
        GTEST_SKIP() << "no audio device on this machine";
    }
    {
        const engine::AudioClip first = LongClip("first");
        audio->PlayOneShot(first, 0.0f);
    }
    const engine::AudioClip held = LongClip("held");
    for (int i = 1; i < engine::OpenAlAudio::c_Voices; ++i) {
        audio->PlayOneShot(held, 0.0f);
    }
    EXPECT_EQ(audio->GetPlayingCount(), engine::OpenAlAudio::c_Voices);
    EXPECT_EQ(audio->GetBufferCount(), 2u) << "a playing voice keeps its clip alive";

    audio->PlayOneShot(held, 0.0f);
    EXPECT_EQ(audio->GetPlayingCount(), engine::OpenAlAudio::c_Voices);
    const engine::AudioClip next = LongClip("next");
    audio->PlayOneShot(next, 0.0f);
    EXPECT_EQ(audio->GetBufferCount(), 2u)
        << "held and next: had a voice of held been cut instead, first would still be there";
    EXPECT_EQ(audio->GetPlayingCount(), engine::OpenAlAudio::c_Voices);
}

// Pausing holds the shots that play and drops new ones; resuming plays on just the held ones.
TEST_F(OpenAlAudioTest, PauseHoldsThePlayingShotsAndDropsNewOnesUntilResumed) {
    const std::unique_ptr<engine::OpenAlAudio> audio = OpenDevice();
    if (!audio) {
        GTEST_SKIP() << "no audio device on this machine";
    }
    const engine::AudioClip held = LongClip("held");
    for (int i = 0; i < 3; ++i) {
        audio->PlayOneShot(held, 0.0f);
    }
    audio->SetPaused(true);
    EXPECT_EQ(audio->GetPlayingCount(), 0);
    // Pausing again must not forget which shots to play on.
    audio->SetPaused(true);
    const engine::AudioClip dropped = LongClip("dropped");
    audio->PlayOneShot(dropped, 0.0f);
    EXPECT_EQ(audio->GetPlayingCount(), 0);
    EXPECT_EQ(audio->GetBufferCount(), 1u) << "a dropped shot is not uploaded";

    audio->SetPaused(false);
    EXPECT_EQ(audio->GetPlayingCount(), 3);
    audio->PlayOneShot(dropped, 0.0f);
    EXPECT_EQ(audio->GetPlayingCount(), 4);
}
