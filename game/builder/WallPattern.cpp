// The wall patterns of the level builder: lines, columns, vertical walls, bifurcations and the
// special gaps of the sand cohorts.
#include "engine/core/Random.h"
#include "game/builder/LevelManager.h"
#include "game/core/Constants.h"
#include "game/level/LevelStep.h"
#include "game/level/PatternWall.h"
#include "services/Services.h"

#include <algorithm>
#include <cassert>

// Builds a step from the ratios of the level data; the null package selects CreatObstacle for the
// lines. The teleporter goes before FillEmptyStep, so that it has the first choice of free
// compartments and its two ends count towards the step's minimum.
void LevelManager::CreateWallPattern(float _PosYMin, float _PosYMax, int _StepIndex,
                                     LevelStep& _LevelStep) {
    m_LevelPatternEmptySlotList.clear();
    CreatePatternLines(_PosYMin, _PosYMax, _StepIndex, _LevelStep, nullptr);
    // Drawn for every step, also one without lines or free compartments.
    if (engine::Random::Chance(m_levelData.RatioTeleporter) &&
        m_LevelPatternEmptySlotList.size() >= 2) {
        CreateTeleporter();
    }
    FillEmptyStep(_StepIndex, _LevelStep);
}

// Builds a step from its package, without teleporters. Steps beyond the list reuse the last
// package: with three entries, step 5 takes index 2.
void LevelManager::CreateStep(float _PosYMin, float _PosYMax, int _StepIndex,
                              LevelStep& _LevelStep) {
    assert(!m_levelData.PackageByStep.empty() &&
           "the package-based pattern needs at least one entry in PackageByStep");
    const std::size_t last = m_levelData.PackageByStep.size() - 1;
    const GameObjectPackage& package =
        m_levelData.PackageByStep[std::min(static_cast<std::size_t>(_StepIndex), last)];
    // The free compartments are this step's own: a gate of this step never stands in an
    // earlier step's zone.
    m_LevelPatternEmptySlotList.clear();
    CreatePatternLines(_PosYMin, _PosYMax, _StepIndex, _LevelStep, &package);
    FillEmptyStep(_StepIndex, _LevelStep);
}

// Stacks the lines from the top of the zone down, each followed by a gap except the last. Each
// line draws its walls first, since the walls define the compartments to fill and the starting
// points of the bifurcations in the gap below.
void LevelManager::CreatePatternLines(float _PosYMin, float _PosYMax, int _StepIndex,
                                      LevelStep& _LevelStep, const GameObjectPackage* _Package) {
    const int lines = m_levelData.NbrLine.ValueInRange();
    const int columns = m_levelData.NbrColumn.ValueInRange();
    // Set before the early return, because FillEmptyStep runs afterwards even for a step without
    // lines and uses both values.
    m_NbrSubCreatedInThisStep = 0;
    m_StepBuilding = _StepIndex;
    if (lines <= 0) {
        return;
    }
    const float r = m_RatioHauteurMultiplicateurBifurcetion;
    const float t = m_LargeurPatternWall;
    const float width = m_widthLevel;
    const float gap =
        (_PosYMax - _PosYMin) / (r * static_cast<float>(lines) + static_cast<float>(lines - 1));

    for (int i = 0; i < lines; ++i) {
        const float top = _PosYMax - static_cast<float>(i) * (1.0f + r) * gap;
        // The last line ends exactly at the zone's bottom, whatever the rounding above.
        const float bottom = i == lines - 1 ? _PosYMin : top - r * gap;
        // The first line of a step never oscillates.
        const bool oscillating = i >= 1 && engine::Random::Chance(m_levelData.RatioOscillate);

        std::vector<int> boundaries;
        // Only inner boundaries are drawn: five columns have boundaries 0 to 3, and a single
        // column has none.
        for (int j = 0; j <= columns - 2; ++j) {
            if (!engine::Random::Chance(m_levelData.RatioVerticalWall)) {
                continue;
            }
            boundaries.push_back(j);
            // An oscillating line gets no walls, which would stand in the gate's path, but its
            // boundaries stay recorded so bifurcations can still start from them.
            if (!oscillating) {
                PatternWall& wall = CreatePatternWall({BoundaryX(j, columns), bottom, 0.0f},
                                                      {BoundaryX(j, columns), top, 0.0f}, t,
                                                      _LevelStep.GetTransform());
                m_PatternWalls.push_back({_StepIndex, WallKind::Vertical, &wall});
            }
        }

        PatternLine line{.m_Step = _StepIndex,
                         .m_PosYMin = bottom,
                         .m_PosYMax = top,
                         .m_IsOscillating = oscillating};
        if (oscillating) {
            CreateObstacleOscillate(bottom, top, _StepIndex > 0, _LevelStep);
        } else {
            // The limits run from the left side to the right in ascending order, as the obstacle
            // methods need. Without boundaries they form one compartment of the full width.
            line.m_LimitsX.push_back(-width / 2.0f);
            for (int j : boundaries) {
                line.m_LimitsX.push_back(BoundaryX(j, columns));
            }
            line.m_LimitsX.push_back(width / 2.0f);
            if (_Package) {
                CreateObstacle(bottom, top, _PosYMax, line.m_LimitsX, *_Package, _LevelStep);
            } else {
                // Subtractors are barred from the first step, bumpers stand only in the last line,
                // and breakable walls only in the sand cohorts.
                CreatObstacle(bottom, top, _PosYMax, line.m_LimitsX, _StepIndex > 0, i == lines - 1,
                              IsSandCohort(), _LevelStep);
            }
        }
        m_PatternLines.push_back(std::move(line));

        if (i == lines - 1) {
            break;
        }
        if (IsSandCohort()) {
            const float v = engine::Random::Range(0.0f, 1.0f);
            // A single line has already left the loop, so this applies to steps of exactly two
            // lines. The blades or pegs replace the bifurcations of the gap.
            if (lines <= 2 && v < m_levelData.RatioVariousBifurcation) {
                if (engine::Random::Range(0, 2) == 1) {
                    CreateSpinnningBlades(bottom - gap, bottom);
                } else {
                    CreatePatchinkoZone(bottom - gap, bottom, t, columns, columns - 1);
                }
                continue;
            }
        }
        CreateBifurcations(boundaries, bottom, gap, columns, _LevelStep);
    }
}

// Each wall leaves a recorded boundary of the line above and lands on the same or a
// neighbouring boundary, strictly right of the previous wall's landing: the walls of a gap
// never share a lower end nor cross.
void LevelManager::CreateBifurcations(const std::vector<int>& _Boundaries, float _PosYTop,
                                      float _Gap, int _NbrColumn, LevelStep& _LevelStep) {
    // One below the leftmost boundary, so the first wall may land on boundary 0.
    int last = -1;
    std::vector<int> candidates;
    for (int v : _Boundaries) {
        if (!engine::Random::Chance(m_levelData.RatioBifurcation)) {
            continue;
        }
        candidates.clear();
        if (v > last) {
            candidates.push_back(v);
        }
        if (v != 0 && v - 1 > last) {
            candidates.push_back(v - 1);
        }
        if (v != _NbrColumn - 2 && v + 1 > last) {
            candidates.push_back(v + 1);
        }
        // Happens when earlier walls have used up the right side: with five columns and a last
        // landing on 3, a wall from boundary 3 has nowhere left to go and is dropped.
        if (candidates.empty()) {
            continue;
        }
        // With five columns and walls from 1 and 2, a first landing on 2 leaves only 3 for the
        // second wall.
        const int target = candidates[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(candidates.size())))];
        last = target;
        PatternWall& wall =
            CreatePatternWall({BoundaryX(v, _NbrColumn), _PosYTop, 0.0f},
                              {BoundaryX(target, _NbrColumn), _PosYTop - _Gap, 0.0f},
                              m_LargeurPatternWall, _LevelStep.GetTransform());
        m_PatternWalls.push_back({m_StepBuilding, WallKind::Bifurcation, &wall});
    }
}

PatternWall& LevelManager::CreatePatternWall(engine::Vec3 _Start, engine::Vec3 _End,
                                             float _Thickness, engine::Transform& _Parent) {
    engine::GameObject& object = m_PatternWall.Instantiate(&_Parent);
    PatternWall* wall = object.GetComponent<PatternWall>();
    assert(wall && "the pattern-wall template must carry a PatternWall");
    wall->Init(_Start, _End, _Thickness);
    return *wall;
}

// Boundary 0 lies one column in from the left side: with a width of 10 and five columns,
// boundaries 0 to 3 are at -3, -1, 1 and 3.
float LevelManager::BoundaryX(int _Boundary, int _NbrColumn) const {
    return -m_widthLevel / 2.0f +
           static_cast<float>(_Boundary + 1) * m_widthLevel / static_cast<float>(_NbrColumn);
}

// Asks the publisher service anew at each call; nothing is cached here.
bool LevelManager::IsSandCohort() {
    const std::string cohort = services::Services::Publisher().GetCohort();
    return cohort == Constants::AbTest::c_AB_SandBallsObstacles ||
           cohort == Constants::AbTest::c_AB_Mystery_SandBalls_Concat;
}
