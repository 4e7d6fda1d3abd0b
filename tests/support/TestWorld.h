#pragma once

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"

#include <functional>
#include <string>

namespace test {

// A headless engine for one test: in-memory store, silent log (entries still kept and
// readable), a seeded generator, and frames stepped on a virtual clock.
class TestWorld {
public:
    static constexpr double c_FrameSeconds = 1.0 / 60.0;

    TestWorld() {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::Random::Seed(1234);
    }
    ~TestWorld() { engine::Random::ClearScript(); }

    engine::Engine& GetEngine() { return m_Engine; }
    engine::Time& GetTime() { return m_Engine.GetTime(); }
    engine::SceneManager& GetScenes() { return m_Engine.GetScenes(); }
    engine::Scene& GetScene() { return m_Engine.GetScenes().GetActiveScene(); }

    // Registers `recipe` under `name` and loads it at once.
    void LoadScene(const std::string& name, engine::SceneManager::Recipe recipe) {
        m_Engine.GetScenes().Register(name, std::move(recipe));
        m_Engine.GetScenes().LoadSceneNow(name);
    }

    void Step(int frames = 1, double frameSeconds = c_FrameSeconds) {
        for (int i = 0; i < frames; ++i) {
            m_Engine.Frame(frameSeconds);
        }
    }

    // Steps whole frames until at least `seconds` of real time have passed.
    void StepSeconds(double seconds, double frameSeconds = c_FrameSeconds) {
        const double end = m_Engine.GetTime().GetUnscaledTimeExact() + seconds - 1e-9;
        while (m_Engine.GetTime().GetUnscaledTimeExact() < end) {
            m_Engine.Frame(frameSeconds);
        }
    }

    // Steps frames until `done` holds or `maxFrames` have run; answers whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 100000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            m_Engine.Frame(c_FrameSeconds);
        }
        return done();
    }

private:
    engine::Engine m_Engine;
};

} // namespace test
