/*
 * Picks a weighted template with a single random draw, where no obstacle is also a valid result.
 */
#include "game/level/GameObjectPackage.h"

#include "engine/core/Random.h"

#include <cassert>

const engine::Template* GameObjectPackage::GetRandomObject() const {
    const float r = engine::Random::Range(0.0f, 1.0f);
    float sum = 0.0f;
    for (const SPackage& entry : Packages) {
        // With weights 0.25 and 0.5, a draw of 0.25 takes the first entry, 0.6 the second, and 0.9
        // falls through to null.
        sum += entry.Proba;
        if (r <= sum) {
            if (entry.Obj.GetName().empty()) {
                return nullptr;
            }
            assert(entry.Obj && "package template never resolved: load the level data with a "
                                "TemplateRegistry or call LevelDataFile::ResolveTemplates");
            return &entry.Obj;
        }
    }
    return nullptr;
}
