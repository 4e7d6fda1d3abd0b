// What the engine's physics costs over bare Box2D: the demo's 600 balls, piled in its bucket,
// stepped through Engine::Frame (body and transform syncs, trigger delivery, no drawing and no
// game behaviours) and, in the same run, the same bodies in a plain b2World with the same step
// parameters. Prints the mean time per step of each and the line
//   physics overhead ratio=R balls=600
// with R = engine / raw (the goal is R <= 1.15), and how many heap allocations the engine
// made while measured (Box2D's own pools are not counted; the goal is 0).
#include "RawWorld.h"
#include "demos/PhysicsDemo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"

#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

// Counts every C++ heap allocation of the program while `counting` is set.
bool counting = false;
long allocations = 0;

// Out of line, so that the compiler does not pair the replaced operator new with free.
[[gnu::noinline]] void Release(void* memory) {
    std::free(memory);
}

} // namespace

void* operator new(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    Release(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    Release(memory);
}

namespace {

constexpr int c_Balls = 600;
constexpr float c_Step = 1.0f / 60.0f;
// 10 s to pour and settle, then rounds of engine and raw steps in turn, so that both see the
// same machine conditions.
constexpr int c_SettleSteps = 600;
constexpr int c_Rounds = 20;
constexpr int c_StepsPerRound = 60;

using Clock = std::chrono::steady_clock;

void StepRaw(b2World& world) {
    bench::StepRaw(world, c_Step);
}

// Both piles should still be moving, or the comparison says little.
int AwakeBalls(engine::Scene& scene) {
    int awake = 0;
    for (const auto& object : scene.GetObjects()) {
        const auto* body = object->GetComponent<engine::Rigidbody2D>();
        awake += body && !body->IsSleeping() ? 1 : 0;
    }
    return awake;
}

int AwakeBalls(const b2World& world) {
    int awake = 0;
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        awake += body->GetType() == b2_dynamicBody && body->IsAwake() ? 1 : 0;
    }
    return awake;
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

} // namespace

int main() {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    engine.GetTime().SetFixedDeltaTime(c_Step);
    engine.GetScenes().Register(
        "demo", [](engine::Scene& scene) { demos::BuildPhysicsDemo(scene, c_Balls); });
    engine.GetScenes().LoadSceneNow("demo");

    // The first step puts the colliders into the world; the raw copy starts from there.
    engine.Frame(c_Step);
    std::unique_ptr<b2World> raw = bench::BuildRawWorld(engine.GetPhysics2D());
    for (int i = 1; i < c_SettleSteps; ++i) {
        engine.Frame(c_Step);
        StepRaw(*raw);
    }

    Clock::duration engineTime{};
    Clock::duration rawTime{};
    for (int round = 0; round < c_Rounds; ++round) {
        const Clock::time_point engineStart = Clock::now();
        counting = true;
        for (int i = 0; i < c_StepsPerRound; ++i) {
            engine.Frame(c_Step);
        }
        counting = false;
        const Clock::time_point rawStart = Clock::now();
        for (int i = 0; i < c_StepsPerRound; ++i) {
            StepRaw(*raw);
        }
        const Clock::time_point end = Clock::now();
        engineTime += rawStart - engineStart;
        rawTime += end - rawStart;
    }

    constexpr double c_Steps = static_cast<double>(c_Rounds * c_StepsPerRound);
    const double engineMs = Milliseconds(engineTime) / c_Steps;
    const double rawMs = Milliseconds(rawTime) / c_Steps;
    std::printf("engine step: %.4f ms (Engine::Frame, %d balls)\n", engineMs, c_Balls);
    std::printf("raw Box2D step: %.4f ms\n", rawMs);
    std::printf("engine heap allocations while measured: %ld\n", allocations);
    std::printf("awake balls: engine %d, raw %d\n", AwakeBalls(engine.GetScenes().GetActiveScene()),
                AwakeBalls(*raw));
    std::printf("physics overhead ratio=%.3f balls=%d\n", engineMs / rawMs, c_Balls);
    return 0;
}
