// Obstacle placement of the level builder: what stands in the compartments, the gate of an
// oscillating line, the sand cohorts' blades and peg zones, and the teleporter pairs.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/balls/LevelTemplates.h"
#include "game/builder/LevelBuildReport.h"
#include "game/builder/LevelManager.h"
#include "game/level/GameObjectPackage.h"
#include "game/level/LevelStep.h"
#include "game/obstacles/BreakableWall.h"
#include "game/obstacles/Bumper.h"
#include "game/obstacles/Obstacle.h"
#include "game/obstacles/ObstacleTemplates.h"
#include "game/obstacles/Oscillate.h"
#include "game/obstacles/SpinningBlades.h"
#include "game/obstacles/Teleporter.h"

#include <algorithm>
#include <cassert>

namespace {

// An obstacle is this share of its line's height; a compartment at least this share of the
// level's width holds no subtractor, bumper or teleporter.
constexpr float c_ObstacleHeight = 0.4f;
// The test is strict: in a level 10 wide a compartment of 6.5 counts as narrow and one of 6.6 or
// more does not. A line without any inner wall is a single compartment of the full width, so it
// never counts as narrow.
constexpr float c_NarrowWidth = 0.66f;
// Breakable walls stand only in compartments strictly between these widths.
constexpr float c_BreakableWallMinWidth = 3.0f;
constexpr float c_BreakableWallMaxWidth = 10.0f;
constexpr float c_BreakableWallThickness = 1.0f;
// The oscillating gate: its width, and how far inside the side walls it turns around.
constexpr float c_OscillateWidth = 4.0f;
// Half of c_OscillateWidth, so at its turning point the gate's edge just reaches the level's side.
// In a level 12 wide the centre travels to 4 and the edge to 6. Change the two constants together.
constexpr float c_OscillateMargin = 2.0f;
// Picks tried for each end of a teleporter pair.
constexpr int c_TeleporterAttempts = 50;

// Where a bumper aims: 2 to 3 above the top of the obstacle zone, within 0.4 x the width.
engine::Vec2 BumperGoalHeight(float yRef) {
    return {yRef + 2.0f, yRef + 3.0f};
}
// The range is symmetric because levels are centred on x = 0: a width of 10 gives goals from -4 to
// 4.
engine::Vec2 BumperGoalX(float width) {
    return {-0.4f * width, 0.4f * width};
}

} // namespace

// Must run before a step is built: PlaceObstacle asserts that its template is set, and
// CreatePatternWall instantiates m_PatternWall. The wall thickness and the height ratio kept here
// also drive the layout: the thickness goes to walls, pegs and blades, and the ratio says how many
// times higher a line is than the gap under it.
void LevelManager::EquipObstacles(const ObstacleData& _Data) {
    m_PatternWall = LevelTemplates::PatternWall();
    m_LargeurPatternWall = _Data.LargeurPatternWall;
    m_RatioHauteurMultiplicateurBifurcetion = _Data.RatioHauteurMultiplicateurBifurcetion;
    m_multiplicatorPrefab = ObstacleTemplates::Multiplicator(_Data);
    m_substractorPrefab = ObstacleTemplates::Substractor(_Data);
    m_bumperPrefab = ObstacleTemplates::Bumper(_Data);
    m_TeleporterObject = ObstacleTemplates::Teleporter(_Data);
    m_BreakableWallObject = ObstacleTemplates::BreakableWall(_Data);
    m_SpinningBlades = ObstacleTemplates::SpinningBlades(_Data);
    m_PatchinkoPole = ObstacleTemplates::PatchinkoPole();
    m_BallShrinkerPrefab = ObstacleTemplates::Ballshrinker();
}

// The obstacles of this builder are created through here, so that each one is recorded in
// m_Obstacles under m_StepBuilding; FillEmptyStep counts those records. The caller still has to
// run the component's own Init on the returned object. A null parent leaves the object outside the
// step's transform, but it is recorded for the step all the same.
engine::GameObject& LevelManager::PlaceObstacle(const engine::Template& _Template,
                                                engine::Vec3 _Position,
                                                engine::Transform* _Parent) {
    assert(_Template && "an obstacle template of the level builder is not set");
    engine::GameObject& object = _Template.Instantiate(_Parent);
    object.GetTransform().SetPosition(_Position);
    // The wall thickness is handed over here, before the caller's Init runs. Objects without an
    // Obstacle component are placed and recorded without it.
    if (Obstacle* obstacle = object.GetComponent<Obstacle>()) {
        obstacle->m_LargeurPatternWall = m_LargeurPatternWall;
    }
    m_Obstacles.push_back({m_StepBuilding, &object});
    return object;
}

// Keeps the compartment in two lists: the slot list, which is cleared at the start of each step
// and from which teleporters and late gates draw, and m_FreeCompartments, which tags the
// compartment with its step. TakeFreeCompartment must remove it from both.
void LevelManager::AddFreeCompartment(engine::Vec3 _Position, engine::Vec2 _Size) {
    m_LevelPatternEmptySlotList.emplace_back(_Position, _Size);
    m_FreeCompartments.push_back({m_StepBuilding, LevelPatternEmptySlot(_Position, _Size)});
}

void LevelManager::TakeFreeCompartment(const LevelPatternEmptySlot& _Slot) {
    // Copied first, because _Slot may refer to an element of the very list that is erased from
    // next.
    const engine::Vec3 at = _Slot.m_Position;
    // Exact float comparison works here because both lists were given the same position value.
    // Nothing may recompute or shift a slot's position between adding and taking it.
    std::erase_if(m_LevelPatternEmptySlotList,
                  [at](const LevelPatternEmptySlot& slot) { return slot.m_Position == at; });
    std::erase_if(m_FreeCompartments, [this, at](const FreeCompartment& free) {
        return free.m_Step == m_StepBuilding && free.m_Slot.m_Position == at;
    });
}

// Walks the compartments between neighbouring limits from left to right and puts at most one
// obstacle in each. The choices are tried in a fixed order: empty, subtractor, bumper, breakable
// wall, and a multiplier when none of them applies. Each choice has its own random draw, so a
// ratio is the chance given that the earlier choices failed, not a share of all compartments. The
// limits must be in ascending order; fewer than two limits mean no compartment.
void LevelManager::CreatObstacle(float _PosYMin, float _PosYMax, float _PosYRef,
                                 const std::vector<float>& _LimitsX, bool _SubstractorAllowed,
                                 bool _BumperAllowed, bool _BreakableWallAllowed,
                                 LevelStep& _LevelStep) {
    if (_LimitsX.size() < 2) {
        return;
    }
    const float width = m_widthLevel;
    const float cy = (_PosYMin + _PosYMax) / 2.0f;
    // A line from y = 2 to y = 7 gives a centre of 4.5 and an obstacle height of 2.
    const float h = c_ObstacleHeight * (_PosYMax - _PosYMin);
    // Local copies, cleared after the first hit, so that one line gets at most one bumper and one
    // breakable wall. The subtractor limit is counted in a member instead, because it holds for
    // the whole step.
    bool bumperAllowed = _BumperAllowed;
    bool breakableAllowed = _BreakableWallAllowed;
    for (std::size_t k = 0; k + 1 < _LimitsX.size(); ++k) {
        const float w = _LimitsX[k + 1] - _LimitsX[k];
        const engine::Vec3 centre{(_LimitsX[k] + _LimitsX[k + 1]) / 2.0f, cy, 0.0f};
        if (!engine::Random::Chance(m_levelData.RatioObstacle)) {
            // The stored height is already the obstacle height, so FillEmptyStep can pass the size
            // straight to Init.
            AddFreeCompartment(centre, {w, h});
            continue;
        }
        const float b = engine::Random::Range(0.0f, 1.0f);
        const bool narrow = w < c_NarrowWidth * width;
        if (b < m_levelData.RatioSubstractor && _SubstractorAllowed &&
            m_NbrSubCreatedInThisStep < m_levelData.NbrMaxSubByStep && narrow) {
            ++m_NbrSubCreatedInThisStep;
            PlaceObstacle(m_substractorPrefab, centre, &_LevelStep.GetTransform())
                .GetComponent<Obstacle>()
                ->Init(w, h, &m_levelData);
            continue;
        }
        if (bumperAllowed) {
            const float c = engine::Random::Range(0.0f, 1.0f);
            if (c < m_levelData.RatioBumper && narrow) {
                // The bumper is not parented to the step, unlike the gates. Its goal height is
                // measured from _PosYRef, the top of the whole zone, not from the top of this
                // line.
                PlaceObstacle(m_bumperPrefab, centre, nullptr)
                    .GetComponent<Bumper>()
                    ->Init(w, h, BumperGoalHeight(_PosYRef), BumperGoalX(width));
                bumperAllowed = false;
                continue;
            }
        }
        if (breakableAllowed) {
            const float d = engine::Random::Range(0.0f, 1.0f);
            // Width is checked after the draw, so a compartment of unsuitable width leaves
            // breakableAllowed set and a later one in the line can still get the wall.
            if (w > c_BreakableWallMinWidth && w < c_BreakableWallMaxWidth &&
                d < m_levelData.RatioBreakableWall) {
                CreateBreakableWall(centre.x, centre.y, w);
                breakableAllowed = false;
                continue;
            }
        }
        PlaceObstacle(m_multiplicatorPrefab, centre, &_LevelStep.GetTransform())
            .GetComponent<Obstacle>()
            ->Init(w, h, &m_levelData);
    }
}

// The package variant of CreatObstacle: the package alone decides what stands in a compartment,
// and a null pick leaves it free. No width, ratio or per-step limit is applied, and subtractors
// picked here do not raise m_NbrSubCreatedInThisStep.
void LevelManager::CreateObstacle(float _PosYMin, float _PosYMax, float _PosYRef,
                                  const std::vector<float>& _LimitsX,
                                  const GameObjectPackage& _Package, LevelStep& _LevelStep) {
    if (_LimitsX.size() < 2) {
        return;
    }
    const float cy = (_PosYMin + _PosYMax) / 2.0f;
    const float h = c_ObstacleHeight * (_PosYMax - _PosYMin);
    for (std::size_t k = 0; k + 1 < _LimitsX.size(); ++k) {
        const float w = _LimitsX[k + 1] - _LimitsX[k];
        const engine::Vec3 centre{(_LimitsX[k] + _LimitsX[k + 1]) / 2.0f, cy, 0.0f};
        const engine::Template* picked = _Package.GetRandomObject();
        if (!picked) {
            AddFreeCompartment(centre, {w, h});
            continue;
        }
        engine::GameObject& object = PlaceObstacle(*picked, centre, &_LevelStep.GetTransform());
        Obstacle* obstacle = object.GetComponent<Obstacle>();
        assert(obstacle && "every template of a package must carry an Obstacle");
        obstacle->Init(w, h, &m_levelData);
        // A bumper also needs its goal ranges, which the general Init does not carry, so it gets a
        // second Init after the first.
        if (auto* bumper = dynamic_cast<Bumper*>(obstacle)) {
            bumper->Init(w, h, BumperGoalHeight(_PosYRef), BumperGoalX(m_widthLevel));
        }
    }
}

// Adds gates in randomly chosen free compartments until the step holds NbrMinObstacleByStep
// obstacles or no compartment is left. With a minimum of 3, one obstacle placed and four free
// compartments, it adds two gates; with a single free compartment it adds one and stops short.
// Each pass removes its slot, so the loop ends.
void LevelManager::FillEmptyStep(int _StepIndex, LevelStep& _LevelStep) {
    // Counts every record of the step, so single pegs, blades and teleporter ends count towards
    // the minimum too.
    const auto placed = [this, _StepIndex] {
        return std::count_if(
            m_Obstacles.begin(), m_Obstacles.end(),
            [_StepIndex](const BuiltObstacle& o) { return o.m_Step == _StepIndex; });
    };
    std::vector<LevelPatternEmptySlot>& slots = m_LevelPatternEmptySlotList;
    while (placed() < m_levelData.NbrMinObstacleByStep && !slots.empty()) {
        const auto pick =
            static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(slots.size())));
        // A copy, since TakeFreeCompartment erases the element and the size is still needed below.
        const LevelPatternEmptySlot slot = slots[pick];
        TakeFreeCompartment(slot);
        // A gate, as a compartment's draw would have chosen it.
        const engine::Template* gate = &m_multiplicatorPrefab;
        // The first step gets no subtractor, the rule CreatePatternLines also applies, and the
        // limit is shared with the subtractors already drawn for the step.
        if (_StepIndex > 0 && m_NbrSubCreatedInThisStep < m_levelData.NbrMaxSubByStep &&
            slot.m_Size.x < c_NarrowWidth * m_widthLevel &&
            engine::Random::Chance(m_levelData.RatioSubstractor)) {
            ++m_NbrSubCreatedInThisStep;
            gate = &m_substractorPrefab;
        }
        PlaceObstacle(*gate, slot.m_Position, &_LevelStep.GetTransform())
            .GetComponent<Obstacle>()
            ->Init(slot.m_Size.x, slot.m_Size.y, &m_levelData);
    }
}

// Places one gate of fixed width for the whole line, at a random point of its travel. No
// compartments are recorded, so an oscillating line offers no place to teleporters or late gates.
void LevelManager::CreateObstacleOscillate(float _PosYMin, float _PosYMax, bool _SubstractorAllowed,
                                           LevelStep& _LevelStep) {
    const float x0 = engine::Random::Range(-1.0f, 1.0f);
    const float b = engine::Random::Range(0.0f, 1.0f);
    // The travel to each side of the centre: 3 in a level 10 wide, so a draw of x0 = -0.5 starts
    // the gate at x = -1.5.
    const float range = m_widthLevel / 2.0f - c_OscillateMargin;
    const engine::Template* gate = &m_multiplicatorPrefab;
    if (b < m_levelData.RatioSubstractor && _SubstractorAllowed &&
        m_NbrSubCreatedInThisStep < m_levelData.NbrMaxSubByStep) {
        ++m_NbrSubCreatedInThisStep;
        gate = &m_substractorPrefab;
    }
    engine::GameObject& object = PlaceObstacle(
        *gate, {x0 * range, (_PosYMin + _PosYMax) / 2.0f, 0.0f}, &_LevelStep.GetTransform());
    object.GetComponent<Obstacle>()->Init(c_OscillateWidth,
                                          c_ObstacleHeight * (_PosYMax - _PosYMin), &m_levelData);
    if (Oscillate* oscillate = object.GetComponent<Oscillate>()) {
        oscillate->Init(range, m_GameManager->VitesseOscilatte());
    }
}

// Each entry of BreakableWallList is equally likely, so a goal listed twice is drawn twice as
// often. The list must hold at least one entry.
void LevelManager::CreateBreakableWall(float _PosX, float _PosY, float _Width) {
    const std::vector<int>& goals = m_levelData.BreakableWallList;
    assert(!goals.empty() && "breakable walls pick their goal in BreakableWallList");
    const int goal =
        goals[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(goals.size())))];
    PlaceObstacle(m_BreakableWallObject, {_PosX, _PosY, 0.0f}, nullptr)
        .GetComponent<BreakableWall>()
        ->Init(goal, _Width, c_BreakableWallThickness);
}

// Three equal blades side by side, 0.6 from each side of the level and 0.3 apart. For a width of
// 13.2 the span is 12 and a blade 3.8, with centres at -4.1, 0 and 4.1: the left blade ends at
// -2.2 and the middle one starts at -1.9.
void LevelManager::CreateSpinnningBlades(float _PosYMin, float _PosYMax) {
    const float span = m_widthLevel - 1.2f;
    const float blade = span / 3.0f - 0.2f;
    const float y = (_PosYMin + _PosYMax) / 2.0f;
    for (const float x : {-(span - blade) / 2.0f, 0.0f, (span - blade) / 2.0f}) {
        PlaceObstacle(m_SpinningBlades, {x, y, 0.0f}, nullptr)
            .GetComponent<SpinningBlades>()
            ->Init(blade, m_LargeurPatternWall);
    }
}

// Three rows of pegs, the outer two shifted by half a column against the middle one. With a width
// of 10, 5 columns and 4 pegs per row, the middle row stands at -3, -1, 1 and 3, on the column
// boundaries, and the outer rows at -4, -2, 0, 2 and 4, in the column centres.
void LevelManager::CreatePatchinkoZone(float _PosYMin, float _PosYMax, float _PoleSize,
                                       int _NbrColumn, int _PolesPerRow) {
    const float width = m_widthLevel;
    const float yA = _PosYMin + 0.2f * (_PosYMax - _PosYMin);
    // The 0.8 applies to what is left above yA, not to the whole zone: from 0 to 10 the rows lie
    // at 2, 5.2 and 8.4.
    const float yB = yA + 0.8f * (_PosYMax - yA);
    const float column = width / static_cast<float>(_NbrColumn);
    const float first = -width / 2.0f + column;
    // A single peg has no neighbour to be spaced from; the test avoids dividing by zero.
    const float spacing =
        _PolesPerRow > 1 ? (width - 2.0f * column) / static_cast<float>(_PolesPerRow - 1) : 0.0f;
    auto pole = [&](float x, float y) {
        PlaceObstacle(m_PatchinkoPole, {x, y, 0.0f}, nullptr)
            .GetTransform()
            .SetLocalScale({_PoleSize, _PoleSize, 0.6f});
    };
    const float rows[] = {yA, (yA + yB) / 2.0f, yB};
    for (int row = 0; row < 3; ++row) {
        const bool shifted = row != 1;
        const float shift = shifted ? -column / 2.0f : 0.0f;
        for (int k = 0; k < _PolesPerRow; ++k) {
            pole(first + static_cast<float>(k) * spacing + shift, rows[row]);
        }
        if (shifted) {
            // One more at the right end, half a column right of the last unshifted peg; in a
            // row of no pegs, the middle of the only column.
            const float lastX = _PolesPerRow > 0
                                    ? first + static_cast<float>(_PolesPerRow - 1) * spacing
                                    : -width / 2.0f;
            pole(lastX + column / 2.0f, rows[row]);
        }
    }
}

// Joins two free compartments by random picks. When either end is not found within its attempts,
// nothing is placed and the slots stay free for FillEmptyStep.
void LevelManager::CreateTeleporter() {
    const std::vector<LevelPatternEmptySlot>& slots = m_LevelPatternEmptySlotList;
    if (slots.empty()) {
        return;
    }
    const float narrow = c_NarrowWidth * m_widthLevel;
    const int count = static_cast<int>(slots.size());
    // Both ends are pointers into the slot list, so the list must not change until they have been
    // copied.
    const LevelPatternEmptySlot* first = nullptr;
    for (int attempt = 0; attempt < c_TeleporterAttempts && !first; ++attempt) {
        const LevelPatternEmptySlot& slot =
            slots[static_cast<std::size_t>(engine::Random::Range(0, count))];
        if (slot.m_Size.x < narrow) {
            first = &slot;
        }
    }
    if (!first) {
        return;
    }
    const LevelPatternEmptySlot* second = nullptr;
    for (int attempt = 0; attempt < c_TeleporterAttempts && !second; ++attempt) {
        const LevelPatternEmptySlot& slot =
            slots[static_cast<std::size_t>(engine::Random::Range(0, count))];
        // A different y puts the second end on another line, and a different x keeps it from
        // standing straight above or below the first.
        if (&slot != first && slot.m_Position.y != first->m_Position.y &&
            slot.m_Position.x != first->m_Position.x && slot.m_Size.x < narrow) {
            second = &slot;
        }
    }
    if (!second) {
        return;
    }
    // The two compartments are no longer free: a step's later gates must not land on them.
    const LevelPatternEmptySlot from = *first;
    const LevelPatternEmptySlot to = *second;
    TakeFreeCompartment(from);
    TakeFreeCompartment(to);
    Teleporter& a =
        *PlaceObstacle(m_TeleporterObject, from.m_Position, nullptr).GetComponent<Teleporter>();
    Teleporter& b =
        *PlaceObstacle(m_TeleporterObject, to.m_Position, nullptr).GetComponent<Teleporter>();
    // Linked only now, because each end needs the other to exist already.
    a.Init(from.m_Size, b);
    b.Init(to.m_Size, a);
}
