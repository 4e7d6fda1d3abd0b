/*
 * Builds a whole level from templates and tuning data, then drops the first balls into it.
 * CreatLevel seeds the generator, draws the step count and calls CreateStep from the top step
 * down. Each step gets its chutes, side walls and bucket first, then its obstacle zone, and is
 * registered with the LevelBuildReport last. Handles and positions of the pieces are collected in
 * member lists that are emptied at the start of a build. OnWake has to run before the build,
 * because it fetches the report object that the steps and the balls go through. AddMoreBalls works
 * on the finished level, over several frames.
 */
#include "game/builder/LevelManager.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "game/balls/Ball.h"
#include "game/balls/BallBucket.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallRequest.h"
#include "game/balls/FinalBallBucket.h"
#include "game/balls/FinalSlot.h"
#include "game/builder/LevelBuildReport.h"
#include "game/builder/LevelDump.h"
#include "game/core/Constants.h"
#include "game/core/LevelSeed.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/SoundManager.h"
#include "game/level/LevelStep.h"
#include "services/Services.h"

#include <cassert>
#include <cmath>

namespace {

// The first bucket waits this far below the top of step 0, where the others slide to when
// their step begins.
constexpr float c_FirstBucketDrop = 12.0f;
// Ball shrinkers hang this far above the bucket they feed.
constexpr float c_ShrinkerHeight = 3.0f;
// Margins of the click mask and the background beyond the level.
constexpr float c_ClickMaskWidth = 100.0f;
constexpr float c_ClickMaskMargin = 100.0f;
constexpr float c_FondMargin = 100.0f;
// Positive z lies behind the level's plane at z = 0, since the camera looks from negative z
// (GetCameraFrustum takes its distance as -z).
constexpr float c_FondDepth = 0.75f;

} // namespace

void LevelManager::OnWake() {
    // CreatLevel and CreateStep go through this handle without testing it, so it must be set
    // before a build starts.
    m_GameManager = LevelBuildReport::Instance();
    GetCameraFrustum();
}

// Unprojects a point on the right screen edge, at the camera's distance from the plane z = 0, and
// keeps its world x. A camera at z = -50 gives a depth of 50. The result is a snapshot: a later
// change of camera or screen size needs another call.
void LevelManager::GetCameraFrustum() {
    const std::vector<engine::Camera*> cameras =
        engine::Engine::Get().GetScenes().FindObjectsOfType<engine::Camera>();
    if (cameras.empty()) {
        return;
    }
    const engine::Camera& camera = *cameras.front();
    const float width = static_cast<float>(engine::Engine::Get().GetScreen().GetWidth());
    const float depth = -camera.GetTransform().GetPosition().z;
    m_HalfScreenWidth = camera.ScreenToWorldPoint({width, 0.0f, depth}).x;
}

::FinalBallBucket* LevelManager::FinalBallBucket() const {
    return m_FinalBallBucket.Get();
}

// The method has the same name as the class and hides it in this scope, so the type has to be
// written with the leading `::`.
void LevelManager::FinalBallBucket(::FinalBallBucket* value) {
    m_FinalBallBucket = value;
}

void LevelManager::CopyLevelDataSizes() {
    m_widthLevel = m_levelData.Width;
    m_heightBystep = m_levelData.HeightByStep;
    m_heightTopGap = m_levelData.HeightTopGap;
    m_heightBottomGap = m_levelData.HeightBottomGap;
}

// Reads the level data directly and not the copies, so it is right even before CopyLevelDataSizes
// has run.
float LevelManager::StepHeight() const {
    return m_levelData.HeightByStep + m_levelData.HeightTopGap + m_levelData.HeightBottomGap;
}

void LevelManager::CreatLevel() {
    // The ball shrinker template is left out of this check because it is optional:
    // CreateBallShrinker copes without it.
    assert(m_Wall && m_Glisiere && m_BucketObject && m_FinalBucketObject && m_ClickMask &&
           m_LevelStepObject && m_Fond &&
           "LevelManager needs its templates: set them in the scene before the menu is entered");
    // Before the first draw of the level: its seed decides the layout and the play.
    LevelSeed::BeginLevelBuild(m_levelData.KeepLayoutUntilWon);
    CopyLevelDataSizes();
    const float stepHeight = StepHeight();

    // Drawn once and handed to the controller, so that its end-of-level test counts exactly
    // the steps built here.
    m_NbrStep = m_levelData.DrawStepCount();
    assert(m_NbrStep >= 1 && "the level data must allow at least one step (NbrStep.Min >= 1)");
    m_GameManager->BeginLevel(m_NbrStep);
    const float levelDepth = stepHeight * static_cast<float>(m_NbrStep);

    engine::GameObject& clickMask = m_ClickMask.Instantiate();
    clickMask.GetTransform().SetPosition({});
    clickMask.GetTransform().SetLocalScale(
        {c_ClickMaskWidth, levelDepth + c_ClickMaskMargin, 1.0f});

    // Step building only appends to these lists, so they are emptied first; otherwise a second
    // build would list the pieces of both.
    m_SideWalls.clear();
    m_Glissieres.clear();
    m_BallShrinkerPositions.clear();
    m_PatternLines.clear();
    m_PatternWalls.clear();
    m_FreeCompartments.clear();
    m_Obstacles.clear();

    engine::GameObject& root = engine::GameObject::Create("Level");
    for (int i = 0; i < m_NbrStep; ++i) {
        CreateStep(i, i == m_NbrStep - 1, root.GetTransform());
    }

    const float fondY =
        -((2.0f * m_heightTopGap + m_heightBystep) * static_cast<float>(m_NbrStep) + c_FondMargin);
    engine::GameObject& fond = m_Fond.Instantiate();
    fond.GetTransform().SetPosition({0.0f, fondY, c_FondDepth});
    fond.GetTransform().SetLocalScale({m_levelData.Width, -fondY, 1.0f});

    // The list is filled by CreateStep, one bucket a step, so step 0's bucket is at the front.
    // With no step, front() would have nothing to refer to, hence the assert on the step count.
    BallBucket& first = *m_GameManager->GetBallBucketList().front();
    first.SetReceiving(true);
    m_GameManager->NbActiveBall(0);
    const engine::Vec3 origin = first.GetTransform().GetPosition();
    const engine::Handle<LevelBuildReport> game = m_GameManager;
    for (int k = 0; k < m_NbrFirstBalls; ++k) {
        // These draws come after every layout draw, so changing the number of first balls leaves
        // the layout of the same seed alone.
        const float dx = engine::Random::Range(-0.5f, 0.5f);
        // The balls form a column: with a spacing of 1, ball 0 starts 1 above the bucket's
        // position and ball 9 starts 10 above it. The callback holds a handle and tests it, so a
        // ball handed over once the report object is gone is simply not counted.
        BallManager::Instance()->RequestBall(BallRequest(
            origin + engine::Vec3{dx, m_RadiusBall * static_cast<float>(k) + 1.0f, 0.0f},
            [game](Ball& ball) {
                if (LevelBuildReport* manager = game.Get()) {
                    manager->Ledger().Start(ball.BallValue());
                }
            }));
    }
    m_GameManager->UpdateGoal(m_NbrFirstBalls);

    // A dump asked for and not written ends the run as a failure: a script reading it would
    // otherwise read a stale level.
    if (const auto& path = LevelDump::AfterBuildPath(); path && !LevelDump::Write(*path)) {
        engine::Engine::Get().Quit(1);
    }
}

// Sets the step's vertical limits before anything else, because the chute and wall helpers read
// them. With H = 60, step 2 spans -120 down to -180, and its top is exactly the bottom of step 1.
void LevelManager::CreateStep(int _StepIndex, bool _IsLastStep, engine::Transform& _Root) {
    engine::GameObject& object = m_LevelStepObject.Instantiate(&_Root);
    LevelStep* found = object.GetComponent<LevelStep>();
    assert(found && "the step template must carry a LevelStep");
    LevelStep& step = *found;
    step.m_PosYMax = -static_cast<float>(_StepIndex) * StepHeight();
    step.m_PosYMin = step.m_PosYMax - StepHeight();

    // The right chute is made before the left one, which fixes their order in m_Glissieres. Both
    // references are kept for the final bucket of the last step.
    engine::GameObject& right = CreateGlissiere(1, step);
    engine::GameObject& left = CreateGlissiere(-1, step);
    CreateBorder(-1, step);
    CreateBorder(1, step);

    float bucketY = step.m_PosYMax;
    // From step 1 on, the bucket sits at the step's top, where the chutes of the step above end,
    // with a shrinker over it. Step 0 has no chutes above, so its bucket goes lower, at y = -12,
    // without a shrinker.
    if (_StepIndex >= 1) {
        CreateBallShrinker({0.0f, step.m_PosYMax + c_ShrinkerHeight, 0.0f}, step);
    } else {
        bucketY -= c_FirstBucketDrop;
    }
    BallBucket& bucket = CreateBucket({0.0f, bucketY, 0.0f}, step.GetTransform());
    m_GameManager->AddBallBucket(bucket);

    // The free list covers a single step, and m_StepBuilding holds the step being built. Both must
    // be updated before the pattern below runs, or this step would inherit the previous one's
    // compartments and number.
    m_LevelPatternEmptySlotList.clear();
    m_StepBuilding = _StepIndex;
    // The zone is what remains of the step without its two gaps, less 2 at the bottom and 3 at the
    // top, so its height is HeightByStep - 5.
    const float zoneBottom = step.m_PosYMin + m_levelData.HeightBottomGap + 2.0f;
    const float zoneTop = step.m_PosYMax - m_levelData.HeightTopGap - 3.0f;
    if (services::Services::Publisher().GetCohort() == Constants::AbTest::c_AB_RefactoLevelSystem) {
        CreateStep(zoneBottom, zoneTop, _StepIndex, step);
    } else {
        CreateWallPattern(zoneBottom, zoneTop, _StepIndex, step);
    }

    // The final bucket stands at the bottom of the last step, between that step's own chutes,
    // which Init receives right first. With the shrinker added here, a level of n steps has n
    // shrinkers: one for every bucket but the first.
    if (_IsLastStep) {
        engine::GameObject& finalObject = m_FinalBucketObject.Instantiate(&step.GetTransform());
        finalObject.GetTransform().SetPosition({0.0f, step.m_PosYMin, 0.0f});
        ::FinalBallBucket* finalBucket = finalObject.GetComponent<::FinalBallBucket>();
        assert(finalBucket && "the final bucket template must carry a FinalBallBucket");
        m_FinalBallBucket = finalBucket;
        finalBucket->Init(m_LargeurBucket, m_HauteurBucket, {&right, &left});
        CreateBallShrinker({0.0f, step.m_PosYMin + c_ShrinkerHeight, 0.0f}, step);
    }
    m_GameManager->AddLevelStep(step);
}

void LevelManager::CreateBallShrinker(engine::Vec3 _Position, LevelStep& _LevelStep) {
    // Recorded before the template is tested, so the list does not depend on whether a shrinker
    // object is made.
    m_BallShrinkerPositions.push_back(_Position);
    if (m_BallShrinkerPrefab) {
        m_BallShrinkerPrefab.Instantiate(&_LevelStep.GetTransform())
            .GetTransform()
            .SetPosition(_Position);
    }
}

// The chute runs from `a`, just beside the bucket at the step's bottom, up to `b`, on the side
// wall at the top of the bottom gap. A bucket 4 wide puts `a` at x = 2.1 on the right and -2.1 on
// the left.
engine::GameObject& LevelManager::CreateGlissiere(int _Side, LevelStep& _LevelStep) {
    const auto side = static_cast<float>(_Side);
    const engine::Vec3 a{side * (0.1f + m_LargeurBucket / 2.0f), _LevelStep.m_PosYMin, 0.0f};
    const engine::Vec3 b{side * m_levelData.Width / 2.0f,
                         _LevelStep.m_PosYMin + m_levelData.HeightBottomGap, 0.0f};
    engine::GameObject& chute = m_Glisiere.Instantiate(&_LevelStep.GetTransform());
    engine::Transform& transform = chute.GetTransform();
    transform.SetPosition(a);
    // The template is one unit long, so the y scale is the distance itself. The x scale of -1 on
    // the right and +1 on the left mirrors one template for both sides.
    transform.SetLocalScale({-side, (b - a).Length(), 1.0f});
    transform.SetRotation(engine::Quat::FromTo({0.0f, 1.0f, 0.0f}, (b - a).Normalized()));
    m_Glissieres.emplace_back(chute);
    return chute;
}

// The pivot is at the wall's bottom, so placing it at m_PosYMin and scaling it by the step height
// makes it end at the step's top, flush with the wall above.
void LevelManager::CreateBorder(int _Side, LevelStep& _LevelStep) {
    engine::GameObject& wall = m_Wall.Instantiate(&_LevelStep.GetTransform());
    wall.GetTransform().SetPosition(
        {static_cast<float>(_Side) * m_levelData.Width / 2.0f, _LevelStep.m_PosYMin, 0.0f});
    wall.GetTransform().SetLocalScale({1.0f, StepHeight(), 1.0f});
    m_SideWalls.emplace_back(wall);
}

BallBucket& LevelManager::CreateBucket(engine::Vec3 _Position, engine::Transform& _Parent) {
    engine::GameObject& object = m_BucketObject.Instantiate(&_Parent);
    object.GetTransform().SetPosition(_Position);
    BallBucket* bucket = object.GetComponent<BallBucket>();
    assert(bucket && "the step bucket template must carry a BallBucket");
    bucket->Init(m_LargeurBucket, m_HauteurBucket);
    return *bucket;
}

void LevelManager::CreateFinalSlot(float _PosY) {
    assert(m_FinalSlotAddScoreList.size() >= 3 &&
           "CreateFinalSlot consumes three coin values: refill m_FinalSlotAddScoreList");
    const float width = m_levelData.Width;
    // The slots split the width in three: for a width of 30 they are centred at -10, 0 and 10,
    // each 10 wide.
    for (int k = 0; k < 3; ++k) {
        const float x = -width / 3.0f + static_cast<float>(k) * width / 3.0f;
        engine::GameObject& slotObject = m_FinalBucketObject.Instantiate();
        slotObject.GetTransform().SetPosition({x, _PosY, 0.0f});
        const int index =
            engine::Random::Range(0, static_cast<int>(m_FinalSlotAddScoreList.size()));
        const int value = m_FinalSlotAddScoreList[static_cast<std::size_t>(index)];
        // Erasing the drawn entry keeps it from being picked twice, but a value listed twice can
        // still come up twice. The list shrinks for good, so six values last for two calls.
        m_FinalSlotAddScoreList.erase(m_FinalSlotAddScoreList.begin() + index);
        if (FinalSlot* slot = slotObject.GetComponent<FinalSlot>()) {
            slot->Init({width / 3.0f, 6.0f, 1.0f}, value);
        }
    }
    engine::GameObject& left = m_Wall.Instantiate();
    // The wall's pivot is at its bottom, so starting 50 below the slots with a height of 50 brings
    // its top level with `_PosY`.
    left.GetTransform().SetPosition({-width / 2.0f, _PosY - 50.0f, 0.0f});
    left.GetTransform().SetLocalScale({1.0f, 50.0f, 1.0f});
    engine::GameObject& right = m_Wall.Instantiate();
    right.GetTransform().SetPosition({width / 2.0f, _PosY - 50.0f, 0.0f});
    right.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    right.GetTransform().SetLocalScale({1.0f, 50.0f, 1.0f});
}

// Needs a built level: the bucket list must not be empty.
engine::Vec3 LevelManager::FirstBucketPosition() const {
    return m_GameManager->GetBallBucketList().front()->GetTransform().GetPosition();
}

engine::Routine LevelManager::AddMoreBalls(int _Count) {
    const engine::Handle<LevelManager> self(this);
    co_await engine::WaitSeconds{0.5f};
    // The manager can be destroyed while the routine waits, so `self` is tested after each wait,
    // before any member is used. A count of zero or less ends after the first wait.
    for (int k = 0; k < _Count && self; ++k) {
        const float dx = engine::Random::Range(-0.5f, 0.5f);
        const engine::Handle<LevelBuildReport> game = m_GameManager;
        // The bucket's position is read again for each ball, so the drops follow it if it moves.
        // The start height still grows with k: 2, 3, 4 above the bucket for a spacing of 1.
        BallManager::Instance()->RequestBall(
            BallRequest(FirstBucketPosition() +
                            engine::Vec3{dx, m_RadiusBall * static_cast<float>(k) + 2.0f, 0.0f},
                        [game](Ball& ball) {
                            if (LevelBuildReport* manager = game.Get()) {
                                // Extra balls are entered with Added, whereas the balls of the
                                // level build go through Start; keep the two apart.
                                manager->Ledger().Added(ball.BallValue());
                            }
                        }));
        HapticManager::Soft();
        SoundManager::Instance()->playBallCollected();
        co_await engine::WaitSeconds{0.1f};
    }
}
