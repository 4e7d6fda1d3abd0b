/*
 * Wipes the settings store on request and, polled each frame, loads the launcher scene when L goes
 * down.
 */
#include "game/core/DebugFunction.h"

#include "engine/core/Engine.h"
#include "game/scenes/SceneNames.h"

void DebugFunction::ClearData() {
    engine::Engine::Get().GetStore().DeleteAll();
}

void DebugFunction::OnUpdate() {
    engine::Engine& engine = engine::Engine::Get();
    if (engine.GetInput().GetKeyDown(engine::Key::L)) {
        engine.GetScenes().LoadScene(SceneNames::c_Launcher);
    }
}
