#include "game/core/DebugFunction.h"

#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"
#include "game/core/StarManager.h"

void DebugFunction::ClearData() {
    // Stars held for the level's end are written first, so that the wipe takes them too.
    if (StarManager* stars = StarManager::Instance()) {
        stars->Save();
    }
    engine::Engine::Get().GetStore().DeleteAll();
}

void DebugFunction::OnUpdate() {
    engine::Engine& engine = engine::Engine::Get();
    if (engine.GetInput().GetKeyDown(engine::Key::L)) {
        engine.GetScenes().LoadScene(SceneNames::c_Launcher);
    }
}
