/*
 * Turns the built level into JSON text and writes it to a file. The text comes from the live
 * scene: the step and bucket lists from the game controller, and the walls, chutes, shrinker
 * positions and final bucket from the level builder, so the level must be built first. The small
 * helpers fix the format of numbers, points and pieces, which lets two dumps of the same level be
 * compared as text. Writing to disk builds the text on the way and reports failure through the log
 * and the result.
 */
#include "game/level/LevelDump.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/balls/BallBucket.h"
#include "game/balls/FinalBallBucket.h"
#include "game/core/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelStep.h"

#include <cassert>
#include <cstdio>
#include <fstream>

namespace {

std::string Number(float value) {
    char text[32];
    // Fixed precision; "-0.000" would differ from "0.000" for the same level.
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value == 0.0f ? 0.0f : value));
    std::string out = text;
    // A tiny negative passes the zero test above and turns into zero only when rounded: -0.0004
    // prints as "-0.000". Comparing the finished text catches that case too.
    return out == "-0.000" ? "0.000" : out;
}

std::string Point(engine::Vec3 p) {
    return "[" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) + "]";
}

// The index of the step an object belongs to, in the game controller's list; -1 if none.
int StepIndexOf(const engine::GameObject& object, const GameManager& game) {
    // Looks up the hierarchy for the step, then finds its place in the list by comparing pointers,
    // so the number written is the list index and matches "index" under "steps".
    const LevelStep* step = object.GetComponentInParent<LevelStep>();
    for (std::size_t i = 0; i < game.m_LevelStepList.size(); ++i) {
        if (game.m_LevelStepList[i].Get() == step) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The sign of x decides, so a piece exactly at x = 0 counts as right.
const char* SideOf(const engine::GameObject& object) {
    return object.GetTransform().GetPosition().x < 0.0f ? "left" : "right";
}

// Pieces built one unit long along their local up axis: their two world ends.
void AppendPieces(std::string& out, const char* name,
                  const std::vector<engine::Handle<engine::GameObject>>& pieces, const char* start,
                  const char* end, const GameManager& game) {
    out += "  \"" + std::string(name) + "\": [";
    // Tracks whether an entry has been written, not the loop position: a piece whose handle is
    // empty is skipped without leaving a stray comma.
    bool first = true;
    for (const auto& handle : pieces) {
        const engine::GameObject* piece = handle.Get();
        if (!piece) {
            continue;
        }
        // The pivot is one end and the local point (0, 1, 0) the other, so scale and rotation give
        // the length and slope. An upright wall at y = -12 scaled 12 along its up axis runs from y
        // = -12 to y = 0.
        const engine::Transform& t = piece->GetTransform();
        out += first ? "\n" : ",\n";
        first = false;
        out += "    {\"step\": " + std::to_string(StepIndexOf(*piece, game)) + ", \"side\": \"" +
               SideOf(*piece) + "\", \"" + start + "\": " + Point(t.GetPosition()) + ", \"" + end +
               "\": " + Point(t.TransformPoint({0.0f, 1.0f, 0.0f})) + "}";
    }
    // With no entry written the list closes on the same line, as "[]".
    out += first ? "],\n" : "\n  ],\n";
}

} // namespace

std::string LevelDump::ToJson() {
    const LevelManager* level = LevelManager::Instance();
    const GameManager* game = GameManager::Instance();
    // These are preconditions for the caller to keep: asserts are compiled out when NDEBUG is
    // defined, and the code below dereferences both pointers.
    assert(level && game && "LevelDump needs the game scene's LevelManager and GameManager");
    assert(!game->m_LevelStepList.empty() &&
           "LevelDump::ToJson is allowed once the level is built");

    std::string out = "{\n";
    out += "  \"width\": " + Number(level->WidthLevel()) + ",\n";
    out += "  \"stepHeight\": " + Number(level->StepHeight()) + ",\n";
    out += "  \"nbrStep\": " + std::to_string(game->m_NbrStep) + ",\n";

    out += "  \"steps\": [";
    for (std::size_t i = 0; i < game->m_LevelStepList.size(); ++i) {
        const LevelStep* step = game->m_LevelStepList[i].Get();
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
    // A bucket's place in the game controller's list is written as its step number.
    for (std::size_t i = 0; i < game->m_BallBucketList.size(); ++i) {
        const BallBucket* bucket = game->m_BallBucketList[i].Get();
        if (!bucket) {
            continue;
        }
        out += i == 0 ? "\n" : ",\n";
        // The size is the builder's single bucket size, not measured on the object; the final
        // bucket below repeats the same two numbers.
        out += "    {\"step\": " + std::to_string(i) +
               ", \"position\": " + Point(bucket->GetTransform().GetPosition()) +
               ", \"width\": " + Number(level->m_LargeurBucket) +
               ", \"height\": " + Number(level->m_HauteurBucket) + "}";
    }
    out += "\n  ],\n";

    out += "  \"shrinkers\": [";
    // Reads recorded positions, not objects, so shrinkers are listed even when their template is
    // empty and nothing was instantiated.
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
    // A constant empty list: obstacles placed by a pattern do not appear in the dump.
    out += "  \"obstacles\": []\n";
    out += "}\n";
    return out;
}

bool LevelDump::Write(const std::filesystem::path& path) {
    // Binary mode keeps each "\n" a single byte on Windows too, so the same level gives the same
    // bytes there. An existing file is replaced.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) {
        file << ToJson();
    }
    // Tested after the insertion, so one branch handles both a file that did not open and a stream
    // that failed while taking the text.
    if (!file) {
        engine::Log::Error("Could not write the level dump to " + path.string());
        return false;
    }
    return true;
}
