#pragma once

#include "engine/core/DeviceInfo.h"
#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/core/Running.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Screen.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {

class AudioOutput;
class Tweener;
class Physics2D;
class Physics3D;

// The running engine: clocks, input, scenes, timed sequences, tweens, physics, sound and the
// settings store, and the frame that drives them. It is the composition root, above the rooms
// it builds: they reach the parts they need through Running<Part> (engine/core/Running.h),
// which the engine installs for its lifetime.
//
// One engine exists at a time, and Engine::Get() reaches it from the rooms above it (class-wide
// accessors such as scene singletons and saved counters need that). The platform layer or a
// test creates it, feeds input, and calls Frame once per frame.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that exists now; asserts that there is one.
    static Engine& Get();
    static bool Exists();

    Time& GetTime() { return m_Time; }
    Input& GetInput() { return m_Input; }
    Screen& GetScreen() { return m_Screen; }
    SceneManager& GetScenes() { return m_Scenes; }
    Scheduler& GetScheduler() { return m_Scheduler; }
    // The tweens (engine/tween/Tweener.h).
    Tweener& GetTweens() { return *m_Tweens; }
    // The 2D and 3D physics worlds, stepped in the frame's fixed steps.
    Physics2D& GetPhysics2D() { return *m_Physics2D; }
    Physics3D& GetPhysics3D() { return *m_Physics3D; }

    // The settings store; an in-memory one until the platform installs its own.
    SettingsStore& GetStore() { return *m_Store; }
    void SetStore(std::unique_ptr<SettingsStore> store);

    // Where sounds go; a RecordingAudio until the platform installs a device. Installing null
    // goes back to a fresh recorder.
    AudioOutput& GetAudio();
    void SetAudio(std::unique_ptr<AudioOutput> audio);

    // Hooks of the platform layer into the frame (see Frame). Empty by default.
    void SetFixedStep(std::function<void(float)> step) { m_FixedStep = std::move(step); }
    void SetDraw(std::function<void()> draw) { m_Draw = std::move(draw); }
    // Runs right after input, before the fixed steps and every update: the UI routes the
    // pointer to its widgets there (see engine/ui/UIInput.h). Empty by default.
    void SetInputRouting(std::function<void()> route) { m_InputRouting = std::move(route); }

    // One frame that lasted `realSeconds` of real time.
    void Frame(double realSeconds);

    // Ends the run after this frame: behaviours hear OnQuitting first. `status` is what the
    // process exits with (the first non-zero status asked for wins).
    void Quit(int status = 0) {
        m_QuitRequested = true;
        m_ExitStatus = m_ExitStatus != 0 ? m_ExitStatus : status;
    }
    bool IsQuitting() const { return m_QuitRequested; }
    int GetExitStatus() const { return m_ExitStatus; }

    // Pauses the game while the player cannot see it (the platform decides: a minimised or
    // unfocused window, a hidden page). A paused Frame only draws, and announces a quit: no
    // input, fixed steps, updates, timed sequences, delayed calls or tweens, and the clocks,
    // frame count included, read as at the last frame before the pause. The sound output is
    // paused with it. On resume, what was fed while paused is dropped and whatever was held is
    // let go (the pointer's release reads as cancelled: see Input::Cancel), and the first frame
    // counts at most one target frame of real time, so that nothing makes up the pause.
    // Setting the state it already has does nothing.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_Paused; }
    // Raised with the new state each time SetPaused changes it, after the sound output has
    // followed; listeners that belong to an object add themselves with it as their owner.
    Event<bool> pauseChanged;

    // The device the game runs on, as the platform read it; all defaults until it does (tests,
    // and the graphics figures of headless runs, which have no GL context).
    const DeviceInfo& GetDeviceInfo() const { return m_DeviceInfo; }
    void SetDeviceInfo(DeviceInfo info) { m_DeviceInfo = std::move(info); }

    // Where an installed game's read-only files are (its share/cascade folder, with assets/ and
    // fonts/ in it); empty when it runs from its build tree. The app sets it at start-up.
    const std::filesystem::path& GetInstallFolder() const { return m_InstallFolder; }
    void SetInstallFolder(std::filesystem::path folder) { m_InstallFolder = std::move(folder); }

    // The quality level, 0 (lowest) to c_MaxQualityLevel; values outside are clamped. The
    // engine itself draws the same at every level, so a change applies at once, expensive or
    // not: what a level changes is up to the game (its device tiers).
    static constexpr int c_MaxQualityLevel = 3;
    int GetQualityLevel() const { return m_QualityLevel; }
    void SetQualityLevel(int level);

    // Seconds of inactivity before the display may sleep; -1 (c_NeverSleep) keeps it awake.
    static constexpr int c_NeverSleep = -1;
    static constexpr int c_SystemSetting = -2;
    int GetSleepTimeout() const { return m_SleepTimeout; }
    void SetSleepTimeout(int seconds) { m_SleepTimeout = seconds; }

private:
    void AnnounceQuit();

    Time m_Time;
    Input m_Input;
    Screen m_Screen;
    Scheduler m_Scheduler{m_Time};
    std::unique_ptr<Tweener> m_Tweens;
    std::unique_ptr<SettingsStore> m_Store;
    std::unique_ptr<Physics2D> m_Physics2D;
    std::unique_ptr<Physics3D> m_Physics3D;
    std::unique_ptr<AudioOutput> m_Audio;
    // Last: its objects go first when the engine does, while everything they use still exists.
    SceneManager m_Scenes{m_Scheduler};
    // The parts the rooms below reach; withdrawn first when the engine goes, as the engine
    // itself is.
    Running<Time>::Installation m_RunningTime{m_Time};
    Running<SceneManager>::Installation m_RunningScenes{m_Scenes};
    Running<Tweener>::Installation m_RunningTweens{*m_Tweens};
    Running<Physics2D>::Installation m_RunningPhysics2D{*m_Physics2D};
    Running<Physics3D>::Installation m_RunningPhysics3D{*m_Physics3D};
    Running<AudioOutput>::Installation m_RunningAudio{*m_Audio};

    std::function<void(float)> m_FixedStep;
    std::function<void()> m_Draw;
    std::function<void()> m_InputRouting;
    double m_FixedAccumulator = 0.0;
    bool m_QuitRequested = false;
    int m_ExitStatus = 0;
    bool m_QuitAnnounced = false;
    bool m_Paused = false;
    bool m_ResumePending = false;
    int m_SleepTimeout = c_SystemSetting;
    DeviceInfo m_DeviceInfo;
    std::filesystem::path m_InstallFolder;
    int m_QualityLevel = 0;
};

} // namespace engine
