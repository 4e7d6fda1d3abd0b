/*
 * Ties demo names to scene builders; Names and Register each spell the names out, so a new demo is
 * added to both.
 */
#include "app/Demos.h"

#include "demos/PhysicsDemo.h"
#include "engine/core/SceneManager.h"

namespace Demos {

std::vector<std::string> Names() {
    return {"physics"};
}

std::string Register(engine::SceneManager& scenes, const std::string& name) {
    if (name == "physics") {
        scenes.Register("demo_physics",
                        [](engine::Scene& scene) { demos::BuildPhysicsDemo(scene); });
        return "demo_physics";
    }
    return "";
}

} // namespace Demos
