/*
 * Writes the level that stands in the scene as JSON text that can be compared line by line. ToJson
 * reads the geometry from the LevelManager and the steps and buckets from the LevelBuildReport,
 * gathers them in one ordered JSON value, and Document turns that into text with fixed-precision
 * floats. Objects are reached through handles, and those already destroyed are left out.
 * ObstacleKind names an obstacle from its components, both for the dump and for ObstacleCounts,
 * and Write saves the text to a file.
 */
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
#include <nlohmann/json.hpp>

namespace {

// Keys keep the order they are written in, so the same level writes the same text.
using Json = nlohmann::ordered_json;

Json Point(engine::Vec3 p) {
    return Json::array({p.x, p.y, p.z});
}

// Numbers with fixed precision; "-0.000" would differ from "0.000" for the same level.
std::string Number(double value) {
    // A value such as -0.0004 rounds to "-0.000" here and loses its sign below. snprintf cuts text
    // longer than 31 characters instead of writing past the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    const std::string out = text;
    return out == "-0.000" ? "0.000" : out;
}

// A value on one line: `{"key": value, ...}` and `[value, ...]`, floats as Number writes them.
std::string Inline(const Json& value) {
    // Calls itself for nested values, and an empty out marks the first item, which gets no comma.
    // A step of 2 with a position of 1.5, 0, 0 becomes {"step": 2, "position": [1.500, 0.000,
    // 0.000]}.
    std::string out;
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            out += (out.empty() ? "" : ", ") + Json(key).dump() + ": " + Inline(item);
        }
        return "{" + out + "}";
    }
    if (value.is_array()) {
        for (const Json& item : value) {
            out += (out.empty() ? "" : ", ") + Inline(item);
        }
        return "[" + out + "]";
    }
    // Only floats go through Number: integers such as step indexes stay without decimals, and
    // dump() quotes and escapes strings and writes null.
    return value.is_number_float() ? Number(value.get<double>()) : value.dump();
}

// The whole dump: one key a line, and each item of a list on a line of its own, so that two
// dumps compare line by line.
std::string Document(const Json& dump) {
    std::string out;
    for (const auto& [key, value] : dump.items()) {
        out += (out.empty() ? "{\n  " : ",\n  ") + Json(key).dump() + ": ";
        // Only the top level is spread over lines. An empty list stays on its key's line as [],
        // because the loop below would never write its opening bracket.
        if (!value.is_array() || value.empty()) {
            out += Inline(value);
            continue;
        }
        std::string items;
        for (const Json& item : value) {
            items += (items.empty() ? "[\n    " : ",\n    ") + Inline(item);
        }
        out += items + "\n  ]";
    }
    return out + "\n}\n";
}

// The index of the step an object belongs to, in the game controller's list; -1 if none.
int StepIndexOf(const engine::GameObject& object, const LevelBuildReport& game) {
    const LevelStep* step = object.GetComponentInParent<LevelStep>();
    // Steps are matched by address, and the result is the same number ToJson writes as "index" in
    // the steps list, so a piece can be traced to its step.
    for (std::size_t i = 0; i < game.GetLevelStepList().size(); ++i) {
        if (game.GetLevelStepList()[i].Get() == step) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Goes by the world x of the object's own origin; exactly 0 counts as right.
const char* SideOf(const engine::GameObject& object) {
    return object.GetTransform().GetPosition().x < 0.0f ? "left" : "right";
}

// Pieces built one unit long along their local up axis: their two world ends.
Json Pieces(const std::vector<engine::Handle<engine::GameObject>>& pieces, const char* start,
            const char* end, const LevelBuildReport& game) {
    Json out = Json::array();
    for (const auto& handle : pieces) {
        if (const engine::GameObject* piece = handle.Get()) {
            const engine::Transform& t = piece->GetTransform();
            // The object's position is one end, and the local point (0, 1, 0) taken to world space
            // is the other, so the piece's scale and rotation give its length and slope. Unrotated
            // at (-7, 0, 0) with a y scale of 10, it ends at (-7, 10, 0). The callers choose the
            // key names of the two ends.
            out.push_back({{"step", StepIndexOf(*piece, game)},
                           {"side", SideOf(*piece)},
                           {start, Point(t.GetPosition())},
                           {end, Point(t.TransformPoint({0.0f, 1.0f, 0.0f}))}});
        }
    }
    return out;
}

// Any kind other than Vertical reads as "bifurcation". The third name found in the walls list,
// "oscillatingSide", is passed by ToJson directly.
const char* KindOf(LevelManager::WallKind kind) {
    return kind == LevelManager::WallKind::Vertical ? "vertical" : "bifurcation";
}

Json WallEntry(int step, const char* kind, const PatternWall& wall) {
    // The JSON library makes an object of a braced list only when each element is a pair that
    // starts with a string; any other element would turn the entry into an array.
    return {{"step", step},
            {"kind", kind},
            {"start", Point(wall.Start())},
            {"end", Point(wall.End())},
            {"thickness", wall.Thickness()}};
}

// What an obstacle shows besides its place: its size, and its number, throws, goal or
// teleporter partner (an index in `all`).
struct Shown {
    engine::Vec2 m_Size;
    Json m_Extra = Json::object();
};

Shown ShownBy(const engine::GameObject& object,
              const std::vector<LevelManager::BuiltObstacle>& all) {
    const engine::Vec3 scale = object.GetTransform().GetLocalScale();
    // The local scale is the size of a peg, which matches none of the branches below, and of
    // spinning blades whose body is gone.
    Shown shown{.m_Size = {scale.x, scale.y}};
    // The components are tested in the same order as in ObstacleKind. Keep the two in step, or an
    // obstacle carrying two of them could be named as one kind and measured as another.
    if (const auto* multiplier = object.GetComponent<Multiplicator>()) {
        shown.m_Size = multiplier->Size();
        shown.m_Extra["number"] = multiplier->m_operator;
    } else if (const auto* subtractor = object.GetComponent<Substractor>()) {
        shown.m_Size = subtractor->Size();
        shown.m_Extra["number"] = subtractor->m_operator;
    } else if (const auto* bumper = object.GetComponent<Bumper>()) {
        shown.m_Size = bumper->Size();
        shown.m_Extra["throws"] = bumper->m_NbrHitted;
    } else if (const auto* teleporter = object.GetComponent<Teleporter>()) {
        shown.m_Size = teleporter->m_Size;
        // Stays -1 when no entry of `all` holds the linked teleporter's object. Otherwise it is
        // the position in `all`, where destroyed obstacles still take up a place.
        int partner = -1;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].m_Object.Get() == &teleporter->m_TeleporterLinked->GetGameObject()) {
                partner = static_cast<int>(i);
            }
        }
        shown.m_Extra["partner"] = partner;
    } else if (const auto* wall = object.GetComponent<BreakableWall>()) {
        shown.m_Size = {wall->m_Largeur, wall->m_Hauteur};
        shown.m_Extra["goal"] = wall->m_Goal;
    } else if (const auto* blades = object.GetComponent<SpinningBlades>()) {
        if (const engine::GameObject* body = blades->m_N1.Get()) {
            const engine::Vec3 bodyScale = body->GetTransform().GetLocalScale();
            shown.m_Size = {bodyScale.x, bodyScale.y};
        }
    }
    return shown;
}

// What an obstacle is and shows, from its components: kind, size, number or goal, partner,
// whether it slides.
Json ObstacleEntry(const LevelManager::BuiltObstacle& built,
                   const std::vector<LevelManager::BuiltObstacle>& all) {
    // The handle must still hold its object; ToJson tests it before calling.
    const engine::GameObject& object = *built.m_Object;
    const Shown shown = ShownBy(object, all);
    Json entry = {{"step", built.m_Step},
                  {"kind", LevelDump::ObstacleKind(object)},
                  {"position", Point(object.GetTransform().GetPosition())},
                  {"width", shown.m_Size.x},
                  {"height", shown.m_Size.y}};
    // The extra keys land after "height", in the order ShownBy added them, since the JSON value
    // keeps insertion order.
    for (const auto& [key, value] : shown.m_Extra.items()) {
        entry[key] = value;
    }
    if (const auto* oscillate = object.GetComponent<Oscillate>()) {
        // Written only for objects with an Oscillate component, so a missing key means no such
        // component and false means one that does not slide. With m_posXMax at 2.5, a sliding one
        // gets a rangeX of [-2.500, 2.500].
        entry["oscillates"] = oscillate->Oscilliated();
        if (oscillate->Oscilliated()) {
            // The lowest and highest x its centre reaches.
            entry["rangeX"] = Json::array({-oscillate->m_posXMax, oscillate->m_posXMax});
        }
    }
    return entry;
}

} // namespace

// The first component found decides, and an object with none of the six is a peg. A new kind of
// obstacle needs a test here and a branch in ShownBy, or it is dumped as a peg with its local
// scale as size.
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

// A kind with no living obstacle has no entry instead of a zero, and without a LevelManager the
// map is empty.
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
    // Both managers are dereferenced from here on. The asserts stop only builds that keep them, so
    // callers must wait until the level is built.
    assert(level && game && "LevelDump needs the game scene's LevelManager and GameManager");
    assert(!game->GetLevelStepList().empty() &&
           "LevelDump::ToJson is allowed once the level is built");

    // Keys are printed in the order they are added from here on, so moving a block changes the
    // text of every dump. "nbrStep" is the count the builder drew, while "steps" lists the steps
    // that still exist.
    Json dump = {{"width", level->WidthLevel()},
                 {"stepHeight", level->StepHeight()},
                 {"nbrStep", game->GetNbrStep()}};

    // An ordered_json object keeps its members in a vector, so adding a key may move the earlier
    // ones. Each reference like this one must be finished with before the next key is added to
    // dump.
    Json& steps = dump["steps"] = Json::array();
    for (std::size_t i = 0; i < game->GetLevelStepList().size(); ++i) {
        if (const LevelStep* step = game->GetLevelStepList()[i].Get()) {
            steps.push_back({{"index", i}, {"top", step->m_PosYMax}, {"bottom", step->m_PosYMin}});
        }
    }

    dump["sideWalls"] = Pieces(level->SideWalls(), "bottom", "top", *game);
    dump["chutes"] = Pieces(level->Glissieres(), "lower", "upper", *game);

    Json& buckets = dump["buckets"] = Json::array();
    for (std::size_t i = 0; i < game->GetBallBucketList().size(); ++i) {
        if (const BallBucket* bucket = game->GetBallBucketList()[i].Get()) {
            // The bucket's place in the list serves as its step number, which relies on the
            // builder registering buckets in step order. Width and height are the level's common
            // bucket size, not read from each bucket.
            buckets.push_back({{"step", i},
                               {"position", Point(bucket->GetTransform().GetPosition())},
                               {"width", level->m_LargeurBucket},
                               {"height", level->m_HauteurBucket}});
        }
    }

    Json& shrinkers = dump["shrinkers"] = Json::array();
    for (const engine::Vec3 position : level->BallShrinkerPositions()) {
        shrinkers.push_back({{"position", Point(position)}});
    }

    // Set to null first, so the key is present even in a level without a final bucket.
    Json& finalBucket = dump["finalBucket"] = nullptr;
    if (const FinalBallBucket* bucket = level->FinalBallBucket()) {
        finalBucket = {{"position", Point(bucket->GetTransform().GetPosition())},
                       {"width", level->m_LargeurBucket},
                       {"height", level->m_HauteurBucket}};
    }

    Json& lines = dump["lines"] = Json::array();
    for (const LevelManager::PatternLine& line : level->PatternLines()) {
        lines.push_back({{"step", line.m_Step},
                         {"bottom", line.m_PosYMin},
                         {"top", line.m_PosYMax},
                         {"oscillating", line.m_IsOscillating},
                         {"limitsX", line.m_LimitsX}});
    }

    // The pattern's walls, then the side walls of the oscillating gates (as built, before
    // they slide).
    Json& walls = dump["walls"] = Json::array();
    for (const LevelManager::BuiltWall& built : level->PatternWalls()) {
        if (const PatternWall* wall = built.m_Wall.Get()) {
            walls.push_back(WallEntry(built.m_Step, KindOf(built.m_Kind), *wall));
        }
    }
    for (const LevelManager::BuiltObstacle& built : level->Obstacles()) {
        const engine::GameObject* object = built.m_Object.Get();
        // The test is for the component, not for whether the gate slides, so the side walls of a
        // gate that stands still are listed too.
        if (!object || !object->GetComponent<Oscillate>()) {
            continue;
        }
        for (const PatternWall* wall : object->GetComponentsInChildren<PatternWall>(true)) {
            walls.push_back(WallEntry(built.m_Step, "oscillatingSide", *wall));
        }
    }

    Json& compartments = dump["freeCompartments"] = Json::array();
    for (const LevelManager::FreeCompartment& compartment : level->FreeCompartments()) {
        compartments.push_back({{"step", compartment.m_Step},
                                {"position", Point(compartment.m_Slot.m_Position)},
                                {"width", compartment.m_Slot.m_Size.x},
                                {"height", compartment.m_Slot.m_Size.y}});
    }

    Json& obstacles = dump["obstacles"] = Json::array();
    for (const LevelManager::BuiltObstacle& built : level->Obstacles()) {
        if (built.m_Object) {
            // The whole list goes along so that a teleporter can look up its partner's index.
            obstacles.push_back(ObstacleEntry(built, level->Obstacles()));
        }
    }
    return Document(dump);
}

bool LevelDump::Write(const std::filesystem::path& path) {
    std::string reason;
    // ToJson runs before the write, so its conditions hold here too. On failure `reason` is
    // expected to read on after "it " in the logged message, and the caller gets false.
    if (!engine::WriteRegularFile(path, ToJson(), reason)) {
        engine::Log::Error("Could not write the level dump to " + path.string() + ": it " + reason);
        return false;
    }
    return true;
}
