#include "game/scenes/GameScenes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/balls/Ball.h"
#include "game/balls/BallBucket.h"
#include "game/balls/BallBucketTemplate.h"
#include "game/balls/BallManager.h"
#include "game/balls/FinalBallBucketTemplate.h"
#include "game/balls/LevelTemplates.h"
#include "game/balls/PoolStateManager.h"
#include "game/builder/GameTuning.h"
#include "game/builder/LevelManager.h"
#include "game/control/CatchUp.h"
#include "game/control/GameManager.h"
#include "game/control/GeneralManager.h"
#include "game/control/PlayerController.h"
#include "game/core/BannerManager.h"
#include "game/core/DebugFunction.h"
#include "game/core/GameAnalyticsInit.h"
#include "game/core/Launcher.h"
#include "game/core/MoneyManager.h"
#include "game/core/Progression.h"
#include "game/core/SceneNames.h"
#include "game/core/StarManager.h"
#include "game/feedback/AnimCamera.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/PlayFraming.h"
#include "game/feedback/PoolManager.h"
#include "game/feedback/ShakeCam.h"
#include "game/feedback/SoundManager.h"
#include "game/level/QualityController.h"
#include "game/level/ThemeManager.h"
#include "game/obstacles/ObstacleTemplates.h"
#include "game/ui/GameUI.h"

#include <cassert>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

// The camera looks at the level with a 60 degree vertical view; PlayFraming sets how far
// back it stands and where, so that the part of a step in play fits the screen left free by
// the HUD, whatever the window's shape.
constexpr float c_CameraFieldOfView = 60.0f;
// Reach above a pouring bucket's rim: its cup, tipped, and its counter.
constexpr float c_BucketReach = 2.2f;
// Room below the receiving bucket's cup.
constexpr float c_CupMargin = 0.6f;

// What must show of a step, relative to the camera rig (AnimCamera keeps it 5 below the
// step's middle): from the top of the controlled bucket, poured 12 below its step's top, down
// to the bottom of the receiving bucket at the step's foot, between the side walls.
PlayFraming::Area StepArea(const LevelData& data, float bucketDepth) {
    const float height = data.HeightByStep + data.HeightTopGap + data.HeightBottomGap;
    const float rig = -0.5f * height - 5.0f;
    const float side = 0.5f * data.Width + 0.5f * LevelTemplates::c_WallThickness + 0.15f;
    return {.left = -side,
            .right = side,
            .bottom = -height - bucketDepth - c_CupMargin - rig,
            .top = -BallBucket::c_MoveDownDistance + c_BucketReach - rig};
}

// The widget named `name` below an object named `under`, or null.
engine::RectTransform* FindWidget(engine::Scene& scene, const std::string& name,
                                  const std::string& under) {
    for (const auto& object : scene.GetObjects()) {
        if (object->GetName() != name) {
            continue;
        }
        for (const engine::Transform* t = object->GetTransform().GetParent(); t;
             t = t->GetParent()) {
            if (t->GetGameObject().GetName() == under) {
                return object->GetComponent<engine::RectTransform>();
            }
        }
    }
    return nullptr;
}

// The height the camera keeps in view in landscape, where a whole step does not fit: the top
// of the step while the player holds the bucket (aiming), else the lowest ball falling: where
// the stream lands, down to the receiving bucket.
std::optional<float> FollowedHeight() {
    const PlayerController* player = PlayerController::Instance();
    if (player && player->m_IsPressedDown) {
        return std::nullopt;
    }
    const BallManager* balls = BallManager::Instance();
    return balls ? balls->LowestLooseBallY() : std::nullopt;
}

PlayFraming& BuildCamera(engine::Scene& scene, PlayerController& player,
                         const LevelManager& level) {
    engine::GameObject& rig = scene.CreateObject("CameraRig");
    rig.AddComponent<AnimCamera>();
    engine::GameObject& shakeNode = scene.CreateObject("Shake", &rig.GetTransform());
    rig.AddComponent<ShakeCam>().N_Shake = shakeNode;
    engine::GameObject& eye = scene.CreateObject("MainCamera", &shakeNode.GetTransform());
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetFieldOfView(c_CameraFieldOfView);
    player.m_CameraPointToWorld = camera;
    auto& framing = eye.AddComponent<PlayFraming>();
    framing.m_Area = StepArea(level.m_levelData, level.m_HauteurBucket);
    framing.m_Follow = FollowedHeight;
    engine::GameObject& band = scene.CreateObject("HudBand", &eye.GetTransform());
    auto& shape = band.AddComponent<engine::ShapeRenderer>();
    shape.SetSortingOrder(PlayFraming::c_BandSortingOrder);
    framing.m_Band = shape;
    return framing;
}

// The widgets over the top of the level, and the banner at the bottom, are kept clear.
void FrameAroundTheUI(engine::Scene& scene, PlayFraming& framing, BannerManager& banner) {
    for (const auto& [name, under] : {std::pair<const char*, const char*>{"TopBar", "InGameView"},
                                      {"LevelLabel", "LevelView"}}) {
        engine::RectTransform* cover = FindWidget(scene, name, under);
        assert(cover && "the HUD's top bar and the World pill frame the level: keep their names");
        if (cover) {
            framing.m_Covers.emplace_back(cover);
        }
    }
    banner.OnBannerShow.Add(framing, [&framing](float height) { framing.m_BottomCover = height; });
    // Framed before anything wakes: the level builder measures the screen on the level's plane.
    framing.Snap();
}

LevelManager& BuildLevelManager(engine::Scene& scene, engine::Transform& managers,
                                const GameTuning& tuning, const ThemeManager& theme) {
    auto& level = scene.CreateObject("LevelManager", &managers).AddComponent<LevelManager>();
    // The band of the saved level: the level played in this load.
    level.m_levelData = tuning.m_LevelData.ForLevel(Progression::Level());
    level.m_Wall = LevelTemplates::Wall(theme.m_MatDecor1);
    level.m_Glisiere = LevelTemplates::Glissiere(theme.m_MatDecor1);
    level.m_ClickMask = LevelTemplates::ClickMask();
    level.m_Fond = LevelTemplates::Fond(theme.m_MatDecor2);
    level.m_LevelStepObject = LevelTemplates::LevelStepObject();
    level.m_BucketObject = BallBucketTemplate::Make();
    level.m_FinalBucketObject = FinalBallBucketTemplate::Make();
    level.EquipObstacles(tuning.m_ObstacleData);
    return level;
}

} // namespace

namespace GameScenes {

void Register(engine::SceneManager& scenes) {
    scenes.Register(SceneNames::c_Launcher, BuildLauncher);
    scenes.Register(SceneNames::c_Game, BuildGame);
}

void BuildLauncher(engine::Scene& scene) {
    scene.CreateObject("Launcher").AddComponent<Launcher>();
}

void BuildGame(engine::Scene& scene) {
    const GameTuning& tuning = GameTuning::Get();
    engine::GameObject& managers = scene.CreateObject("Managers");
    engine::Transform& parent = managers.GetTransform();
    scene.CreateObject("GeneralManager", &parent).AddComponent<GeneralManager>();
    scene.CreateObject("GameManager", &parent).AddComponent<GameManager>().m_VitesseOscilatte =
        tuning.m_ObstacleData.VitesseOscilatte;
    scene.CreateObject("MoneyManager", &parent).AddComponent<MoneyManager>();
    scene.CreateObject("StarManager", &parent).AddComponent<StarManager>();
    scene.CreateObject("DebugFunction", &parent).AddComponent<DebugFunction>();
    engine::GameObject& sound = scene.CreateObject("SoundManager", &parent);
    sound.AddComponent<engine::AudioSource>();
    sound.AddComponent<SoundManager>();
    scene.CreateObject("HapticManager", &parent).AddComponent<HapticManager>();
    auto& banner = scene.CreateObject("BannerManager", &parent).AddComponent<BannerManager>();
    scene.CreateObject("GameAnalyticsInit", &parent).AddComponent<GameAnalyticsInit>();

    auto& quality =
        scene.CreateObject("QualityController", &parent).AddComponent<QualityController>();
    quality.SetTiers(tuning.m_QualityTiers);
    auto& theme = scene.CreateObject("ThemeManager", &parent).AddComponent<ThemeManager>();
    theme.m_ThemeList = tuning.m_ThemeList;
    theme.m_MatDecor1 = std::make_shared<engine::Material>();
    theme.m_MatDecor2 = std::make_shared<engine::Material>();
    theme.m_MatSolFinalBucket = std::make_shared<engine::Material>();

    const LevelManager& level = BuildLevelManager(scene, parent, tuning, theme);

    // The pool parks its balls under this object; the spawning service finds it there.
    engine::GameObject& balls = scene.CreateObject("BallManager", &parent);
    balls.AddComponent<Orrery::Experimental::PoolStateManager>();
    auto& spout = balls.AddComponent<BallManager>();
    spout.m_SpoutSpeed = level.m_levelData.SpoutSpeed;
    spout.m_SpoutSpread = level.m_levelData.SpoutSpread;
    // The bursts of catches and hits are lent from here and come back when played
    // (FxBurst::Spawn); it sits at the origin, so that they are placed in world terms.
    scene.CreateObject("PoolManager", &parent).AddComponent<Orrery::Pattern::PoolManager>();

    auto& player = scene.CreateObject("PlayerController", &parent).AddComponent<PlayerController>();
    player.m_ClickMask = 1u << LevelTemplates::c_ClickMaskLayer;
    scene.CreateObject("CatchUp", &parent).AddComponent<CatchUp>();
    PlayFraming& framing = BuildCamera(scene, player, level);

    GameUI::Build(scene);
    FrameAroundTheUI(scene, framing, banner);
}

} // namespace GameScenes
