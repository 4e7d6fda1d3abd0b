/*
 * Marks its object as kept before asking for the game scene, so that load leaves it alive.
 */
#include "game/core/Launcher.h"

#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"

void Launcher::OnWake() {
    engine::Engine& engine = engine::Engine::Get();
    engine.GetScenes().KeepAcrossLoads(GetGameObject());
    engine.SetSleepTimeout(engine::Engine::c_NeverSleep);
    engine.GetScenes().LoadScene(SceneNames::c_Game);
}
