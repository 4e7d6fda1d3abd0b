// The obstacles drawn by the real OpenGL ES 2 backend offscreen, on a light and a dark theme,
// kept as pictures for a person to look at (gates.png, gates_dark.png), with a few pixels
// checked: a gate's panel shows its tint over the background, its number is bright, and both
// ends of a teleporter pair look alike.
#include "GatesWorld.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/TextRenderer.h"
#include "game/balls/BallTemplate.h"
#include "game/level/LevelTemplates.h"
#include "game/level/ObstacleFile.h"
#include "game/level/Oscillate.h"
#include "game/level/PatternWall.h"
#include "game/level/ThemeManager.h"
#include "game/level/TuningFiles.h"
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

engine::Color At(const engine::Pixels& pixels, engine::Vec3 screen) {
    const std::uint8_t* p = pixels.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
}

bool Near(engine::Color a, engine::Color b, float tolerance = 8.0f / 255.0f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

engine::Color Over(engine::Color top, float alpha, engine::Color below) {
    return engine::Color::Lerp(below, top, alpha);
}

struct Theme {
    const char* file;
    engine::Color background;
    engine::Color decor;
};

// A slice of a level: pattern walls between the compartments of four lines, the gates, a
// bumper in the middle of its dip, a teleporter pair and balls falling among them.
class Picture {
public:
    explicit Picture(const Theme& theme)
        : m_World(TestTier(200), [theme](engine::Scene& scene) {
            engine::GameObject& eye = scene.CreateObject("Camera");
            eye.GetTransform().SetPosition({0.0f, 0.0f, -24.0f});
            eye.AddComponent<engine::Camera>().SetBackgroundColor(theme.background);
            auto& themes = scene.CreateObject("Theme").AddComponent<ThemeManager>();
            themes.m_MatDecor1 = std::make_shared<engine::Material>(theme.decor);
            themes.m_MatDecor2 =
                std::make_shared<engine::Material>(ThemeManager::DarkerDecor(theme.decor));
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
        gate.Init(width, c_LineHeight, &m_World.m_Level);
        return gate;
    }

    void Ball(engine::Vec3 at) {
        engine::GameObject& ball = BallTemplate::Make().Instantiate();
        ball.GetTransform().SetPosition(at);
        // Only to be seen: it must not set off what it overlaps.
        ball.GetComponent<::Ball>()->m_Collider->SetEnabled(false);
    }

private:
    GatesWorld m_World;
};

class GatesPicture : public ::testing::TestWithParam<Theme> {};

TEST_P(GatesPicture, ShowsTheObstaclesReadablyOverTheTheme) {
    const Theme theme = GetParam();
    Picture picture(theme);
    GatesWorld& world = picture.World();
    test::OffscreenPicture gl(world.GetEngine());
    ASSERT_TRUE(gl.IsReady()) << "no offscreen OpenGL ES 2 context";

    const float h = c_LevelWidth / 2.0f;
    for (float y : {10.0f, 5.0f, 0.0f, -5.0f, -10.0f}) {
        picture.Walls(y, {-h, h});
    }
    // Three multipliers, then two subtractors, an oscillating gate, a bumper beside a
    // teleporter, and its partner beside a multiplier.
    picture.Walls(10.0f, {-2.5f, 2.5f});
    auto& x2 = picture.Place<Multiplicator>({-5.0f, 10.0f, 0.0f}, 5.0f, 0.0f);
    auto& x3 = picture.Place<Multiplicator>({0.0f, 10.0f, 0.0f}, 5.0f, 0.4f);
    picture.Place<Multiplicator>({5.0f, 10.0f, 0.0f}, 5.0f, 1.0f);
    picture.Walls(5.0f, {0.0f});
    auto& minus5 = picture.Place<Substractor>({-3.75f, 5.0f, 0.0f}, 7.5f, 0.0f);
    picture.Place<Substractor>({3.75f, 5.0f, 0.0f}, 7.5f, 0.5f);
    picture.Place<Multiplicator>({1.5f, 0.0f, 0.0f}, 4.0f, 0.7f).m_Oscillate->Init(3.5f, 2.0f);
    picture.Walls(-5.0f, {0.0f});
    Bumper& bumper = world.PlaceBumper({-3.75f, -5.0f, 0.0f}, {7.5f, c_LineHeight}, {2, 3}, {0, 0});
    picture.Walls(-10.0f, {-1.0f});
    auto [portal, partner] = world.PlaceTeleporters({3.75f, -5.0f, 0.0f}, {7.5f, c_LineHeight},
                                                    {-4.25f, -10.0f, 0.0f}, {6.5f, c_LineHeight});
    picture.Place<Multiplicator>({3.25f, -10.0f, 0.0f}, 8.5f, 0.2f);
    for (engine::Vec3 at : {engine::Vec3{-4.2f, 12.6f, 0},
                            {-5.6f, 11.3f, 0},
                            {0.6f, 10.2f, 0},
                            {-0.9f, 7.7f, 0},
                            {0.1f, 8.4f, 0},
                            {-1.4f, 9.1f, 0},
                            {-4.5f, 6.1f, 0},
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
    EXPECT_TRUE(engine::SavePng(pixels, (scratch.Artifacts() / theme.file).string()));

    const engine::Camera& camera = *engine::Camera::GetMain();
    auto screen = [&](engine::Vec3 point) { return camera.WorldToScreenPoint(point); };
    EXPECT_TRUE(Near(At(pixels, {4, 4, 0}), theme.background));
    // A panel below its sheen, between its number and its rims: its tint over the background.
    const engine::Color panel = Over(x2.m_spriteBackground->GetDrawColor(),
                                     x2.m_spriteBackground->GetDrawColor().a, theme.background);
    EXPECT_TRUE(Near(At(pixels, screen({-7.0f, 9.6f, 0.0f})), panel));
    EXPECT_TRUE(Near(At(pixels, screen({-2.0f, 4.6f, 0.0f})),
                     Over(minus5.m_spriteBackground->GetDrawColor(),
                          minus5.m_spriteBackground->GetDrawColor().a, theme.background)));
    // The number: white strokes across its middle.
    int white = 0;
    const engine::Vec3 left = screen({-6.0f, 10.0f, 0.0f});
    const engine::Vec3 right = screen({-4.0f, 10.0f, 0.0f});
    for (int x = static_cast<int>(left.x); x < static_cast<int>(right.x); ++x) {
        white += Near(At(pixels, {static_cast<float>(x), left.y, 0.0f}), {1, 1, 1, 1}, 0.05f);
    }
    EXPECT_GT(white, 6) << "the X2's number";
    // The pair: the same hole at the centre of each end.
    const engine::Color hole = At(pixels, screen(portal->GetTransform().GetPosition()));
    EXPECT_TRUE(Near(hole, At(pixels, screen(partner->GetTransform().GetPosition()))));
    EXPECT_TRUE(Near(hole, portal->m_spriteBackground->GetDrawColor()));
    // The bumper's cushion is down in its dip.
    EXPECT_LT(bumper.m_N1->GetTransform().GetPosition().y, -5.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Themes, GatesPicture,
    ::testing::Values(
        Theme{"gates.png", engine::Color::Hex(0xDDF3EA), {0.20f, 0.62f, 0.55f, 1.0f}},
        Theme{"gates_dark.png", engine::Color::Hex(0x2E2A4F), {0.56f, 0.46f, 0.86f, 1.0f}}),
    [](const ::testing::TestParamInfo<Theme>& param) {
        return param.index == 0 ? "Light" : "Dark";
    });

} // namespace
