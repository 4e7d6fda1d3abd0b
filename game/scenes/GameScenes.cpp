#include "game/scenes/GameScenes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "game/core/DebugFunction.h"
#include "game/core/GameManager.h"
#include "game/core/GeneralManager.h"
#include "game/core/Launcher.h"
#include "game/core/MoneyManager.h"
#include "game/core/StarManager.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/SoundManager.h"
#include "game/scenes/SceneNames.h"

namespace GameScenes {

void Register(engine::SceneManager& scenes) {
    scenes.Register(SceneNames::c_Launcher, BuildLauncher);
    scenes.Register(SceneNames::c_Game, BuildGame);
}

void BuildLauncher(engine::Scene& scene) {
    scene.CreateObject("Launcher").AddComponent<Launcher>();
}

void BuildGame(engine::Scene& scene) {
    engine::GameObject& managers = scene.CreateObject("Managers");
    scene.CreateObject("GeneralManager", &managers.GetTransform()).AddComponent<GeneralManager>();
    scene.CreateObject("GameManager", &managers.GetTransform()).AddComponent<GameManager>();
    scene.CreateObject("MoneyManager", &managers.GetTransform()).AddComponent<MoneyManager>();
    scene.CreateObject("StarManager", &managers.GetTransform()).AddComponent<StarManager>();
    scene.CreateObject("DebugFunction", &managers.GetTransform()).AddComponent<DebugFunction>();
    engine::GameObject& sound = scene.CreateObject("SoundManager", &managers.GetTransform());
    sound.AddComponent<engine::AudioSource>();
    sound.AddComponent<SoundManager>();
    scene.CreateObject("HapticManager", &managers.GetTransform()).AddComponent<HapticManager>();
}

} // namespace GameScenes
