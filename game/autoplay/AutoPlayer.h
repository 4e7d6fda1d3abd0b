#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/autoplay/LevelReport.h"
#include "game/autoplay/PaceMeter.h"
#include "game/autoplay/PourJudge.h"
#include "game/core/GameStateList.h"

#include <functional>
#include <string>
#include <string_view>

class BallBucket;
class GameManager;
class GeneralManager;
class PlayerController;

namespace engine {
class Button;
}

// Plays the game as a person would, through the same pointer a finger drives: it taps Play
// when the main menu shows, and in each step presses to tip the bucket, drags it toward the
// place it judges best (or, with the center policy, never moves it), and lifts the finger once
// the bucket has poured; it declines every rewarded offer ("no thanks", continue, retry). Each
// finished level is reported with two lines, the result and the level's value ledger:
//     level=N result=win|lose score=S balls=B stars=K steps=T goals=G1/G2/G3 seconds=X level_seed=L
//     ledger level=N start=A added=B multiplied=C subtracted=D lost=E resting=F final=G settled=H
// where G1/G2/G3 are the level's star goals (they follow the cohort), L the seed the level was
// built from (LevelSeed: --start-level N --level-seed L plays it again), X the level's length
// in seconds, A + B + C - D - E - F - H = G and the score is G + H. After `levels` levels it
// quits the engine. A level still going after `stuckSeconds` of play is reported stuck
// (result=stuck) and ends the run with status 1: a level must always end. Kept across scene
// loads.
class AutoPlayer : public engine::Behaviour {
public:
    enum class Policy {
        // Aims the spout where it judges the most value reaches the bucket below: through the
        // multipliers, clear of the subtractors and of walls that would hold the balls.
        Careful,
        // Pours from where the bucket stands, never steering: the careless player.
        Center,
    };

    struct Definition {
        int levels = 1;
        Policy policy = Policy::Careful;
        // Where the report lines go (standard output by default).
        std::function<void(const std::string&)> report;
        // Given each finished level as a record, when set (the balance report).
        std::function<void(const LevelReport&)> record;
        // Seconds of play after which a level that has not ended is reported stuck.
        double stuckSeconds = 600.0;
    };

    explicit AutoPlayer(Definition definition)
        : m_Definition(std::move(definition)) {}

    int GetLevelsPlayed() const { return m_LevelsPlayed; }

protected:
    void OnUpdate() override;

private:
    void WatchNewScene();
    void OnLevelEnded(LevelReport::Result result);
    // One frame of the level's pace, and the stuck check.
    void WatchPace(GameStateList state);
    void Report(const std::string& line) const;
    void PlayMenu();
    void PlayStep();
    void Steer(GameManager& game, const PlayerController& player, const BallBucket& controlled);
    void PlayEndScreens();
    // Taps the button with this object name if it is shown and can be clicked.
    bool TapButton(std::string_view name);
    void Press(engine::Vec2 screen);
    void Move(engine::Vec2 screen);
    void Lift();

    Definition m_Definition;
    // The seed the run's generator started from (--seed), before the level builds reseed it.
    std::uint64_t m_RunSeed = engine::Random::GetSeed();
    engine::Handle<GeneralManager> m_States;
    int m_LevelsPlayed = 0;
    bool m_LevelReported = false;
    // The obstacles of the level in play, by kind, counted once it is built.
    std::map<std::string, int> m_Obstacles;
    bool m_ObstaclesCounted = false;
    bool m_Holding = false;
    bool m_TapInFlight = false;
    engine::Vec2 m_Finger;
    double m_PressedAt = 0.0;
    double m_NextTapAt = 0.0;
    int m_StepPressed = -2;
    // Where the careful policy wants the bucket (world x), and when it judges again.
    float m_TargetX = 0.0f;
    double m_NextJudgeAt = 0.0;
    // Read again at each judgement; kept so that judging a pour allocates nothing.
    PourJudge m_Judge;
    double m_NextCardLookAt = 0.0;
    PaceMeter m_Pace;
    // When the level in play was first seen playing (-1: not yet), for the stuck check.
    double m_PlayingSince = -1.0;
};
