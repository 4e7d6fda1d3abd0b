#pragma once

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace rendertest {

inline std::string Text(engine::Vec3 v) {
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return text.str();
}

inline ::testing::AssertionResult Near(engine::Vec3 actual, engine::Vec3 expected,
                                       float tolerance = 1e-4f) {
    const engine::Vec3 d = actual - expected;
    if (std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance && std::abs(d.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Text(actual) << " is not " << Text(expected);
}

inline ::testing::AssertionResult SameColor(engine::Color actual, engine::Color expected,
                                            float tolerance = 1e-4f) {
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance &&
        std::abs(actual.a - expected.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
           << ") is not (" << expected.r << ", " << expected.g << ", " << expected.b << ", "
           << expected.a << ")";
}

// Every vertex of the list in draw order, batches one after the other.
inline std::vector<engine::DrawVertex> AllVertices(const engine::DrawList& list) {
    std::vector<engine::DrawVertex> vertices;
    for (const engine::DrawBatch& batch : list.GetBatches()) {
        vertices.insert(vertices.end(), batch.vertices.begin(), batch.vertices.end());
    }
    return vertices;
}

// A headless engine with a render system that builds its list without a backend, and a
// camera: orthographic, 10 units in front of the plane z = 0, centred on the origin, on a
// 200 × 100 pixel screen (so 1 world unit is 10 pixels when the half height is 5).
struct RenderWorld : ::testing::Test {
    test::TestWorld world;
    engine::RenderSystem render{world.GetEngine()};
    engine::Camera* camera = nullptr;

    RenderWorld() {
        world.GetEngine().GetScreen().SetSize(200, 100);
        render.SetBuildWithoutBackend(true);
    }

    // Loads a scene made of the camera and whatever `build` adds.
    void Load(const std::function<void(engine::Scene&)>& build) {
        world.LoadScene("render", [this, build](engine::Scene& scene) {
            engine::GameObject& eye = scene.CreateObject("camera");
            eye.GetTransform().SetPosition({0, 0, -10});
            camera = &eye.AddComponent<engine::Camera>();
            camera->SetProjection(engine::Projection::Orthographic);
            camera->SetOrthographicSize(5.0f);
            build(scene);
        });
    }

    const engine::DrawList& Frame() {
        world.Step();
        return render.GetDrawList();
    }
};

} // namespace rendertest
