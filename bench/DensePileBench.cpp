// How a bare Box2D step grows with the balls of a dense pile: the figure the quality tiers'
// ball budgets (NbBallMax in assets/quality.json) are set from.
//
// The container is a step's bottom as the level builder makes it from the shipped tuning: the
// side walls a level's width apart, the two chutes sloping down from them to the next bucket's
// rim, and that bucket (4 wide, 3 deep) below, closed, so that the balls back up over it as they
// do in a jam. The balls are the game's (radius 0.5 times a tier's BallRadius, the colliders'
// density and friction, the engine's solver iterations), poured as the tier spawns them
// (NbBallPerCron every CronFrequency) from a step's height above the pile, then left 4 s to
// settle. A pile of circles never sleeps: at rest it costs what it cost while moving. Each
// figure is the median of rounds that visit every pile in turn, so that all see the same
// machine conditions, with the fastest round beside it (the least disturbed by other work on a
// shared machine). It prints
//   dense pile balls=N radius=R step_ms=T        a sweep with the high tier's balls;
//   dense pile tier=NAME balls=N ... fits=yes|no each tier's full pool, and that step on the
//                                                tier's phone against the phone's budget (see
//                                                c_PhoneBudgetMs).
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/balls/Ball.h"
#include "game/builder/GameTuning.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr float c_Step = 1.0f / 60.0f;

// The level builder's bucket and pieces (game/builder/LevelManager.h, LevelTemplates.h).
constexpr float c_BucketWidth = 4.0f;
constexpr float c_BucketDepth = 3.0f;
constexpr float c_ChuteGap = 0.1f;  // from the bucket's side to the chute's foot
constexpr float c_Thickness = 0.3f; // walls, chutes and the bucket's sides
constexpr float c_WallHeight = 150.0f;

// The phone's budget for the physics step of a full pile: a third of a 60 Hz frame, the rest
// left to the game, the UI and drawing. A phone core is 3 to 5 times slower than this machine,
// and each tier is meant for a rank of device: the low tier for the slow end, the high tier for
// the fast end.
constexpr double c_PhoneBudgetMs = 1000.0 / 60.0 / 3.0;
constexpr double c_SlowdownLow = 5.0;
constexpr double c_SlowdownMid = 4.0;
constexpr double c_SlowdownHigh = 3.0;

struct Balls {
    float radius;
    int perTick;
    int stepsPerTick;
};

Balls BallsOf(const QualityConfig& tier) {
    return {Ball::c_RadiusCollider * tier.BallRadius, tier.NbBallPerCron,
            std::max(1, static_cast<int>(std::lround(tier.CronFrequency / c_Step)))};
}

void AddBox(b2World& world, b2Vec2 from, b2Vec2 to) {
    b2BodyDef def;
    def.position = 0.5f * (from + to);
    const b2Vec2 along = to - from;
    def.angle = std::atan2(along.y, along.x);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.5f * along.Length(), 0.5f * c_Thickness);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.friction = engine::Collider2D::c_Friction;
    body->CreateFixture(&fixture);
}

void Step(b2World& world) {
    world.Step(c_Step, engine::Physics2D::c_VelocityIterations,
               engine::Physics2D::c_PositionIterations);
}

// The bucket's rim is at y = 0.
std::unique_ptr<b2World> BuildContainer(const LevelData& level) {
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    const float half = 0.5f * level.Width;
    const float foot = 0.5f * c_BucketWidth + c_ChuteGap;
    AddBox(*world, {-half, 0.0f}, {-half, c_WallHeight});
    AddBox(*world, {half, 0.0f}, {half, c_WallHeight});
    AddBox(*world, {-half, level.HeightBottomGap}, {-foot, 0.0f});
    AddBox(*world, {foot, 0.0f}, {half, level.HeightBottomGap});
    const float bucketHalf = 0.5f * c_BucketWidth;
    AddBox(*world, {-bucketHalf, -c_BucketDepth}, {-bucketHalf, 0.0f});
    AddBox(*world, {bucketHalf, -c_BucketDepth}, {bucketHalf, 0.0f});
    AddBox(*world, {-bucketHalf - 0.5f * c_Thickness, -c_BucketDepth},
           {bucketHalf + 0.5f * c_Thickness, -c_BucketDepth});
    return world;
}

// `count` balls poured in and settled.
std::unique_ptr<b2World> PourPile(const LevelData& level, int count, Balls balls) {
    std::unique_ptr<b2World> world = BuildContainer(level);
    b2CircleShape circle;
    circle.m_radius = balls.radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = engine::Collider2D::c_Density;
    fixture.friction = engine::Collider2D::c_Friction;
    const float stepHeight = level.HeightByStep + level.HeightTopGap + level.HeightBottomGap;
    const float spacing = 2.2f * balls.radius;
    int poured = 0;
    for (int step = 0; poured < count; ++step) {
        if (step % balls.stepsPerTick == 0) {
            // A step's height above where the pile's top will be: the balls land at about the
            // speed of a fall from the bucket above.
            const float top =
                static_cast<float>(poured) * 4.0f * balls.radius * balls.radius / level.Width;
            const float y = std::max(stepHeight, top + 10.0f);
            for (int i = 0; i < balls.perTick && poured < count; ++i, ++poured) {
                b2BodyDef def;
                def.type = b2_dynamicBody;
                def.position.Set((static_cast<float>(i) - 0.5f * (balls.perTick - 1)) * spacing, y);
                world->CreateBody(&def)->CreateFixture(&fixture);
            }
        }
        Step(*world);
    }
    // The last balls take some 3 s to fall from a step's height.
    for (int i = 0; i < 240; ++i) {
        Step(*world);
    }
    return world;
}

struct Pile {
    std::string tier; // empty for the sweep
    double slowdown = 1.0;
    int balls = 0;
    float radius = 0.0f;
    std::unique_ptr<b2World> world;
    std::vector<double> stepMs;
};

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

} // namespace

int main() {
    engine::Log::SetEcho(false);
    GameTuning::Load();
    const GameTuning& tuning = GameTuning::Get();
    const QualityTiers& tiers = tuning.m_QualityTiers;

    std::vector<Pile> piles;
    const Balls high = BallsOf(tiers.m_Quality_High);
    for (const int balls : {150, 300, 450, 600, 750, 900, 1200}) {
        piles.push_back(
            {"", 1.0, balls, high.radius, PourPile(tuning.m_LevelData, balls, high), {}});
    }
    const struct {
        const char* name;
        const QualityConfig& config;
        double slowdown;
    } named[] = {{"low", tiers.m_Quality_Low, c_SlowdownLow},
                 {"mid", tiers.m_Quality_Mid, c_SlowdownMid},
                 {"high", tiers.m_Quality_High, c_SlowdownHigh}};
    for (const auto& tier : named) {
        const Balls balls = BallsOf(tier.config);
        piles.push_back({tier.name,
                         tier.slowdown,
                         tier.config.NbBallMax,
                         balls.radius,
                         PourPile(tuning.m_LevelData, tier.config.NbBallMax, balls),
                         {}});
    }

    constexpr int c_Rounds = 15;
    constexpr int c_PerRound = 8;
    for (int round = 0; round < c_Rounds; ++round) {
        for (Pile& pile : piles) {
            const auto start = Clock::now();
            for (int i = 0; i < c_PerRound; ++i) {
                Step(*pile.world);
            }
            pile.stepMs.push_back(Milliseconds(Clock::now() - start) / c_PerRound);
        }
    }
    for (Pile& pile : piles) {
        std::sort(pile.stepMs.begin(), pile.stepMs.end());
        const double ms = pile.stepMs[pile.stepMs.size() / 2];
        const double best = pile.stepMs.front();
        if (pile.tier.empty()) {
            std::printf("dense pile balls=%d radius=%.3f step_ms=%.3f best_ms=%.3f\n", pile.balls,
                        pile.radius, ms, best);
        } else {
            const double phoneMs = pile.slowdown * ms;
            std::printf("dense pile tier=%s balls=%d radius=%.3f step_ms=%.3f best_ms=%.3f "
                        "phone_ms=%.1f (%.0fx slower) phone_budget_ms=%.1f fits=%s\n",
                        pile.tier.c_str(), pile.balls, pile.radius, ms, best, phoneMs,
                        pile.slowdown, c_PhoneBudgetMs, phoneMs <= c_PhoneBudgetMs ? "yes" : "no");
        }
    }
    return 0;
}
