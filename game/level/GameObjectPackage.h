#pragma once

#include "engine/core/Template.h"

#include <vector>

// A weighted list of obstacle templates, one per step of the level data: package-based
// placement asks it for the content of each compartment.
struct GameObjectPackage {
    // One entry: a template and its weight.
    struct SPackage {
        // The obstacle this entry stands for. Without a name it means "no obstacle", a
        // legitimate outcome. Loaded without a TemplateRegistry, a named entry carries only its
        // name until LevelDataFile::ResolveTemplates gives it its recipe.
        engine::Template Obj;
        // Weight on an absolute scale from 0 to 1; weights are not normalised.
        float Proba = 0.0f;
    };

    // In the order the designer listed them.
    std::vector<SPackage> Packages;

    // One float draw r in [0, 1], then the first entry whose running sum of weights reaches r
    // (r <= sum: at equality the earlier entry wins). Null when the entry has no template or
    // when the weights run out first (weights summing to less than 1 leave the rest as "no
    // obstacle"; the excess of weights summing to more than 1 is unreachable). The pointer
    // lives as long as this package is left unchanged.
    const engine::Template* GetRandomObject() const;
};
