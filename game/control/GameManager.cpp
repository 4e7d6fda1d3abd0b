#include "game/control/GameManager.h"

#include "engine/core/Log.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/balls/Ball.h"
#include "game/balls/BallBucket.h"
#include "game/balls/BallManager.h"
#include "game/balls/FinalBallBucket.h"
#include "game/builder/LevelManager.h"
#include "game/control/GeneralManager.h"
#include "game/core/Constants.h"
#include "game/core/MoneyManager.h"
#include "game/core/SavedCounter.h"
#include "game/core/StarManager.h"
#include "game/core/StoreKeys.h"
#include "game/feedback/AnimCamera.h"
#include "game/feedback/SoundManager.h"
#include "game/level/LevelStep.h"
#include "game/level/ThemeManager.h"
#include "services/Services.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

bool CohortIs(std::string_view cohort) {
    return services::Services::Publisher().GetCohort() == cohort;
}

double Now() {
    return engine::Engine::Get().GetTime().GetTimeExact();
}

} // namespace

void GameManager::OnWake() {
    m_GeneralManager = GeneralManager::Instance();
    m_GeneralManager->OnEnterMenu.Add(*this, [this] { OnEnterMenu(); });
    m_GeneralManager->OnGameStart.Add(*this, [this] { OnGameStart(); });
    m_BallManager = BallManager::Instance();
    m_LevelManager = LevelManager::Instance();
    engine::Engine::Get().GetTime().SetTargetFrameRate(60);
}

void GameManager::OnEnterMenu() {
    OnDifficultyUpdated.Raise();
    ThemeManager::Instance()->Init();
    m_LevelManager->CreatLevel();
    AnimCamera::Instance()->SetFirstPosition();
    m_CurrentStep = -1;
    Coin = MoneyManager::Instance()->Money();
    OnCoinRead.Raise(Coin);
    m_NbrStarsCollectedBeforeLevel = StarManager::Instance()->CumulatedStars();
}

void GameManager::OnGameStart() {
    Score = 0;
}

void GameManager::BeginLevel(int _NbrStep) {
    m_NbrStep = _NbrStep;
    m_LevelStepList.clear();
}

void GameManager::AddLevelStep(LevelStep& _LevelStep) {
    m_LevelStepList.emplace_back(_LevelStep);
}

void GameManager::AddBallBucket(BallBucket& _BallBucket) {
    m_BallBucketList.emplace_back(_BallBucket);
}

void GameManager::UpdateGoal(int) {
    if (CohortIs(Constants::AbTest::c_AB_StarsThersholds_Easier1)) {
        m_GoalStar1 = 40;
        m_GoalStar2 = 105;
        m_GoalStar3 = 170;
    } else if (CohortIs(Constants::AbTest::c_AB_StarsThersholds_Harder1)) {
        m_GoalStar1 = 50;
        m_GoalStar2 = 175;
        m_GoalStar3 = 300;
    } else {
        m_GoalStar1 = 50;
        m_GoalStar2 = 125;
        m_GoalStar3 = 200;
    }
    OnGoalUpdated.Raise();
}

void GameManager::AddActiveBall(Ball&) {
    ++m_NbActiveBall;
}

// A ball that arrives before the step's pour has made as many (one that lay on a ledge of an
// earlier step, say) must not end the step while the controlled bucket still holds balls.
bool GameManager::StepHasPoured() const {
    const BallBucket* controlled = m_ControlledBallBucket.Get();
    return (!controlled || controlled->NbBallInsideBuffer() <= 0) &&
           m_BallManager->NbBallRequested() == 0;
}

void GameManager::CollectBall(Ball&, int _BallCollected) {
    m_NbCollectedBall = _BallCollected;
    m_WaitingForBalls = true;
    m_TimingReceiveBall = Now();
    if (_BallCollected >= m_NbActiveBall && StepHasPoured()) {
        StepCompleted();
    }
}

void GameManager::StepCompleted() {
    m_WaitingForBalls = false;
    if (m_StepEnding) {
        return;
    }
    OnStepCompleted.Raise();
    GoToNextStep();
}

void GameManager::GoToNextStep() {
    // A step ends once: a late arrival or the stopped-ball check during the break before the
    // next step (an interstitial stays open as long as the player watches it) must not start
    // another break, nor step past the last step.
    if (m_StepEnding) {
        return;
    }
    m_StepEnding = true;
    if (m_CurrentStep >= 0 && CohortIs(Constants::AbTest::c_AB_FS_OnEachStep)) {
        StartRoutine(ShowFS(c_InterstitialDelay));
    } else {
        NextStep();
    }
}

engine::Routine GameManager::ShowFS(float _Delay) {
    co_await engine::WaitSeconds{_Delay};
    engine::Handle<GameManager> self(this);
    services::Services::Publisher().ShowInterstitial([self] {
        if (GameManager* manager = self.Get()) {
            manager->NextStep();
        }
    });
}

void GameManager::NextStep() {
    m_WaitingForBalls = false;
    m_StepEnding = false;
    ++m_CurrentStep;
    OnFeverOff.Raise();
    m_NbActiveBall = 0;
    m_NbCollectedBall = 0;
    const auto step = static_cast<std::size_t>(m_CurrentStep);
    assert(step < m_LevelStepList.size() && step < m_BallBucketList.size() &&
           "NextStep past the last step: the level builder must register every step and bucket");
    m_CurrentLevelStep = m_LevelStepList[step];
    m_ControlledBallBucket = m_BallBucketList[step];
    if (BallBucket* controlled = m_ControlledBallBucket.Get()) {
        controlled->SetReceiving(false);
    }
    if (step + 1 < m_BallBucketList.size()) {
        m_ReceivingBallBucket = m_BallBucketList[step + 1];
        if (BallBucket* receiving = m_ReceivingBallBucket.Get()) {
            receiving->SetReceiving(true);
        }
    }
    OnNextStep.Raise();
    if (m_CurrentStep >= 1) {
        SoundManager::Instance()->playStepPassed();
    }
}

void GameManager::OnUpdate() {
    if (SettlesOutcome() && !m_Settling && !m_StepEnding && m_CurrentStep >= 0 &&
        m_GeneralManager->m_GameState == GameStateList::playing && NothingLeft()) {
        // Scrolling through empty steps would only delay the result.
        EndGame();
        return;
    }
    ArmWhenNothingCanArrive();
    if (!m_WaitingForBalls) {
        return;
    }
    // With the clock's margin (Time::c_ElapsedSlack), the 1.5 s falls on the same frame at any
    // time of a run, so that a level replayed alone ends its steps as it did in a longer run.
    if (Now() <= m_TimingReceiveBall + c_StoppedBallDelay + engine::Time::c_ElapsedSlack ||
        !StepHasPoured()) {
        return;
    }
    if (m_CurrentStep >= m_NbrStep - 1) {
        EndGame();
        return;
    }
    m_WaitingForBalls = false;
    GoToNextStep();
}

// Without this a step in which no ball ever arrives would wait for ever: only an arrival arms
// the check. It arms once nothing of the step is left to pour or queued, and then the step ends
// 1.5 s after the last moment a ball was seen falling: a step whose balls are merely slow to
// fall is not cut short, and balls that came to rest on a ledge, a cap or a breakable wall they
// cannot break do not hold it back.
void GameManager::ArmWhenNothingCanArrive() {
    if (m_StepEnding || m_CurrentStep < 0 || m_NbCollectedBall > 0 ||
        m_GeneralManager->m_GameState != GameStateList::playing) {
        return;
    }
    if (m_WaitingForBalls) {
        if (AnyBallFalling()) {
            m_TimingReceiveBall = Now();
        }
        return;
    }
    const BallBucket* controlled = m_ControlledBallBucket.Get();
    if (!controlled || controlled->NbBallInsideBuffer() > 0 ||
        m_BallManager->NbBallRequested() > 0) {
        return;
    }
    m_WaitingForBalls = true;
    m_TimingReceiveBall = Now();
}

bool GameManager::AnyBallFalling() const {
    for (auto* pooled : m_BallManager->m_Pool->EnabledObjects()) {
        if (pooled && pooled->PooledObject().IsFalling()) {
            return true;
        }
    }
    return false;
}

void GameManager::FinalCollectBall(Ball&, int, int _BallCollected,
                                   std::int64_t _BallCollectedBuffer) {
    m_NbCollectedBall = _BallCollected;
    m_FinalBuffer = _BallCollectedBuffer;
    Score = _BallCollectedBuffer + m_Ledger.Settled();
    m_ScoreBuffer = Score;
    UpdateStarsCollected(_BallCollected);
    if (m_NbrStarsCollected == 3 && !m_Settling && SettlesOutcome() &&
        m_GeneralManager->m_GameState == GameStateList::playing) {
        m_Settling = true;
        StartRoutine(SettleLevel());
    }
    // The HUD follows the score as it grows: its number, gauge and stars.
    OnScoreShown.Raise(Score);
    StarManager::Instance()->SetStar(m_NbrStarsCollected + m_NbrStarsCollectedBeforeLevel);
    if (_BallCollected >= m_NbActiveBall && StepHasPoured()) {
        engine::Log::Debug("End Game");
        EndGame();
    } else {
        m_WaitingForBalls = true;
        m_TimingReceiveBall = Now();
    }
}

void GameManager::UpdateStarsCollected(int _NbrBall) {
    int id = 0;
    int goal = 0;
    float fill = 0.0f;
    const auto n = static_cast<float>(_NbrBall);
    switch (m_NbrStarsCollected) {
    case 0:
        id = 1;
        goal = m_GoalStar1;
        fill = n / static_cast<float>(m_GoalStar1);
        break;
    case 1:
        id = 2;
        goal = m_GoalStar2;
        fill =
            (n - static_cast<float>(m_GoalStar1)) / static_cast<float>(m_GoalStar2 - m_GoalStar1);
        break;
    case 2:
        id = 3;
        goal = m_GoalStar3;
        fill =
            (n - static_cast<float>(m_GoalStar2)) / static_cast<float>(m_GoalStar3 - m_GoalStar2);
        break;
    default:
        return;
    }
    ::FinalBallBucket* bucket = m_LevelManager ? m_LevelManager->FinalBallBucket() : nullptr;
    if (bucket) {
        bucket->UpdateStarDisplay(id, fill);
    }
    if (_NbrBall >= goal) {
        m_NbrStarsCollected = id;
        if (bucket) {
            bucket->AffichageStarCompleted(id);
        }
    }
}

void GameManager::EndGame() {
    if (m_Settling) {
        return;
    }
    if (m_ScoreBuffer < m_GoalStar1) {
        engine::Log::Debug("Game Lose");
        GameLose();
    } else {
        UpdateStarsCollected(m_NbCollectedBall);
        GameWin();
    }
    m_WaitingForBalls = false;
}

void GameManager::GameLose() {
    if (m_GeneralManager->m_GameState != GameStateList::playing) {
        return;
    }
    engine::Log::Debug("Game lose");
    StarManager::Instance()->EndLevel();
    m_GeneralManager->GameLose();
}

void GameManager::GameWin() {
    if (m_GeneralManager->m_GameState != GameStateList::playing) {
        return;
    }
    engine::SettingsStore& store = engine::Engine::Get().GetStore();
    // The level's counters, the raised level included, are one commit.
    const engine::StoreBatch batch(store);
    StarManager::Instance()->EndLevel();
    MoneyManager::Instance()->SetMoney(Coin, true, false);
    SoundManager::Instance()->playLevelPassed();
    m_IsBestScore = SavedCounter::Read(StoreKeys::c_BestScore) < m_ScoreBuffer;
    if (m_IsBestScore) {
        // The store keeps ints; the tuning bounds keep a score far below (ValueLedger).
        store.SetInt(StoreKeys::c_BestScore, static_cast<int>(std::min<std::int64_t>(
                                                 m_ScoreBuffer, std::numeric_limits<int>::max())));
    }
    m_GeneralManager->GameWin();
}

bool GameManager::SettlesOutcome() const {
    const LevelManager* level = m_LevelManager.Get();
    return level && level->m_levelData.SettleOutcome;
}

bool GameManager::NothingLeft() const {
    // With no ball waiting to be made, the ledger's value in play is all in the scene; the scene
    // is looked at too (rarely: only once the ledger says so), so that a level never ends with
    // value still in it.
    return m_BallManager->NbBallRequested() == 0 && m_Ledger.InPlay() <= FinalValue() &&
           RestingValue() == 0;
}

engine::Routine GameManager::SettleLevel() {
    co_await engine::WaitSeconds{c_SettleDelay};
    const std::int64_t from = m_ScoreBuffer;
    const std::int64_t value = CollectWhatIsLeft();
    m_Ledger.Settled(value);
    const std::int64_t to = from + value;
    ::FinalBallBucket* bucket = m_LevelManager ? m_LevelManager->FinalBallBucket() : nullptr;
    engine::tween::Float(*this, static_cast<float>(from), static_cast<float>(to), c_CountUpDuration,
                         [this, bucket = engine::Handle<::FinalBallBucket>(bucket)](float shown) {
                             const std::int64_t n = std::llround(shown);
                             if (::FinalBallBucket* target = bucket.Get()) {
                                 target->UpdateTextNbrBalls(n);
                             }
                             OnScoreShown.Raise(n);
                         })
        .SetEase(engine::Ease::OutSine);
    co_await engine::WaitSeconds{c_CountUpDuration};
    Score = m_ScoreBuffer = m_FinalBuffer + m_Ledger.Settled();
    m_Settling = false;
    EndGame();
}

std::int64_t GameManager::CollectWhatIsLeft() {
    // A multiplier's new balls not made yet are owed to the level: counted as they stand.
    const std::int64_t owed = m_BallManager->CancelRequests();
    m_Ledger.Multiplied(owed);
    std::int64_t value = owed;
    for (const engine::Handle<BallBucket>& handle : m_BallBucketList) {
        if (BallBucket* bucket = handle.Get()) {
            value += bucket->NbBallInsideBuffer();
            bucket->NbBallInsideBuffer(0);
            bucket->NbBallInside(0);
            bucket->UpdateTextNbrBalls(0);
        }
    }
    const ::FinalBallBucket* finalBucket = m_LevelManager->FinalBallBucket();
    engine::Vec3 target = finalBucket ? finalBucket->GetTransform().GetPosition() : engine::Vec3{};
    if (const engine::TextRenderer* counter =
            finalBucket ? finalBucket->m_TextNbrBalls.Get() : nullptr) {
        target = counter->GetTransform().GetPosition();
    }
    int index = 0;
    for (auto* pooled : m_BallManager->m_Pool->EnabledObjects()) {
        if (!pooled) {
            continue;
        }
        Ball& ball = pooled->PooledObject();
        if (ball.HasArrived() || ball.IsLeaving()) {
            continue;
        }
        value += ball.BallValue();
        // Staggered, so that the balls stream in rather than land as one.
        const float spread = static_cast<float>(index++ % 7) / 6.0f;
        ball.Leave(engine::Lerp(c_SettleFlightMin, c_SettleFlightMax, spread), &target);
    }
    return value;
}

std::int64_t GameManager::RestingValue() const {
    std::int64_t value = 0;
    if (const BallManager* balls = m_BallManager.Get(); balls && balls->m_Pool) {
        for (const auto* list :
             {&balls->m_Pool->EnabledObjects(), &balls->m_Pool->ReadyToDisableObjects()}) {
            for (auto* pooled : *list) {
                if (!pooled) {
                    continue;
                }
                const Ball& ball = pooled->PooledObject();
                if (!ball.HasArrived() && !ball.IsLeaving()) {
                    value += ball.BallValue();
                }
            }
        }
    }
    for (const engine::Handle<BallBucket>& handle : m_BallBucketList) {
        if (const BallBucket* bucket = handle.Get()) {
            value += bucket->NbBallInsideBuffer();
        }
    }
    return value;
}

std::int64_t GameManager::FinalValue() const {
    const ::FinalBallBucket* bucket = m_LevelManager ? m_LevelManager->FinalBallBucket() : nullptr;
    return bucket ? bucket->NbBallInsideBuffer() : 0;
}

void GameManager::ArrangeWinForTests(int _NbrStarsCollectedBeforeLevel, bool _IsBestScore) {
    m_NbrStarsCollectedBeforeLevel = _NbrStarsCollectedBeforeLevel;
    m_IsBestScore = _IsBestScore;
}

void GameManager::MultiplyStarsWithRV() {
    StarManager* stars = StarManager::Instance();
    stars->SetStar(m_NbrStarsCollectedBeforeLevel + 3 * m_NbrStarsCollected);
    // Only a won level offers the reward: it is saved at once.
    stars->EndLevel();
}
