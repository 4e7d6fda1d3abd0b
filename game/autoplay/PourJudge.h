#pragma once

#include <vector>

class LevelManager;

namespace engine {
class GameObject;
}

// How a careful player reads the step below the controlled bucket: for a place the spout could
// pour from, the value that would reach the bucket below if the stream fell straight down from
// there: multiplied by the gates it crosses, cut by the subtractors, slid along the
// bifurcation walls it lands on, held by a breakable wall it is too small to break, thrown up
// again by a bumper, sent on by a teleporter. An oscillating gate counts by the share of its
// range it covers. It reads the level builder's records and the obstacles as they are now.
class PourJudge {
public:
    // A judge that has read nothing: every outcome is the value poured.
    PourJudge() = default;
    // The step's lines, walls and obstacles as they stand; the judge holds no reference to
    // them.
    PourJudge(const LevelManager& level, int step) { Read(level, step); }

    // Forgets what it read and reads the step again, as it stands now. A judge kept and read
    // again and again allocates nothing once it has seen the step's largest layout.
    void Read(const LevelManager& level, int step);

    // The value expected under the step for a stream of `value` poured at spout x.
    float Outcome(float spoutX, float value) const;
    // The spout x in [minX, maxX] with the best outcome; among equal outcomes, the one nearest
    // to `currentX`.
    float BestSpoutX(float minX, float maxX, float value, float currentX) const;

private:
    enum class Kind { Multiplier, Subtractor, Bumper, Teleporter, BreakableWall };
    struct Piece {
        Kind kind = Kind::Multiplier;
        int line = 0;
        float x = 0.0f;
        float width = 0.0f;
        // Multiplier: its number; subtractor: what it can still absorb; breakable wall: the
        // balls it still needs; teleporter: its entries left.
        int number = 0;
        // Oscillating gates: the half range they slide over (0: still).
        float range = 0.0f;
        // Teleporters: the partner's index in m_Pieces.
        int partner = -1;
    };
    struct Slide {
        int gap = 0; // under line `gap`
        float fromX = 0.0f;
        float toX = 0.0f;
    };

    // Follows the stream from line `line` down; `depth` bounds the bumper and teleporter
    // detours. `inside`: the stream starts inside that line (out of a teleporter), past its
    // obstacles.
    float Trace(float x, float value, int line, int depth, bool inside) const;

    // The line of the step at height y, top first; -1 between lines.
    int LineAt(float y) const;

    float m_Width = 0.0f;
    int m_Lines = 0;
    std::vector<Piece> m_Pieces;
    std::vector<Slide> m_Slides;
    // While reading: the step's lines (lowest and highest y), and each piece's object.
    struct LineSpan {
        float yMin = 0.0f;
        float yMax = 0.0f;
    };
    std::vector<LineSpan> m_LineSpans;
    std::vector<const engine::GameObject*> m_Objects;
};
