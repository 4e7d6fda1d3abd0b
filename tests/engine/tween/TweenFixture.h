#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test {

// A component with a colour and a fill amount, as images and bars have.
class Swatch : public engine::Behaviour {
public:
    engine::Color GetColor() const { return m_Color; }
    void SetColor(engine::Color color) { m_Color = color; }
    float GetFillAmount() const { return m_Fill; }
    void SetFillAmount(float amount) { m_Fill = amount; }

private:
    engine::Color m_Color;
    float m_Fill = 0.0f;
};

// Runs test code in a behaviour's update or late update.
class Hook : public engine::Behaviour {
public:
    std::function<void()> update;
    std::function<void()> lateUpdate;

protected:
    void OnUpdate() override {
        if (update) {
            update();
        }
    }
    void OnLateUpdate() override {
        if (lateUpdate) {
            lateUpdate();
        }
    }
};

// A headless engine with an empty scene, stepped in frames of a quarter second (exact in
// binary, so progress lands on round values) unless a test says otherwise; the engine counts
// such long frames whole.
class TweenTest : public ::testing::Test {
protected:
    static constexpr double c_Quarter = 0.25;

    TweenTest() {
        world.GetTime().SetMaxFixedStepsPerFrame(15);
        world.LoadScene("tweens", [](engine::Scene&) {});
    }

    engine::GameObject& Spawn(const std::string& name = "Ball", engine::Vec3 at = {}) {
        engine::GameObject& object = world.GetScene().CreateObject(name);
        object.GetTransform().SetLocalPosition(at);
        return object;
    }
    void Step(int frames = 1) { world.Step(frames, c_Quarter); }
    // The local x of `object` after each of `frames` frames.
    std::vector<float> TraceX(const engine::GameObject& object, int frames) {
        std::vector<float> xs;
        for (int i = 0; i < frames; ++i) {
            Step();
            xs.push_back(object.GetTransform().GetLocalPosition().x);
        }
        return xs;
    }
    std::size_t Count() { return world.GetEngine().GetTweens().GetCount(); }

    TestWorld world;
};

} // namespace test
