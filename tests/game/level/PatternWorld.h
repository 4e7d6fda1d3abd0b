#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/balls/LevelTemplates.h"
#include "game/builder/LevelManager.h"
#include "game/control/GameManager.h"
#include "game/control/GeneralManager.h"
#include "game/level/LevelData.h"
#include "game/level/LevelStep.h"
#include "game/level/ObstacleData.h"
#include "game/level/PatternWall.h"
#include "game/level/QualityController.h"
#include "game/obstacles/ObstacleTemplates.h"
#include "game/obstacles/Oscillate.h"
#include "game/support/GameWorld.h"

#include <functional>
#include <vector>

// A level builder with the game's obstacle templates and one empty step, for the wall-pattern
// and placement operations alone: level data with every ratio 0, one line of one column, and
// a level 15 wide, unless the test tunes it. No level is built.
class PatternWorld : public GameWorld {
public:
    explicit PatternWorld(const std::function<void(LevelData&)>& tune = {}) {
        LevelData data;
        data.MultiplicatorList = {2, 3, 4, 5};
        data.SubstractorList = {5, 10};
        data.BreakableWallList = {10};
        data.NbrLine = IntRange(1, 1);
        data.NbrColumn = IntRange(1, 1);
        data.NbrStep = IntRange(1, 1);
        if (tune) {
            tune(data);
        }
        LoadScene("pattern", [data](engine::Scene& scene) {
            engine::GameObject& managers = scene.CreateObject("Managers");
            managers.AddComponent<QualityController>();
            managers.AddComponent<GeneralManager>().SetEnabled(false);
            managers.AddComponent<GameManager>();
            auto& level = managers.AddComponent<LevelManager>();
            level.m_levelData = data;
            level.CopyLevelDataSizes();
            level.EquipObstacles(ObstacleData{});
            LevelTemplates::LevelStepObject().Instantiate();
        });
    }

    LevelManager& Level() { return *LevelManager::Instance(); }
    GameManager& Game() { return *GameManager::Instance(); }
    // The one step the pattern operations fill.
    LevelStep& StepObject() {
        for (LevelStep* step : GetScenes().FindObjectsOfType<LevelStep>()) {
            return *step;
        }
        throw std::logic_error("the pattern world has a step");
    }

    // The pattern of one step over the zone [-35, -20] (a step 1 zone of the shipped level).
    void Pattern(int step = 1) {
        Level().CreateWallPattern(c_ZoneBottom, c_ZoneTop, step, StepObject());
    }
    void PackagePattern(int step = 1) {
        Level().CreateStep(c_ZoneBottom, c_ZoneTop, step, StepObject());
    }

    template <class T>
    std::vector<T*> Placed() {
        std::vector<T*> found;
        for (const LevelManager::BuiltObstacle& built : Level().Obstacles()) {
            if (T* component = built.m_Object->GetComponent<T>()) {
                found.push_back(component);
            }
        }
        return found;
    }

    static constexpr float c_ZoneBottom = -35.0f;
    static constexpr float c_ZoneTop = -20.0f;
};
