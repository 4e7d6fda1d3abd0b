#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/builder/LevelBuildReport.h"
#include "game/core/SingletonMB.h"
#include "game/core/ValueLedger.h"

#include <cstdint>
#include <vector>

class Ball;
class BallBucket;
class BallManager;
class GeneralManager;
class LevelManager;
class LevelStep;

// The game controller: runs one level from the menu to the end of the game. It hands the
// controlled and receiving buckets over from step to step, counts the balls made and arrived
// in each step, ends a step when every ball has arrived (or 1.5 s after the last arrival),
// fills the star gauges from the final bucket's count and decides the game, won or lost.
class GameManager : public SingletonMB<GameManager, LevelBuildReport> {
public:
    // Raised on entering the menu; nothing listens.
    engine::Event<> OnDifficultyUpdated;
    // OnGoalUpdated (PlayReport) is raised when the star goals are set (UpdateGoal).
    // Raised when every ball of a step has arrived (not on the timeout path).
    engine::Event<> OnStepCompleted;
    // OnNextStep (StepProgress) is raised when a step begins, after OnFeverOff.
    // Raised at the start of every step.
    engine::Event<> OnFeverOff;
    // Raised with the coin total read on entering the menu, for the HUD's counter.
    engine::Event<int> OnCoinRead;
    // Raised with the score the HUD shows: as balls reach the final bucket, and while a
    // settled level counts up.
    engine::Event<std::int64_t> OnScoreShown;

    // The score of the current game: the value total that reached the final bucket. Reset at
    // each game start; survives scene loads.
    static inline std::int64_t Score = 0;
    // The coin total read from the store when the menu was entered.
    static inline int Coin = 0;

    // Seconds without an arrival (and with no request queued) after which a step ends.
    static constexpr float c_StoppedBallDelay = 1.5f;
    // Seconds between the end of a step and the interstitial in the cohort that shows one.
    static constexpr float c_InterstitialDelay = 0.5f;
    // Settling the level after the third star (LevelData::SettleOutcome): the burst plays for
    // c_SettleDelay, then every ball still in play flies into the final bucket's counter in
    // c_SettleFlightMin to c_SettleFlightMax seconds while the score counts up for
    // c_CountUpDuration, and the level ends: about 2 s from the third star to the result.
    static constexpr float c_SettleDelay = 1.0f;
    static constexpr float c_SettleFlightMin = 0.35f;
    static constexpr float c_SettleFlightMax = 0.65f;
    static constexpr float c_CountUpDuration = 1.0f;

    // World units per second handed to the oscillating gates; the scene sets it from the
    // obstacle tuning (VitesseOscilatte).
    float m_VitesseOscilatte = 2.0f;
    float VitesseOscilatte() const override { return m_VitesseOscilatte; }

    // The three star goals, in balls counted by the final bucket (UpdateGoal).
    int GetGoalStar1() const override { return m_GoalStar1; }
    int GetGoalStar2() const override { return m_GoalStar2; }
    int GetGoalStar3() const override { return m_GoalStar3; }
    // Stars earned in this level, 0 to 3.
    int GetNbrStarsCollected() const { return m_NbrStarsCollected; }
    // The saved star total when the menu was entered.
    int GetNbrStarsCollectedBeforeLevel() const { return m_NbrStarsCollectedBeforeLevel; }
    // Steps of this level, as the level builder drew them (BeginLevel).
    int GetNbrStep() const override { return m_NbrStep; }
    // The step being played: -1 while the first balls fill bucket 0, then 0, 1, ...
    int GetCurrentStep() const override { return m_CurrentStep; }
    // The steps and their buckets, in step order, as the level builder registered them.
    const std::vector<engine::Handle<LevelStep>>& GetLevelStepList() const override {
        return m_LevelStepList;
    }
    const engine::Handle<LevelStep>& GetCurrentLevelStep() const override {
        return m_CurrentLevelStep;
    }
    const std::vector<engine::Handle<BallBucket>>& GetBallBucketList() const override {
        return m_BallBucketList;
    }
    const engine::Handle<BallBucket>& GetReceivingBallBucket() const {
        return m_ReceivingBallBucket;
    }
    const engine::Handle<BallBucket>& GetControlledBallBucket() const {
        return m_ControlledBallBucket;
    }
    // The last win beat the stored best score (read by the win screen).
    bool IsBestScore() const { return m_IsBestScore; }
    // The stopped-ball check is armed: a ball has arrived in this step (or none can any more).
    bool GetWaitingForBalls() const { return m_WaitingForBalls; }
    // The final bucket's value total, as last reported, plus what the level settled.
    std::int64_t GetScoreBuffer() const { return m_ScoreBuffer; }
    // From the third star until the settled level ends (see c_SettleDelay).
    bool IsSettling() const { return m_Settling; }

    // The value in play of this level, as the balls, buckets and gates move it.
    ValueLedger& Ledger() override { return m_Ledger; }
    const ValueLedger& Ledger() const { return m_Ledger; }
    // Measured from the scene: the value resting in the level (in the balls in play that the
    // final bucket has not counted, and in the step buckets' totals), and the value the final
    // bucket counted. Ledger().InPlay() equals their sum whenever no multiplier's new balls are
    // still waiting to be made.
    std::int64_t RestingValue() const;
    std::int64_t FinalValue() const;

    // Balls made since the current step began.
    int NbActiveBall() const { return m_NbActiveBall; }
    void NbActiveBall(int value) override { m_NbActiveBall = value; }
    // Balls counted on arrival in the current step.
    int NbCollectedBall() const { return m_NbCollectedBall; }

    // Level builder, at the start of the build: the step count it drew (so that the
    // end-of-level test counts exactly the steps built), and a new, empty step list.
    void BeginLevel(int _NbrStep) override;
    // Level builder, once per step, in step order.
    void AddLevelStep(LevelStep& _LevelStep) override;
    // Level builder, once per step bucket, in step order.
    void AddBallBucket(BallBucket& _BallBucket) override;
    // Level builder, at the end of the build: sets the goals of the player's cohort and raises
    // OnGoalUpdated. The argument is not used.
    void UpdateGoal(int m_NbrFirstBall) override;
    // What the spawning service, the step buckets and the final bucket report (PlayReport).
    void AddActiveBall(Ball& _Ball) override;
    void CollectBall(Ball& _Ball, int _BallCollected) override;
    void FinalCollectBall(Ball& _Ball, int _AddCoin, int _BallCollected,
                          std::int64_t _BallCollectedBuffer) override;
    // Win screen, after a completed rewarded video: saved stars = before + 3 x earned.
    void MultiplyStarsWithRV();

    // The steps of the flow; public for the views and for tests.
    void StepCompleted();
    void NextStep();
    // Decides the game, won or lost; while the level settles, the settling ends it instead.
    void EndGame();
    void UpdateStarsCollected(int _NbrBall);
    // Do nothing unless a game is being played.
    void GameLose();
    void GameWin();

    // For screens driven without a level (tests): what the menu entry and the win would have
    // recorded.
    void ArrangeWinForTests(int _NbrStarsCollectedBeforeLevel, bool _IsBestScore);

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    void OnEnterMenu();
    void OnGameStart();
    // The step ends without OnStepCompleted: interstitial break or the next step at once.
    void GoToNextStep();
    // Arms the stopped-ball check when the controlled bucket is poured out and no ball of the
    // step can still arrive, so that a step where every ball was lost ends like the others.
    void ArmWhenNothingCanArrive();
    // The controlled bucket has poured everything and no ball request is waiting: only then
    // can the step's count or its timeout end it.
    bool StepHasPoured() const;
    // Some ball in play is still on its way (see Ball::IsFalling).
    bool AnyBallFalling() const;
    engine::Routine ShowFS(float _Delay);
    // Whether the outcome settles the level (the level data's switch).
    bool SettlesOutcome() const;
    // Nothing is left anywhere but in the final bucket: no ball in play, every step bucket
    // empty, no ball waiting to be made.
    bool NothingLeft() const;
    engine::Routine SettleLevel();
    // Takes every ball in play and every step bucket's value out of the level, flying the
    // balls into the final bucket's counter, and drops the waiting requests (a multiplier's
    // owed balls counted at their value); answers the value taken.
    std::int64_t CollectWhatIsLeft();

    engine::Handle<GeneralManager> m_GeneralManager;
    engine::Handle<BallManager> m_BallManager;
    engine::Handle<LevelManager> m_LevelManager;
    int m_GoalStar1 = 0;
    int m_GoalStar2 = 0;
    int m_GoalStar3 = 0;
    int m_NbrStarsCollected = 0;
    int m_NbrStarsCollectedBeforeLevel = 0;
    int m_NbrStep = 0;
    int m_CurrentStep = -1;
    std::vector<engine::Handle<LevelStep>> m_LevelStepList;
    engine::Handle<LevelStep> m_CurrentLevelStep;
    std::vector<engine::Handle<BallBucket>> m_BallBucketList;
    engine::Handle<BallBucket> m_ReceivingBallBucket;
    engine::Handle<BallBucket> m_ControlledBallBucket;
    bool m_IsBestScore = false;
    bool m_WaitingForBalls = false;
    // Game time in seconds of the last arrival (or of the arming without one).
    double m_TimingReceiveBall = 0.0;
    std::int64_t m_ScoreBuffer = 0;
    // The final bucket's value total as last reported (m_ScoreBuffer adds the settled value).
    std::int64_t m_FinalBuffer = 0;
    int m_NbActiveBall = 0;
    int m_NbCollectedBall = 0;
    // From the end of a step until the next one begins (the break of the interstitial cohort).
    bool m_StepEnding = false;
    bool m_Settling = false;
    ValueLedger m_Ledger;
};
