// The obstacles drawn by the real OpenGL ES 2 backend offscreen on each of the four shipped
// themes, kept as pictures for a person to look at (gates_theme0.png to gates_theme3.png), and
// measured in drawn pixels: every gate's fill against the column behind it (>= 3:1), its number
// against its fill (>= 4.5:1), from both ends and the middle of each kind's colours; no gate in
// the theme's own hue; a ball reads over every gate and the bumper (its outline against what it
// crosses, its body apart from it); both ends of a teleporter pair alike.
#include "ColorMeasure.h"
#include "GatesWorld.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/TextRenderer.h"
#include "game/balls/BallTemplate.h"
#include "game/balls/LevelTemplates.h"
#include "game/core/Progression.h"
#include "game/level/ObstacleFile.h"
#include "game/level/PatternWall.h"
#include "game/level/ThemeFile.h"
#include "game/level/ThemeManager.h"
#include "game/level/TuningFiles.h"
#include "game/obstacles/ObstacleLook.h"
#include "game/obstacles/Oscillate.h"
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
constexpr float c_LineHeight = 1.6f;

using measure::At;
using measure::HueDistance;

bool Near(engine::Color a, engine::Color b, float tolerance = 8.0f / 255.0f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::vector<ThemeData> ShippedThemes() {
    return ThemeFile::Load(TuningFiles::Path(TuningFiles::c_Themes));
}

// A slice of a level: pattern walls between the compartments of four lines, the gates, a
// bumper in the middle of its dip, a teleporter pair and balls falling among them.
class Picture {
public:
    explicit Picture(std::size_t theme)
        : m_World(TestTier(200), [theme](engine::Scene& scene) {
            const std::vector<ThemeData> list = ShippedThemes();
            engine::GameObject& eye = scene.CreateObject("Camera");
            eye.GetTransform().SetPosition({0.0f, 0.0f, -24.0f});
            eye.AddComponent<engine::Camera>().SetBackgroundColor(list[theme].m_ColorBackground);
            auto& themes = scene.CreateObject("Theme").AddComponent<ThemeManager>();
            themes.m_ThemeList = list;
            themes.m_MatDecor1 = std::make_shared<engine::Material>();
            themes.m_MatDecor2 = std::make_shared<engine::Material>();
            // Levels 4 to 7 play themes 0 to 3.
            Progression::Level(static_cast<int>(theme + list.size()));
            themes.Init();
            // The level's column, as the builder lays it behind the steps.
            engine::GameObject& fond = LevelTemplates::Fond(themes.m_MatDecor1).Instantiate();
            fond.GetTransform().SetPosition({0.0f, -40.0f, 0.75f});
            fond.GetTransform().SetLocalScale({c_LevelWidth, 80.0f, 1.0f});
        }) {
        m_World.m_Obstacles = ObstacleFile::Load(TuningFiles::Path(TuningFiles::c_Obstacles));
        m_World.m_Level.MultiplicatorList = {2, 3, 4, 5};
        m_World.m_Level.SubstractorList = {5, 10, 15, 20};
        LevelManager::Instance()->m_LargeurPatternWall = 0.3f;
    }

    GatesWorld& World() { return m_World; }

    void Walls(float y, std::initializer_list<float> xs) {
        for (float x : xs) {
            engine::GameObject& wall = LevelTemplates::PatternWall().Instantiate();
            wall.GetComponent<PatternWall>()->Init({x, y - c_LineHeight, 0.0f},
                                                   {x, y + c_LineHeight, 0.0f}, 0.3f);
        }
    }

    // A gate whose number and tint come from the draw `t`.
    template <class Gate>
    Gate& Place(engine::Vec3 at, float width, float t) {
        engine::Random::Script({t});
        const engine::Template recipe = std::is_same_v<Gate, Multiplicator>
                                            ? ObstacleTemplates::Multiplicator(m_World.m_Obstacles)
                                            : ObstacleTemplates::Substractor(m_World.m_Obstacles);
        engine::GameObject& object = recipe.Instantiate();
        object.GetTransform().SetPosition(at);
        Gate& gate = *object.GetComponent<Gate>();
        // As the level builder places it: between walls of the builder's thickness.
        gate.m_LargeurPatternWall = LevelManager::Instance()->m_LargeurPatternWall;
        gate.Init(width, c_LineHeight, &m_World.m_Level);
        return gate;
    }

    // A ball falling from `at`, or held there (`held`).
    engine::GameObject& Ball(engine::Vec3 at, bool held = false) {
        engine::GameObject& ball = BallTemplate::Make().Instantiate();
        ball.GetTransform().SetPosition(at);
        // Only to be seen: it must not set off what it overlaps.
        ::Ball& made = *ball.GetComponent<::Ball>();
        made.m_Collider->SetEnabled(false);
        if (held) {
            made.m_Rigidbody->SetType(engine::Rigidbody2D::Type::Kinematic);
        }
        return ball;
    }

private:
    GatesWorld m_World;
};

// The number's core: the pixel of its box that differs most from the fill.
engine::Color NumberColor(const engine::Pixels& pixels, const engine::Camera& camera,
                          const Operator& gate, engine::Color fill) {
    engine::TextRenderer& text = *gate.m_operatorText;
    const engine::Vec3 centre = text.GetTransform().GetPosition();
    const engine::Vec3 scale = text.GetTransform().GetLossyScale();
    const engine::Vec2 size = text.GetSize();
    const engine::Vec3 a = camera.WorldToScreenPoint(
        centre - engine::Vec3{size.x * scale.x / 2.0f, size.y * scale.y / 2.0f, 0.0f});
    const engine::Vec3 b = camera.WorldToScreenPoint(
        centre + engine::Vec3{size.x * scale.x / 2.0f, size.y * scale.y / 2.0f, 0.0f});
    engine::Color best = fill;
    for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y));
         ++y) {
        for (int x = static_cast<int>(std::min(a.x, b.x)); x < static_cast<int>(std::max(a.x, b.x));
             ++x) {
            const engine::Color seen =
                At(pixels, {static_cast<float>(x), static_cast<float>(y), 0.0f});
            if (ObstacleLook::Contrast(seen, fill) > ObstacleLook::Contrast(best, fill)) {
                best = seen;
            }
        }
    }
    return best;
}

class GatesPicture : public ::testing::TestWithParam<std::size_t> {};

TEST_P(GatesPicture, ShowsTheObstaclesReadablyOverTheTheme) {
    const std::size_t themeIndex = GetParam();
    Picture picture(themeIndex);
    const ThemeData theme = ShippedThemes()[themeIndex];
    GatesWorld& world = picture.World();
    test::OffscreenPicture gl(world.GetEngine());
    ASSERT_TRUE(gl.IsReady()) << "no offscreen OpenGL ES 2 context";

    const float h = c_LevelWidth / 2.0f;
    for (float y : {10.0f, 5.0f, 0.0f, -5.0f, -10.0f}) {
        picture.Walls(y, {-h, h});
    }
    // Balls to hold over the gates and the bumper, made before them as the game's pool is made
    // before the level: they still draw over the fills.
    std::vector<engine::GameObject*> heldBalls;
    for (int i = 0; i < 7; ++i) {
        heldBalls.push_back(&picture.Ball({0.0f, 30.0f, 0.0f}, true));
    }
    // Three multipliers, then two subtractors, an oscillating gate, a bumper beside a
    // teleporter, and its partner beside a multiplier.
    picture.Walls(10.0f, {-2.5f, 2.5f});
    std::vector<const Operator*> gates;
    gates.push_back(&picture.Place<Multiplicator>({-5.0f, 10.0f, 0.0f}, 5.0f, 0.0f));
    auto& x3 = picture.Place<Multiplicator>({0.0f, 10.0f, 0.0f}, 5.0f, 0.5f);
    gates.push_back(&x3);
    gates.push_back(&picture.Place<Multiplicator>({5.0f, 10.0f, 0.0f}, 5.0f, 1.0f));
    picture.Walls(5.0f, {0.0f});
    gates.push_back(&picture.Place<Substractor>({-3.75f, 5.0f, 0.0f}, 7.5f, 0.0f));
    gates.push_back(&picture.Place<Substractor>({3.75f, 5.0f, 0.0f}, 7.5f, 1.0f));
    picture.Place<Multiplicator>({1.5f, 0.0f, 0.0f}, 4.0f, 0.7f).m_Oscillate->Init(3.5f, 2.0f);
    picture.Walls(-5.0f, {0.0f});
    Bumper& bumper = world.PlaceBumper({-3.75f, -5.0f, 0.0f}, {7.5f, c_LineHeight}, {2, 3}, {0, 0});
    picture.Walls(-10.0f, {-1.0f});
    auto [portal, partner] = world.PlaceTeleporters({3.75f, -5.0f, 0.0f}, {7.5f, c_LineHeight},
                                                    {-4.25f, -10.0f, 0.0f}, {6.5f, c_LineHeight});
    gates.push_back(&picture.Place<Multiplicator>({3.25f, -10.0f, 0.0f}, 8.5f, 0.2f));
    // A ball over each gate's fill, clear of its number, and one over the bumper.
    std::vector<engine::Vec3> held;
    for (const Operator* gate : gates) {
        held.push_back(gate->GetTransform().GetPosition() +
                       engine::Vec3{-gate->Size().x / 2.0f + 0.95f, 0.05f, 0.0f});
    }
    held.push_back({-3.75f + 2.2f, -5.0f, 0.0f});
    ASSERT_EQ(held.size(), heldBalls.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
        heldBalls[i]->GetTransform().SetPosition(held[i]);
    }
    for (engine::Vec3 at : {engine::Vec3{-4.2f, 12.6f, 0},
                            {-5.6f, 11.3f, 0},
                            {1.7f, 10.6f, 0},
                            {-0.9f, 7.7f, 0},
                            {0.1f, 8.4f, 0},
                            {-1.9f, 7.1f, 0},
                            {-5.6f, 6.3f, 0},
                            {4.8f, 2.4f, 0},
                            {2.2f, 0.3f, 0},
                            {-3.2f, -3.1f, 0},
                            {-4.4f, -1.6f, 0},
                            {5.9f, -3.6f, 0},
                            {-5.0f, -12.4f, 0},
                            {2.6f, -11.9f, 0},
                            {4.0f, -12.8f, 0}}) {
        picture.Ball(at);
    }

    world.StepSeconds(1.0);
    bumper.AnimHitted();
    x3.AnimateText();
    world.StepSeconds(0.025);

    const engine::Pixels pixels = gl.Read();
    const test::ScratchFolder scratch;
    const std::string file = "gates_theme" + std::to_string(themeIndex) + ".png";
    EXPECT_TRUE(engine::SavePng(pixels, (scratch.Artifacts() / file).string()));

    const engine::Camera& camera = *engine::Camera::GetMain();
    auto screen = [&](engine::Vec3 point) { return camera.WorldToScreenPoint(point); };
    for (const Operator* gate : gates) {
        const engine::Vec3 at = gate->GetTransform().GetPosition();
        const engine::Vec2 size = gate->Size();
        const std::string what =
            gate->m_operatorText->GetText() + " on theme " + std::to_string(themeIndex);
        // Inside the fill, clear of the number and the wall; the column just above the gate.
        const engine::Color fill =
            At(pixels, screen(at + engine::Vec3{-size.x / 2.0f + 0.45f, -size.y / 2.0f + 0.2f, 0}));
        const engine::Color column =
            At(pixels, screen(at + engine::Vec3{0, size.y / 2.0f + 0.4f, 0}));
        EXPECT_TRUE(Near(fill, gate->m_spriteBackground->GetColor())) << what << ": a solid fill";
        EXPECT_GE(ObstacleLook::Contrast(fill, column), 3.0f) << what << ": fill on the column";
        EXPECT_GE(ObstacleLook::Contrast(NumberColor(pixels, camera, *gate, fill), fill), 4.5f)
            << what << ": number on its fill";
        EXPECT_GE(HueDistance(fill, theme.m_ColorDecorLevel), 30.0f) << what << ": the theme's hue";
        // The fill stops short of the wall at its compartment's edge: two gates side by side
        // read as two.
        const float edge = at.x - size.x / 2.0f;
        const float low = at.y - size.y / 2.0f + 0.2f;
        EXPECT_FALSE(Near(At(pixels, screen({edge + 0.2f, low, 0.0f})), fill)) << what;
        EXPECT_TRUE(Near(At(pixels, screen({edge + 0.34f, low, 0.0f})), fill)) << what;
    }
    // A ball reads over every gate and the bumper: its outline stands out from what it
    // crosses, its body does not melt into it.
    for (const engine::Vec3& at : held) {
        const measure::BallSeen ball = measure::SeeBall(pixels, camera, at);
        EXPECT_EQ(measure::BallReads(ball), "")
            << "a ball at " << at.x << ", " << at.y << " on theme " << themeIndex;
    }
    // Every shade a gate may take, not only the ones drawn, keeps to the theme, and a ball
    // (its body and the theme's outline) reads over it.
    ASSERT_TRUE(theme.m_ColorBallRim) << "theme " << themeIndex << " names the balls' outline";
    const engine::Color ballColor =
        BallTemplate::Make().Instantiate().GetComponent<::Ball>()->m_ColorFever.at(0);
    for (const engine::Gradient* colors :
         {&theme.m_ColorMultiplicator, &theme.m_ColorSubstractor}) {
        ASSERT_FALSE(colors->GetKeys().empty()) << "theme " << themeIndex << " names its gates";
        for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
            const engine::Color shade = colors->Evaluate(t);
            EXPECT_GE(HueDistance(shade, theme.m_ColorDecorLevel), 30.0f) << t;
            EXPECT_GE(ObstacleLook::Contrast(ObstacleLook::InkOn(shade), shade), 4.5f) << t;
            EXPECT_EQ(measure::BallReads({ballColor, *theme.m_ColorBallRim, shade}), "") << t;
        }
    }
    // The pair: the same hole at the centre of each end.
    const engine::Color hole = At(pixels, screen(portal->GetTransform().GetPosition()));
    EXPECT_TRUE(Near(hole, At(pixels, screen(partner->GetTransform().GetPosition()))));
    // The bumper's cushion is down in its dip, on a base a shade darker than it; the
    // teleporter's rim in the theme's teleporter colour.
    EXPECT_LT(bumper.m_N1->GetTransform().GetPosition().y, -5.1f);
    const engine::Color pad = bumper.m_color.Evaluate(0.5f);
    EXPECT_TRUE(Near(At(pixels, screen({-5.5f, -5.45f, 0.0f})),
                     {0.75f * pad.r, 0.75f * pad.g, 0.75f * pad.b, 1.0f}));
    int rim = 0;
    const engine::Vec3 end = portal->GetTransform().GetPosition();
    for (float x = -3.5f; x <= 3.5f; x += 0.05f) {
        for (float y = -0.7f; y <= 0.7f; y += 0.05f) {
            rim +=
                Near(At(pixels, screen(end + engine::Vec3{x, y, 0.0f})), *theme.m_ColorTeleporter)
                    ? 1
                    : 0;
        }
    }
    EXPECT_GT(rim, 40) << "the teleporter's rim";
}

INSTANTIATE_TEST_SUITE_P(Themes, GatesPicture, ::testing::Values(0u, 1u, 2u, 3u));

} // namespace
