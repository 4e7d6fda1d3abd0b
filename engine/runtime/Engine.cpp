#include "engine/runtime/Engine.h"

#include "engine/audio/RecordingAudio.h"
#include "engine/core/MemoryStore.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

Engine* s_Current = nullptr;

} // namespace

Engine::Engine()
    : m_Tweens(std::make_unique<Tweener>())
    , m_Store(std::make_unique<MemoryStore>())
    , m_Physics2D(std::make_unique<Physics2D>())
    , m_Physics3D(std::make_unique<Physics3D>())
    , m_Audio(std::make_unique<RecordingAudio>()) {
    assert(!s_Current && "only one engine exists at a time");
    s_Current = this;
    // Each scene simulates in a world of its own, its fixed steps from a whole frame on, so that
    // it plays the same whatever was played before it (a level replayed on its own plays as it
    // did in a run of many; a time scale other than 1 leaves part of a step over).
    m_Scenes.sceneUnloaded.Add([this] {
        m_Physics2D->Renew();
        m_FixedAccumulator = 0.0;
    });
}

Engine::~Engine() {
    m_Scenes.UnloadAll();
    m_Tweens->Clear();
    s_Current = nullptr;
}

Engine& Engine::Get() {
    assert(s_Current && "no engine exists: create an engine::Engine first");
    return *s_Current;
}

bool Engine::Exists() {
    return s_Current != nullptr;
}

void Engine::SetStore(std::unique_ptr<SettingsStore> store) {
    m_Store = store ? std::move(store) : std::make_unique<MemoryStore>();
}

AudioOutput& Engine::GetAudio() {
    return *m_Audio;
}

void Engine::SetAudio(std::unique_ptr<AudioOutput> audio) {
    m_Audio = audio ? std::move(audio) : std::make_unique<RecordingAudio>();
    m_RunningAudio.Replace(*m_Audio);
    if (m_Paused) {
        m_Audio->SetPaused(true);
    }
}

void Engine::SetPaused(bool paused) {
    if (paused == m_Paused) {
        return;
    }
    m_Paused = paused;
    m_Audio->SetPaused(paused);
    if (!paused) {
        // Input fed while paused was not meant for the game, and a release may never come.
        m_Input.Cancel();
        m_ResumePending = true;
    }
    pauseChanged.Raise(paused);
}

void Engine::SetQualityLevel(int level) {
    m_QualityLevel = std::clamp(level, 0, c_MaxQualityLevel);
}

void Engine::Frame(double realSeconds) {
    // While paused the frame is shown again as it was; a quit is still heard, since the loop
    // may end on this frame.
    if (m_Paused) {
        if (m_Draw) {
            m_Draw();
        }
        m_Store->Retry();
        AnnounceQuit();
        return;
    }
    // The platform's clock ran on through the pause: its first frame after one counts as one
    // frame at most.
    if (m_ResumePending) {
        m_ResumePending = false;
        realSeconds = std::min(realSeconds, 1.0 / m_Time.GetTargetFrameRate());
    }

    // A frame longer than the catch-up allows (Time::GetMaxFixedStepsPerFrame) counts only what
    // it allows, on every clock: the game plays in slow motion instead of snowballing.
    const double step = m_Time.GetFixedDeltaTime();
    const double timeScale = m_Time.GetTimeScale();
    if (timeScale > 0.0) {
        realSeconds = std::min(realSeconds, m_Time.GetMaxFixedStepsPerFrame() * step / timeScale);
    }

    // 1. The clocks, then input fed since the last frame becomes this frame's state, which the
    //    UI routes to its widgets first.
    m_Time.BeginFrame(realSeconds);
    m_Input.BeginFrame();
    if (m_InputRouting) {
        m_InputRouting();
    }

    // 2. Fixed steps of physics on game time, each followed by its trigger callbacks.
    //    What is left over, less than a step, carries to the next frame.
    m_FixedAccumulator += m_Time.GetDeltaTime();
    while (m_FixedAccumulator + 1e-9 >= step) {
        m_Physics2D->Step(static_cast<float>(step));
        m_Physics3D->Step();
        if (m_FixedStep) {
            m_FixedStep(static_cast<float>(step));
        }
        m_FixedAccumulator -= step;
    }

    // 3. First frames of behaviours that have none yet, then every behaviour's update.
    m_Scenes.RunFirstFrames();
    m_Scenes.RunUpdates();

    // 4. Timed sequences resume; delayed and repeating calls fire.
    m_Scheduler.Advance();

    // 5. Tweens advance, on game or unscaled time each.
    m_Tweens->Advance(m_Time.GetDeltaTime(), m_Time.GetUnscaledDeltaTime());

    // 6. Late updates, then drawing.
    m_Scenes.RunLateUpdates();
    if (m_Draw) {
        m_Draw();
    }

    // 7. Saves a busy or failing store held are tried again; what was destroyed in the frame
    //    goes; a requested scene load happens.
    m_Store->Retry();
    AnnounceQuit();
    m_Scenes.FinishFrame();
}

void Engine::AnnounceQuit() {
    if (m_QuitRequested && !m_QuitAnnounced) {
        m_QuitAnnounced = true;
        m_Scenes.NotifyQuitting();
    }
}

} // namespace engine
