#include "game/scenes/GameScenes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/balls/Ball.h"
#include "game/balls/BallBucketTemplate.h"
#include "game/balls/BallManager.h"
#include "game/balls/FinalBallBucketTemplate.h"
#include "game/balls/CatchUp.h"
#include "game/balls/PlayerController.h"
#include "game/balls/PoolStateManager.h"
#include "game/core/BannerManager.h"
#include "game/core/DebugFunction.h"
#include "game/core/GameAnalyticsInit.h"
#include "game/core/GameManager.h"
#include "game/core/GeneralManager.h"
#include "game/core/Launcher.h"
#include "game/core/MoneyManager.h"
#include "game/core/Progression.h"
#include "game/core/StarManager.h"
#include "game/feedback/AnimCamera.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/PoolManager.h"
#include "game/feedback/ShakeCam.h"
#include "game/feedback/SoundManager.h"
#include "game/level/GameTuning.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelTemplates.h"
#include "game/level/QualityController.h"
#include "game/level/ThemeManager.h"
#include "game/obstacles/ObstacleTemplates.h"
#include "game/scenes/SceneNames.h"
#include "game/ui/GameUI.h"

#include <memory>

namespace {

// The level is 15 wide: at 60 degrees of vertical view, a camera 36 units back shows about
// 23.4 units across a 540 x 960 portrait screen, so the side walls keep a margin of about 4
// units each side, and 41.6 units up and down: a whole step, from the controlled bucket's
// counter just under the HUD's top bar (which covers the top 6 units) down to the receiving
// bucket's cup, whole, above the bottom edge. Raised 1.4 units above the rig's view height
// (5 below the step's middle), both fit with half a unit to spare.
constexpr float c_CameraFieldOfView = 60.0f;
constexpr float c_CameraDistance = 36.0f;
constexpr float c_CameraRaise = 1.4f;

void BuildCamera(engine::Scene& scene, PlayerController& player) {
    engine::GameObject& rig = scene.CreateObject("CameraRig");
    rig.AddComponent<AnimCamera>();
    engine::GameObject& shakeNode = scene.CreateObject("Shake", &rig.GetTransform());
    rig.AddComponent<ShakeCam>().N_Shake = shakeNode;
    engine::GameObject& eye = scene.CreateObject("MainCamera", &shakeNode.GetTransform());
    eye.GetTransform().SetLocalPosition({0.0f, c_CameraRaise, -c_CameraDistance});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetFieldOfView(c_CameraFieldOfView);
    player.m_CameraPointToWorld = camera;
}

void BuildLevelManager(engine::Scene& scene, engine::Transform& managers, const GameTuning& tuning,
                       const ThemeManager& theme) {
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
    ObstacleTemplates::Equip(level, tuning.m_ObstacleData);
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
    scene.CreateObject("BannerManager", &parent).AddComponent<BannerManager>();
    scene.CreateObject("GameAnalyticsInit", &parent).AddComponent<GameAnalyticsInit>();

    auto& quality =
        scene.CreateObject("QualityController", &parent).AddComponent<QualityController>();
    quality.SetTiers(tuning.m_QualityTiers);
    auto& theme = scene.CreateObject("ThemeManager", &parent).AddComponent<ThemeManager>();
    theme.m_ThemeList = tuning.m_ThemeList;
    theme.m_MatDecor1 = std::make_shared<engine::Material>();
    theme.m_MatDecor2 = std::make_shared<engine::Material>();
    theme.m_MatSolFinalBucket = std::make_shared<engine::Material>();

    BuildLevelManager(scene, parent, tuning, theme);

    // The pool parks its balls under this object; the spawning service finds it there.
    engine::GameObject& balls = scene.CreateObject("BallManager", &parent);
    balls.AddComponent<Orrery::Experimental::PoolStateManager>();
    balls.AddComponent<BallManager>();
    // The bursts of catches and hits are lent from here and come back when played
    // (FxBurst::Spawn); it sits at the origin, so that they are placed in world terms.
    scene.CreateObject("PoolManager", &parent).AddComponent<Orrery::Pattern::PoolManager>();

    auto& player = scene.CreateObject("PlayerController", &parent).AddComponent<PlayerController>();
    player.m_ClickMask = 1u << LevelTemplates::c_ClickMaskLayer;
    scene.CreateObject("CatchUp", &parent).AddComponent<CatchUp>();
    BuildCamera(scene, player);

    GameUI::Build(scene);
}

} // namespace GameScenes
