// The breakable wall, the blades, the pegs and a shrinker band drawn by the real OpenGL ES 2
// backend offscreen on each of the four shipped themes, kept as pictures for a person to look
// at (hazards_theme0.png to hazards_theme3.png), with pixels checked: a wall sagging under its
// balls with its goal on a badge at the lowest point, a wall mid-burst, a bare wall, a row of
// three blades, a shrinker band, a coin and a peg zone over the level's column; the breakable
// wall, the blades, the walls and the column each another colour; a ball reads over the wall
// and a blade.
#include "ColorMeasure.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/balls/Ball.h"
#include "game/balls/BallTemplate.h"
#include "game/balls/BallsWorld.h"
#include "game/balls/BucketLook.h"
#include "game/balls/CapsuleRenderer.h"
#include "game/balls/LevelTemplates.h"
#include "game/core/Progression.h"
#include "game/level/ThemeFile.h"
#include "game/level/ThemeManager.h"
#include "game/level/TuningFiles.h"
#include "game/obstacles/BreakableWall.h"
#include "game/obstacles/BreakableWallPart.h"
#include "game/obstacles/ObstacleTemplates.h"
#include "game/obstacles/SpinningBlades.h"
#include "support/OffscreenPicture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr int c_Width = 540;
constexpr int c_Height = 960;
constexpr float c_LevelWidth = 15.0f;
// Apart by this much (CIE 1976), two colours read as two.
constexpr float c_OtherColour = 25.0f;

bool Looks(const engine::Pixels& pixels, engine::Vec3 screen, engine::Color expected) {
    return test::Looks(pixels, {screen.x, screen.y}, expected, 8.0f);
}

std::vector<ThemeData> ShippedThemes() {
    return ThemeFile::Load(TuningFiles::Path(TuningFiles::c_Themes));
}

// A ball only to be seen, held at `at`.
void HeldBall(engine::Vec3 at) {
    engine::GameObject& object = BallTemplate::Make().Instantiate();
    object.GetTransform().SetPosition(at);
    Ball& ball = *object.GetComponent<Ball>();
    ball.m_Collider->SetEnabled(false);
    ball.m_Rigidbody->SetType(engine::Rigidbody2D::Type::Kinematic);
}

// Pixels within `radius` of a screen point that look `expected`.
int Count(const engine::Pixels& pixels, engine::Vec3 centre, int radius, engine::Color expected) {
    int count = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            count +=
                Looks(pixels,
                      centre + engine::Vec3{static_cast<float>(dx), static_cast<float>(dy), 0.0f},
                      expected)
                    ? 1
                    : 0;
        }
    }
    return count;
}

class HazardsPicture : public ::testing::TestWithParam<std::size_t> {};

TEST_P(HazardsPicture, WallsBladesAndPegsOverEachTheme) {
    const std::size_t themeIndex = GetParam();
    const ThemeData theme = ShippedThemes()[themeIndex];
    const engine::Color c_Decor = theme.m_ColorDecorLevel;
    const test::ScratchFolder scratch;
    QualityConfig tier = TestTier();
    tier.IsBallShrinkerActive = true;
    BallsWorld world(tier, [themeIndex, &theme](engine::Scene& scene) {
        engine::GameObject& eye = scene.CreateObject("Camera");
        eye.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        auto& camera = eye.AddComponent<engine::Camera>();
        camera.SetProjection(engine::Projection::Orthographic);
        camera.SetOrthographicSize(c_LevelWidth / 2.0f * c_Height / c_Width);
        camera.SetBackgroundColor(theme.m_ColorBackground);
        auto& themes = scene.CreateObject("ThemeManager").AddComponent<ThemeManager>();
        themes.m_ThemeList = ShippedThemes();
        themes.m_MatDecor1 = std::make_shared<engine::Material>();
        themes.m_MatDecor2 = std::make_shared<engine::Material>();
        // Levels 4 to 7 play themes 0 to 3.
        Progression::Level(static_cast<int>(themeIndex + themes.m_ThemeList.size()));
        themes.Init();
        // The level's column, as the builder lays it behind the steps.
        engine::GameObject& fond = LevelTemplates::Fond(themes.m_MatDecor1).Instantiate();
        fond.GetTransform().SetPosition({0.0f, -40.0f, 0.75f});
        fond.GetTransform().SetLocalScale({c_LevelWidth, 80.0f, 1.0f});
    });
    test::OffscreenPicture gl(world.GetEngine());
    ASSERT_TRUE(gl.IsReady()) << "no offscreen OpenGL ES 2 context";
    const engine::Color c_Background = engine::Color::Lerp(theme.m_ColorBackground, c_Decor, 0.25f);

    ObstacleData data;
    data.BreakableWallCurve = engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, -1.0f}, {1.0f, 0.0f}});
    auto wall = [&](engine::Vec3 at, int goal, float width) -> BreakableWall& {
        engine::GameObject& object = ObstacleTemplates::BreakableWall(data).Instantiate();
        object.GetTransform().SetPosition(at);
        BreakableWall& made = *object.GetComponent<BreakableWall>();
        made.Init(goal, width, 1.0f);
        return made;
    };
    BreakableWall& charged = wall({0.0f, 7.0f, 0.0f}, 20, 6.0f);
    BreakableWall& bursting = wall({0.0f, 1.0f, 0.0f}, 15, 6.0f);
    BreakableWall& bare = wall({0.0f, 4.0f, 0.0f}, 10, 6.0f);
    // The top wall's compartment walls, as the wall pattern puts them.
    for (const float x : {-3.15f, 3.15f}) {
        engine::GameObject& post = engine::GameObject::Create("PatternWall");
        post.GetTransform().SetPosition({x, 8.35f, 0.0f});
        post.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.3f, 3.0f});
        auto& look = post.AddComponent<engine::ShapeRenderer>();
        look.SetBox({0.3f, 3.0f});
        look.SetColor(c_Decor);
        look.SetSortingOrder(-10);
    }
    ObstacleTemplates::Ballshrinker().Instantiate().GetTransform().SetPosition({0.0f, -6.8f, 0.0f});
    ObstacleTemplates::Coin().Instantiate().GetTransform().SetPosition({5.2f, 8.0f, 0.0f});

    // The builder's row of blades across a 15-wide level, 0.3 thick.
    const float span = c_LevelWidth - 1.2f;
    const float blade = span / 3.0f - 0.2f;
    std::vector<SpinningBlades*> blades;
    for (const float x : {-(span - blade) / 2.0f, 0.0f, (span - blade) / 2.0f}) {
        engine::GameObject& object = ObstacleTemplates::SpinningBlades(data).Instantiate();
        object.GetTransform().SetPosition({x, -4.0f, 0.0f});
        blades.push_back(object.GetComponent<SpinningBlades>());
        blades.back()->Init(blade, 0.3f);
    }
    // A peg zone of six columns: six pegs in the outer rows, five in the middle one.
    const float column = c_LevelWidth / 6.0f;
    std::vector<engine::Vec3> pegs;
    for (int row = 0; row < 3; ++row) {
        const int count = row == 1 ? 5 : 6;
        const float first = -c_LevelWidth / 2.0f + column - (row == 1 ? 0.0f : column / 2.0f);
        for (int k = 0; k < count; ++k) {
            pegs.push_back({first + static_cast<float>(k) * column,
                            -9.0f - 1.5f * static_cast<float>(row), 0.0f});
        }
    }
    for (const engine::Vec3& at : pegs) {
        engine::GameObject& peg = ObstacleTemplates::PatchinkoPole().Instantiate();
        peg.GetTransform().SetPosition(at);
        peg.GetTransform().SetLocalScale({0.3f, 0.3f, 0.6f});
    }
    world.Step();

    // Ten balls land on the top wall (half its goal); the other is bent further, then bursts.
    world.GetEngine().GetPhysics2D().SetGravity({0.0f, -20.0f});
    bursting.UpdateCharge(0.8f);
    for (int i = 0; i < 10; ++i) {
        world.SpawnOne({-2.25f + 0.5f * static_cast<float>(i), 11.0f + 0.3f * (i % 3), 0.0f});
    }
    world.StepSeconds(1.5);
    EXPECT_EQ(charged.m_NbrBallsOnIt, 10);
    EXPECT_NEAR(charged.m_Charge, 0.5f, 1e-4f);
    bursting.Explose();
    world.StepSeconds(0.3);
    // A ball over the bare wall, one over the middle blade, each seen along what it crosses.
    const engine::Transform& leftPart = bare.m_WallPartList[0].Get()->GetTransform();
    const engine::Vec3 overWall = leftPart.GetPosition() + leftPart.GetRight() * 0.4f;
    const engine::Vec3 bladeHub = blades[1]->GetTransform().GetPosition();
    HeldBall(overWall);
    HeldBall(bladeHub - blades[1]->m_N1->GetTransform().GetRight() * 1.5f);
    world.Step();

    const engine::Pixels pixels = gl.Read();
    const std::string file = "hazards_theme" + std::to_string(themeIndex) + ".png";
    EXPECT_TRUE(engine::SavePng(pixels, (scratch.Artifacts() / file).string()));

    const engine::Camera& camera = *engine::Camera::GetMain();
    auto screen = [&](engine::Vec3 at) { return camera.WorldToScreenPoint(at); };
    // The breakable wall, the blades, the walls and the column, as drawn: each its own colour.
    const engine::Vec3 bladeAlong = blades[1]->m_N1->GetTransform().GetRight();
    const struct {
        const char* name;
        engine::Color seen;
    } looks[] = {
        {"the breakable wall", measure::At(pixels, screen({2.85f, 3.97f, 0.0f}))},
        {"a blade", measure::At(pixels, screen(bladeHub + bladeAlong * 1.5f))},
        {"a wall", measure::At(pixels, screen({3.15f, 9.5f, 0.0f}))},
        {"the column", measure::At(pixels, screen({-6.5f, 2.5f, 0.0f}))},
    };
    for (std::size_t i = 0; i < std::size(looks); ++i) {
        for (std::size_t j = i + 1; j < std::size(looks); ++j) {
            EXPECT_GE(measure::DeltaE(looks[i].seen, looks[j].seen), c_OtherColour)
                << looks[i].name << " and " << looks[j].name << " on theme " << themeIndex;
        }
    }
    EXPECT_EQ(measure::BallReads(measure::SeeBall(pixels, camera, overWall, leftPart.GetRight())),
              "")
        << "over the breakable wall on theme " << themeIndex;
    EXPECT_EQ(measure::BallReads(measure::SeeBall(pixels, camera, bladeHub - bladeAlong * 1.5f,
                                                  bladeAlong * -1.0f)),
              "")
        << "over a blade on theme " << themeIndex;
    EXPECT_TRUE(Looks(pixels, {4.0f, 4.0f, 0.0f}, c_Background));
    // The wall's square ends, in its own colour (never the walls'), and nothing below its
    // joints: the caps are as thick as the wall.
    const engine::Color wallColor = charged.m_WallPartList[0]
                                        ->GetGameObject()
                                        .GetComponentInChildren<engine::ShapeRenderer>()
                                        ->GetDrawColor();
    EXPECT_FALSE(Looks(pixels, screen({-2.85f, 6.97f, 0.0f}), c_Decor));
    EXPECT_TRUE(Looks(pixels, screen({-2.85f, 6.97f, 0.0f}), wallColor));
    EXPECT_TRUE(Looks(pixels, screen({2.85f, 6.97f, 0.0f}), wallColor));
    const engine::Vec3 joint = charged.m_WallPartList[1]->GetTransform().GetPosition();
    EXPECT_TRUE(Looks(pixels, screen(joint + engine::Vec3{0.0f, -0.35f, 0.0f}), c_Background));
    // The goal's badge hangs at the lowest point, in the wall's colour, the number bold on it
    // in the ink that reads there.
    const engine::Vec3 goal = charged.m_TextGoal->GetTransform().GetPosition();
    EXPECT_NEAR(goal.y, 7.0f - 0.6f, 1e-3f);
    EXPECT_TRUE(Looks(pixels, screen(goal + engine::Vec3{0.0f, 0.58f, 0.0f}), wallColor));
    EXPECT_FALSE(Looks(pixels, screen(goal + engine::Vec3{0.56f, -0.56f, 0.0f}), wallColor))
        << "a round badge";
    const engine::Color ink = charged.m_TextGoal->GetColor();
    EXPECT_GE(ObstacleLook::Contrast(ink, wallColor), 4.5f);
    EXPECT_GT(Count(pixels, screen(goal), 14, ink), 60) << "the digits show";
    // The burst wall's goal is gone.
    const engine::Vec3 gone = bursting.m_TextGoal->GetTransform().GetPosition();
    EXPECT_LT(Count(pixels, screen(gone + engine::Vec3{0.0f, 0.58f, 0.0f}), 3, wallColor), 3);
    // Each blade's hub, a darker shade of its bar around a gold pin, on its bar in the blades'
    // own colour; each peg's face.
    for (const SpinningBlades* set : blades) {
        const engine::Vec3 hub = set->GetTransform().GetPosition();
        const engine::Vec3 along = set->m_N1->GetTransform().GetRight();
        const engine::Vec3 across{-along.y, along.x, 0.0f};
        const engine::Color bar = set->m_N1->GetComponent<CapsuleRenderer>()->GetDrawColor();
        const engine::Color hubColor = BucketLook::Darker(bar, 0.45f);
        EXPECT_TRUE(Looks(pixels, screen(hub + across * 0.22f), hubColor)) << hub.x;
        EXPECT_TRUE(Looks(pixels, screen(hub + along * 0.22f), hubColor)) << "over the bar";
        EXPECT_TRUE(Looks(pixels, screen(hub), engine::Color::Hex(0xFFD23F))) << hub.x;
        EXPECT_FALSE(Looks(pixels, screen(hub + along * 1.5f), c_Decor)) << hub.x;
        EXPECT_TRUE(Looks(pixels, screen(hub + along * 1.5f), bar)) << hub.x;
        EXPECT_TRUE(Looks(pixels, screen(hub - along * (blade / 2.0f - 0.08f)), bar)) << hub.x;
        EXPECT_TRUE(Looks(pixels, screen(hub + along * 1.5f + across * 0.3f), c_Background))
            << hub.x;
    }
    // The shrinker's faint band, darker under its chevrons.
    const engine::Color band = engine::Color::Lerp(c_Background, c_Decor, 0.15f);
    EXPECT_TRUE(Looks(pixels, screen({0.45f, -6.8f, 0.0f}), band));
    EXPECT_TRUE(
        Looks(pixels, screen({0.0f, -6.75f, 0.0f}), engine::Color::Lerp(band, c_Decor, 0.45f)));
    // The coin, golden.
    const std::uint8_t* coin = pixels.At(static_cast<int>(screen({5.2f, 8.0f, 0.0f}).x),
                                         static_cast<int>(screen({5.2f, 8.0f, 0.0f}).y));
    EXPECT_GT(coin[0], 200);
    EXPECT_LT(coin[2], 120);
    for (const engine::Vec3& at : pegs) {
        EXPECT_TRUE(Looks(pixels, screen(at), c_Decor)) << at.x << ", " << at.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, HazardsPicture, ::testing::Values(0u, 1u, 2u, 3u));

} // namespace
