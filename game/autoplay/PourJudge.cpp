#include "game/autoplay/PourJudge.h"

#include "engine/core/GameObject.h"
#include "game/builder/LevelManager.h"
#include "game/level/PatternWall.h"
#include "game/obstacles/BreakableWall.h"
#include "game/obstacles/Bumper.h"
#include "game/obstacles/Multiplicator.h"
#include "game/obstacles/Oscillate.h"
#include "game/obstacles/Substractor.h"
#include "game/obstacles/Teleporter.h"

#include <algorithm>
#include <cmath>

namespace {

// The stream spreads a little around the spout.
constexpr float c_Spread[] = {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f};
// Where a bumper's throws come down: spread over its goal range.
constexpr float c_ThrowSamples[] = {-0.3f, -0.1f, 0.1f, 0.3f};
constexpr int c_MaxDetours = 2;
// How far past the lower end of a bifurcation wall a ball that slid along it falls.
constexpr float c_SlideOff = 0.5f;
constexpr float c_ScanStep = 0.25f;
// Outcomes closer than this share count as equal.
constexpr float c_Tie = 0.01f;

} // namespace

int PourJudge::LineAt(float y) const {
    for (int i = 0; i < m_Lines; ++i) {
        const LineSpan& line = m_LineSpans[static_cast<std::size_t>(i)];
        if (y >= line.yMin - 0.01f && y <= line.yMax + 0.01f) {
            return i;
        }
    }
    return -1;
}

void PourJudge::Read(const LevelManager& level, int step) {
    m_Width = level.WidthLevel();
    m_Pieces.clear();
    m_Slides.clear();
    m_LineSpans.clear();
    m_Objects.clear();
    // Lines of the step, top first, as the builder laid them out.
    for (const LevelManager::PatternLine& line : level.PatternLines()) {
        if (line.m_Step == step) {
            m_LineSpans.push_back({line.m_PosYMin, line.m_PosYMax});
        }
    }
    m_Lines = static_cast<int>(m_LineSpans.size());

    for (const LevelManager::BuiltObstacle& built : level.Obstacles()) {
        const engine::GameObject* object = built.m_Object.Get();
        if (built.m_Step != step || !object) {
            continue;
        }
        const engine::Vec3 at = object->GetTransform().GetPosition();
        Piece piece;
        piece.line = LineAt(at.y);
        piece.x = at.x;
        if (const auto* multiplier = object->GetComponent<Multiplicator>()) {
            piece = {Kind::Multiplier, piece.line, at.x, multiplier->Size().x,
                     multiplier->m_operator};
        } else if (const auto* subtractor = object->GetComponent<Substractor>()) {
            piece = {Kind::Subtractor, piece.line, at.x, subtractor->Size().x,
                     subtractor->m_operator};
        } else if (const auto* bumper = object->GetComponent<Bumper>()) {
            if (bumper->m_NbrHitted <= 0) {
                continue;
            }
            piece = {Kind::Bumper, piece.line, at.x, bumper->Size().x};
        } else if (const auto* teleporter = object->GetComponent<Teleporter>()) {
            piece = {Kind::Teleporter, piece.line, at.x, teleporter->m_Size.x,
                     teleporter->m_maxAmountBall};
        } else if (const auto* wall = object->GetComponent<BreakableWall>()) {
            if (wall->m_IsExplosed) {
                continue;
            }
            piece = {Kind::BreakableWall, piece.line, at.x, wall->m_Largeur,
                     wall->m_Goal - wall->m_NbrBallsOnIt};
        } else {
            continue; // blades and pegs only scatter the stream
        }
        if (const auto* oscillate = object->GetComponent<Oscillate>();
            oscillate && oscillate->Oscilliated()) {
            piece.range = oscillate->m_posXMax;
        }
        if (piece.line < 0) {
            continue;
        }
        m_Pieces.push_back(piece);
        m_Objects.push_back(object);
    }
    // Partners, now that every teleporter of the step has its index (a step has a handful of
    // pieces: a look through them beats a map).
    const auto indexOf = [this](const engine::GameObject* object) {
        return static_cast<int>(std::find(m_Objects.begin(), m_Objects.end(), object) -
                                m_Objects.begin());
    };
    for (const LevelManager::BuiltObstacle& built : level.Obstacles()) {
        const engine::GameObject* object = built.m_Object.Get();
        const auto* teleporter = object ? object->GetComponent<Teleporter>() : nullptr;
        const int self = indexOf(object);
        if (!teleporter || self == static_cast<int>(m_Objects.size()) ||
            !teleporter->m_TeleporterLinked) {
            continue;
        }
        const int partner = indexOf(&teleporter->m_TeleporterLinked->GetGameObject());
        if (partner != static_cast<int>(m_Objects.size())) {
            m_Pieces[static_cast<std::size_t>(self)].partner = partner;
        }
    }

    for (const LevelManager::BuiltWall& built : level.PatternWalls()) {
        const PatternWall* wall = built.m_Wall.Get();
        if (built.m_Step != step || built.m_Kind != LevelManager::WallKind::Bifurcation || !wall) {
            continue;
        }
        const int gap = LineAt(wall->Start().y);
        if (gap >= 0) {
            m_Slides.push_back({gap, wall->Start().x, wall->End().x});
        }
    }
}

float PourJudge::Trace(float x, float value, int line, int depth, bool inside) const {
    for (int i = line; i < m_Lines && value > 0.0f; ++i) {
        for (const Piece& piece : m_Pieces) {
            if (piece.line != i || (inside && i == line)) {
                continue;
            }
            // A sliding gate is under the stream for the share of its travel it covers. A still
            // one covers its compartment, the left edge in and the right edge out, so that a ball
            // on the wall between two compartments is counted in one of them.
            const float left = piece.x - piece.width / 2.0f;
            const float share =
                piece.range > 0.0f
                    ? std::min(1.0f, piece.width / (2.0f * piece.range + piece.width))
                    : (x >= left && x < left + piece.width ? 1.0f : 0.0f);
            if (share <= 0.0f) {
                continue;
            }
            switch (piece.kind) {
            case Kind::Multiplier:
                value *= 1.0f + share * static_cast<float>(piece.number);
                break;
            case Kind::Subtractor:
                value = std::max(0.0f, value - share * static_cast<float>(piece.number));
                break;
            case Kind::BreakableWall:
                // Too few balls to break it: they rest there for good.
                if (value < static_cast<float>(piece.number)) {
                    return 0.0f;
                }
                break;
            case Kind::Bumper:
                if (depth < c_MaxDetours) {
                    float thrown = 0.0f;
                    for (const float at : c_ThrowSamples) {
                        thrown += Trace(at * m_Width, value, 0, depth + 1, false);
                    }
                    return thrown / static_cast<float>(std::size(c_ThrowSamples));
                }
                break;
            case Kind::Teleporter:
                if (depth < c_MaxDetours && piece.number > 0 && piece.partner >= 0) {
                    const Piece& exit = m_Pieces[static_cast<std::size_t>(piece.partner)];
                    const float coef = (x - piece.x) / (piece.width / 2.0f);
                    return Trace(exit.x + coef * exit.width / 2.0f, value, exit.line, depth + 1,
                                 true);
                }
                break;
            }
        }
        // The gap under the line: a stream landing on a bifurcation wall runs down to its
        // lower end and leaves it on the far side.
        for (const Slide& slide : m_Slides) {
            const float low = std::min(slide.fromX, slide.toX);
            const float high = std::max(slide.fromX, slide.toX);
            if (slide.gap == i && x > low && x < high) {
                x = slide.toX + (slide.toX > slide.fromX ? c_SlideOff : -c_SlideOff);
            }
        }
    }
    return value;
}

float PourJudge::Outcome(float spoutX, float value) const {
    float total = 0.0f;
    for (const float offset : c_Spread) {
        total += Trace(spoutX + offset, value, 0, 0, false);
    }
    return total / static_cast<float>(std::size(c_Spread));
}

float PourJudge::BestSpoutX(float minX, float maxX, float value, float currentX) const {
    float best = std::clamp(currentX, minX, maxX);
    float bestOutcome = Outcome(best, value);
    for (float x = minX; x <= maxX + 1e-4f; x += c_ScanStep) {
        const float outcome = Outcome(x, value);
        const bool better = outcome > bestOutcome * (1.0f + c_Tie);
        const bool asGoodAndNearer = outcome >= bestOutcome * (1.0f - c_Tie) &&
                                     std::fabs(x - currentX) < std::fabs(best - currentX);
        if (better || asGoodAndNearer) {
            best = x;
            bestOutcome = std::max(outcome, bestOutcome);
        }
    }
    return best;
}
