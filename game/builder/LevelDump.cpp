#include "game/builder/LevelDump.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "game/balls/BallBucket.h"
#include "game/balls/FinalBallBucket.h"
#include "game/builder/LevelBuildReport.h"
#include "game/builder/LevelManager.h"
#include "game/level/LevelStep.h"
#include "game/level/PatternWall.h"
#include "game/obstacles/BreakableWall.h"
#include "game/obstacles/Bumper.h"
#include "game/obstacles/Multiplicator.h"
#include "game/obstacles/Oscillate.h"
#include "game/obstacles/SpinningBlades.h"
#include "game/obstacles/Substractor.h"
#include "game/obstacles/Teleporter.h"

#include <cassert>
#include <cstdio>
#include <map>

namespace {

std::string Number(float value) {
    char text[32];
    // Fixed precision; "-0.000" would differ from "0.000" for the same level.
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value == 0.0f ? 0.0f : value));
    std::string out = text;
    return out == "-0.000" ? "0.000" : out;
}

std::string Point(engine::Vec3 p) {
    return "[" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) + "]";
}

// The index of the step an object belongs to, in the game controller's list; -1 if none.
int StepIndexOf(const engine::GameObject& object, const LevelBuildReport& game) {
    const LevelStep* step = object.GetComponentInParent<LevelStep>();
    for (std::size_t i = 0; i < game.GetLevelStepList().size(); ++i) {
        if (game.GetLevelStepList()[i].Get() == step) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const char* SideOf(const engine::GameObject& object) {
    return object.GetTransform().GetPosition().x < 0.0f ? "left" : "right";
}

// Pieces built one unit long along their local up axis: their two world ends.
void AppendPieces(std::string& out, const char* name,
                  const std::vector<engine::Handle<engine::GameObject>>& pieces, const char* start,
                  const char* end, const LevelBuildReport& game) {
    out += "  \"" + std::string(name) + "\": [";
    bool first = true;
    for (const auto& handle : pieces) {
        const engine::GameObject* piece = handle.Get();
        if (!piece) {
            continue;
        }
        const engine::Transform& t = piece->GetTransform();
        out += first ? "\n" : ",\n";
        first = false;
        out += "    {\"step\": " + std::to_string(StepIndexOf(*piece, game)) + ", \"side\": \"" +
               SideOf(*piece) + "\", \"" + start + "\": " + Point(t.GetPosition()) + ", \"" + end +
               "\": " + Point(t.TransformPoint({0.0f, 1.0f, 0.0f})) + "}";
    }
    out += first ? "],\n" : "\n  ],\n";
}

std::string Limits(const std::vector<float>& limits) {
    std::string out = "[";
    for (std::size_t i = 0; i < limits.size(); ++i) {
        out += (i == 0 ? "" : ", ") + Number(limits[i]);
    }
    return out + "]";
}

const char* KindOf(LevelManager::WallKind kind) {
    return kind == LevelManager::WallKind::Vertical ? "vertical" : "bifurcation";
}

std::string WallEntry(int step, const char* kind, const PatternWall& wall) {
    return "    {\"step\": " + std::to_string(step) + ", \"kind\": \"" + kind +
           "\", \"start\": " + Point(wall.Start()) + ", \"end\": " + Point(wall.End()) +
           ", \"thickness\": " + Number(wall.Thickness()) + "}";
}

// Opens a JSON list of `name`, appends `items` one a line, and closes it.
void AppendList(std::string& out, const char* name, const std::vector<std::string>& items,
                bool last = false) {
    out += "  \"" + std::string(name) + "\": [";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += (i == 0 ? "\n" : ",\n") + items[i];
    }
    out += items.empty() ? "]" : "\n  ]";
    out += last ? "\n" : ",\n";
}

// What an obstacle is and shows, from its components: kind, size, number or goal, partner,
// whether it slides.
std::string ObstacleEntry(const LevelManager::BuiltObstacle& built,
                          const std::vector<LevelManager::BuiltObstacle>& all) {
    const engine::GameObject& object = *built.m_Object;
    const engine::Transform& transform = object.GetTransform();
    const std::string kind = LevelDump::ObstacleKind(object);
    engine::Vec2 size{transform.GetLocalScale().x, transform.GetLocalScale().y};
    std::string extra;
    if (const auto* multiplier = object.GetComponent<Multiplicator>()) {
        size = multiplier->Size();
        extra = ", \"number\": " + std::to_string(multiplier->m_operator);
    } else if (const auto* subtractor = object.GetComponent<Substractor>()) {
        size = subtractor->Size();
        extra = ", \"number\": " + std::to_string(subtractor->m_operator);
    } else if (const auto* bumper = object.GetComponent<Bumper>()) {
        size = bumper->Size();
        extra = ", \"throws\": " + std::to_string(bumper->m_NbrHitted);
    } else if (const auto* teleporter = object.GetComponent<Teleporter>()) {
        size = teleporter->m_Size;
        int partner = -1;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].m_Object.Get() == &teleporter->m_TeleporterLinked->GetGameObject()) {
                partner = static_cast<int>(i);
            }
        }
        extra = ", \"partner\": " + std::to_string(partner);
    } else if (const auto* wall = object.GetComponent<BreakableWall>()) {
        size = {wall->m_Largeur, wall->m_Hauteur};
        extra = ", \"goal\": " + std::to_string(wall->m_Goal);
    } else if (const auto* blades = object.GetComponent<SpinningBlades>()) {
        if (const engine::GameObject* body = blades->m_N1.Get()) {
            const engine::Vec3 scale = body->GetTransform().GetLocalScale();
            size = {scale.x, scale.y};
        }
    }
    if (const auto* oscillate = object.GetComponent<Oscillate>()) {
        extra += std::string(", \"oscillates\": ") + (oscillate->Oscilliated() ? "true" : "false");
        if (oscillate->Oscilliated()) {
            // The lowest and highest x its centre reaches.
            extra += ", \"rangeX\": [" + Number(-oscillate->m_posXMax) + ", " +
                     Number(oscillate->m_posXMax) + "]";
        }
    }
    return "    {\"step\": " + std::to_string(built.m_Step) + ", \"kind\": \"" + kind +
           "\", \"position\": " + Point(transform.GetPosition()) +
           ", \"width\": " + Number(size.x) + ", \"height\": " + Number(size.y) + extra + "}";
}

} // namespace

std::string LevelDump::ObstacleKind(const engine::GameObject& obstacle) {
    if (obstacle.GetComponent<Multiplicator>()) {
        return "multiplier";
    }
    if (obstacle.GetComponent<Substractor>()) {
        return "subtractor";
    }
    if (obstacle.GetComponent<Bumper>()) {
        return "bumper";
    }
    if (obstacle.GetComponent<Teleporter>()) {
        return "teleporter";
    }
    if (obstacle.GetComponent<BreakableWall>()) {
        return "breakableWall";
    }
    if (obstacle.GetComponent<SpinningBlades>()) {
        return "spinningBlades";
    }
    return "peg";
}

std::map<std::string, int> LevelDump::ObstacleCounts() {
    std::map<std::string, int> counts;
    if (const LevelManager* level = LevelManager::Instance()) {
        for (const LevelManager::BuiltObstacle& built : level->Obstacles()) {
            if (const engine::GameObject* object = built.m_Object.Get()) {
                ++counts[ObstacleKind(*object)];
            }
        }
    }
    return counts;
}

std::string LevelDump::ToJson() {
    const LevelManager* level = LevelManager::Instance();
    const LevelBuildReport* game = LevelBuildReport::Instance();
    assert(level && game && "LevelDump needs the game scene's LevelManager and GameManager");
    assert(!game->GetLevelStepList().empty() &&
           "LevelDump::ToJson is allowed once the level is built");

    std::string out = "{\n";
    out += "  \"width\": " + Number(level->WidthLevel()) + ",\n";
    out += "  \"stepHeight\": " + Number(level->StepHeight()) + ",\n";
    out += "  \"nbrStep\": " + std::to_string(game->GetNbrStep()) + ",\n";

    out += "  \"steps\": [";
    for (std::size_t i = 0; i < game->GetLevelStepList().size(); ++i) {
        const LevelStep* step = game->GetLevelStepList()[i].Get();
        if (!step) {
            continue;
        }
        out += i == 0 ? "\n" : ",\n";
        out += "    {\"index\": " + std::to_string(i) + ", \"top\": " + Number(step->m_PosYMax) +
               ", \"bottom\": " + Number(step->m_PosYMin) + "}";
    }
    out += "\n  ],\n";

    AppendPieces(out, "sideWalls", level->SideWalls(), "bottom", "top", *game);
    AppendPieces(out, "chutes", level->Glissieres(), "lower", "upper", *game);

    out += "  \"buckets\": [";
    for (std::size_t i = 0; i < game->GetBallBucketList().size(); ++i) {
        const BallBucket* bucket = game->GetBallBucketList()[i].Get();
        if (!bucket) {
            continue;
        }
        out += i == 0 ? "\n" : ",\n";
        out += "    {\"step\": " + std::to_string(i) +
               ", \"position\": " + Point(bucket->GetTransform().GetPosition()) +
               ", \"width\": " + Number(level->m_LargeurBucket) +
               ", \"height\": " + Number(level->m_HauteurBucket) + "}";
    }
    out += "\n  ],\n";

    out += "  \"shrinkers\": [";
    const auto& shrinkers = level->BallShrinkerPositions();
    for (std::size_t i = 0; i < shrinkers.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        out += "    {\"position\": " + Point(shrinkers[i]) + "}";
    }
    out += shrinkers.empty() ? "],\n" : "\n  ],\n";

    out += "  \"finalBucket\": ";
    if (const FinalBallBucket* final = level->FinalBallBucket()) {
        out += "{\"position\": " + Point(final->GetTransform().GetPosition()) +
               ", \"width\": " + Number(level->m_LargeurBucket) +
               ", \"height\": " + Number(level->m_HauteurBucket) + "},\n";
    } else {
        out += "null,\n";
    }
    std::vector<std::string> items;
    for (const LevelManager::PatternLine& line : level->PatternLines()) {
        items.push_back("    {\"step\": " + std::to_string(line.m_Step) + ", \"bottom\": " +
                        Number(line.m_PosYMin) + ", \"top\": " + Number(line.m_PosYMax) +
                        ", \"oscillating\": " + (line.m_IsOscillating ? "true" : "false") +
                        ", \"limitsX\": " + Limits(line.m_LimitsX) + "}");
    }
    AppendList(out, "lines", items);

    // The pattern's walls, then the side walls of the oscillating gates (as built, before
    // they slide).
    items.clear();
    for (const LevelManager::BuiltWall& built : level->PatternWalls()) {
        if (const PatternWall* wall = built.m_Wall.Get()) {
            items.push_back(WallEntry(built.m_Step, KindOf(built.m_Kind), *wall));
        }
    }
    for (const LevelManager::BuiltObstacle& built : level->Obstacles()) {
        const engine::GameObject* object = built.m_Object.Get();
        if (!object || !object->GetComponent<Oscillate>()) {
            continue;
        }
        for (const PatternWall* wall : object->GetComponentsInChildren<PatternWall>(true)) {
            items.push_back(WallEntry(built.m_Step, "oscillatingSide", *wall));
        }
    }
    AppendList(out, "walls", items);

    items.clear();
    for (const LevelManager::FreeCompartment& free : level->FreeCompartments()) {
        items.push_back("    {\"step\": " + std::to_string(free.m_Step) +
                        ", \"position\": " + Point(free.m_Slot.m_Position) +
                        ", \"width\": " + Number(free.m_Slot.m_Size.x) +
                        ", \"height\": " + Number(free.m_Slot.m_Size.y) + "}");
    }
    AppendList(out, "freeCompartments", items);

    items.clear();
    const auto& obstacles = level->Obstacles();
    for (const LevelManager::BuiltObstacle& built : obstacles) {
        if (built.m_Object) {
            items.push_back(ObstacleEntry(built, obstacles));
        }
    }
    AppendList(out, "obstacles", items, true);
    out += "}\n";
    return out;
}

bool LevelDump::Write(const std::filesystem::path& path) {
    std::string reason;
    if (!engine::WriteRegularFile(path, ToJson(), reason)) {
        engine::Log::Error("Could not write the level dump to " + path.string() + ": it " + reason);
        return false;
    }
    return true;
}
