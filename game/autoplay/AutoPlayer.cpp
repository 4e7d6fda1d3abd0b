#include "game/autoplay/AutoPlayer.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/PourJudge.h"
#include "game/balls/Ball.h"
#include "game/balls/BallBucket.h"
#include "game/balls/BallManager.h"
#include "game/balls/FinalBallBucket.h"
#include "game/builder/LevelDump.h"
#include "game/builder/LevelManager.h"
#include "game/control/GameManager.h"
#include "game/control/GeneralManager.h"
#include "game/control/PlayerController.h"
#include "game/core/LevelSeed.h"
#include "game/core/Progression.h"
#include "services/PublisherCard.h"
#include "services/Services.h"

#include <cmath>
#include <cstdio>

namespace {

// A person's pace: a moment between taps, and a bucket held at most this long.
constexpr double c_TapSpacing = 0.4;
constexpr double c_MaxHoldSeconds = 20.0;
// How far the finger moves per frame while steering, in pixels.
constexpr float c_DragSpeed = 12.0f;
// Seconds between two readings of the step below, and between two looks for a publisher card.
constexpr double c_JudgeInterval = 0.25;
constexpr double c_CardLookInterval = 0.25;

double Now() {
    return engine::Engine::Get().GetTime().GetUnscaledTimeExact();
}

// Whether the moment `at` has come, with the clock's margin (Time::c_ElapsedSlack): a moment
// 0.4 s ahead falls on the same frame at any time of a run.
bool Reached(double at) {
    return Now() + engine::Time::c_ElapsedSlack >= at;
}

engine::Vec2 ToScreen(engine::Vec3 world) {
    const engine::Camera* camera = engine::Camera::GetMain();
    if (!camera) {
        return {};
    }
    const engine::Vec3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

} // namespace

void AutoPlayer::OnUpdate() {
    GeneralManager* states = GeneralManager::Instance();
    if (!states) {
        return;
    }
    if (states != m_States.Get()) {
        m_States = states;
        WatchNewScene();
    }
    WatchPace(states->m_GameState);
    if (m_TapInFlight) {
        // The second half of a tap: the release over the same button clicks it.
        engine::Engine::Get().GetInput().FeedPointerUp(m_Finger);
        m_TapInFlight = false;
        return;
    }
    // A publisher card over the game (windowed runs): skip the video, close the break. A
    // person glances for one now and then, not every frame.
    if (Reached(m_NextCardLookAt)) {
        m_NextCardLookAt = Now() + c_CardLookInterval;
        if (TapButton(services::PublisherCard::c_EarlyExitButtonName) ||
            TapButton(services::PublisherCard::c_FinishButtonName)) {
            return;
        }
    }
    switch (states->m_GameState) {
    case GameStateList::menu:
        PlayMenu();
        break;
    case GameStateList::playing:
        PlayStep();
        break;
    default:
        PlayEndScreens();
        break;
    }
}

void AutoPlayer::WatchNewScene() {
    m_LevelReported = false;
    m_ObstaclesCounted = false;
    m_Holding = false;
    m_StepPressed = -2;
    m_Pace = PaceMeter();
    m_PlayingSince = -1.0;
    m_States->OnGameWin.Add(*this, [this] { OnLevelEnded(LevelReport::Result::Win); });
    m_States->OnGameLose.Add(*this, [this] { OnLevelEnded(LevelReport::Result::Lose); });
}

void AutoPlayer::WatchPace(GameStateList state) {
    if (state != GameStateList::playing || m_LevelReported) {
        return;
    }
    if (m_PlayingSince < 0.0) {
        m_PlayingSince = Now();
    }
    if (Now() - m_PlayingSince > m_Definition.stuckSeconds) {
        OnLevelEnded(LevelReport::Result::Stuck);
        return;
    }
    const GameManager* game = GameManager::Instance();
    const PlayerController* player = PlayerController::Instance();
    const BallManager* balls = BallManager::Instance();
    if (!game || !player || !balls || !balls->m_Pool) {
        return;
    }
    // Play may start while the first balls still fill the first bucket, sooner or later as the
    // menu went: the level is timed from the first step on.
    if (!m_Pace.HasBegun()) {
        if (game->GetCurrentStep() < 0) {
            return;
        }
        m_Pace.Begin(Now());
    }
    PaceMeter::Frame frame{.now = Now(), .step = game->GetCurrentStep()};
    if (const BallBucket* controlled = game->GetControlledBallBucket().Get()) {
        frame.poured = m_StepPressed == frame.step && controlled->NbBallInsideBuffer() <= 0;
        // A press tips only a bucket that holds balls: the one just poured out does not count,
        // though control lingers a frame after the finger lifts.
        frame.canPress =
            player->m_CanMove && !player->m_IsPressedDown && controlled->NbBallInside() > 0;
    }
    for (auto* pooled : balls->m_Pool->EnabledObjects()) {
        if (pooled && pooled->PooledObject().IsFalling()) {
            ++frame.ballsMoving;
        }
    }
    frame.ballsInPlay = balls->m_Pool->NbLockInstance();
    m_Pace.Sample(frame);
    if (game->GetNbrStarsCollected() >= 3) {
        m_Pace.ThirdStar(frame.now);
    }
}

// The level just played is still the saved one while OnGameWin is raised.
void AutoPlayer::OnLevelEnded(LevelReport::Result result) {
    if (m_LevelReported) {
        return;
    }
    m_LevelReported = true;
    Lift();
    m_Pace.End(Now());
    GameManager* game = GameManager::Instance();
    LevelManager* level = LevelManager::Instance();
    const FinalBallBucket* finalBucket = level ? level->FinalBallBucket() : nullptr;
    // One record of the level; the two printed lines and the balance report read it.
    LevelReport record{
        .seed = m_RunSeed,
        .cohort = services::Services::Publisher().GetCohort(),
        .policy = m_Definition.policy == Policy::Careful ? "careful" : "center",
        .played = m_LevelsPlayed + 1,
        .level = Progression::Level(),
        .result = result,
        .score = GameManager::Score,
        .balls = finalBucket ? finalBucket->NbBallInside() : 0,
        .obstacles = m_Obstacles,
        .levelSeed = LevelSeed::Current(),
        .seconds = m_Pace.Seconds(),
        .startedAt = m_Pace.StartedAt(),
        .afterThirdStar = m_Pace.AfterThirdStar(),
        .longestWait = m_Pace.LongestWait(),
        .pourWaits = m_Pace.PourWaits(),
        .peakBalls = m_Pace.PeakBalls(),
    };
    record.replay =
        LevelReport::ReplayArguments(record.policy, record.cohort, record.level, record.levelSeed);
    if (game) {
        const ValueLedger& ledger = game->Ledger();
        record.stars = game->GetNbrStarsCollected();
        record.steps = game->GetNbrStep();
        record.goals[0] = game->GetGoalStar1();
        record.goals[1] = game->GetGoalStar2();
        record.goals[2] = game->GetGoalStar3();
        record.start = ledger.Start();
        record.added = ledger.Added();
        record.multiplied = ledger.Multiplied();
        record.subtracted = ledger.Subtracted();
        record.lost = ledger.Lost();
        record.resting = game->RestingValue();
        record.final = game->FinalValue();
        record.settled = ledger.Settled();
    }
    char line[240];
    std::snprintf(line, sizeof line,
                  "level=%d result=%s score=%lld balls=%d stars=%d steps=%d goals=%d/%d/%d "
                  "seconds=%.1f level_seed=%d",
                  record.level, record.ResultName(), static_cast<long long>(record.score),
                  record.balls, record.stars, record.steps, record.goals[0], record.goals[1],
                  record.goals[2], LevelReport::Milliseconds(record.seconds), record.levelSeed);
    Report(line);
    if (game) {
        std::snprintf(line, sizeof line,
                      "ledger level=%d start=%lld added=%lld multiplied=%lld subtracted=%lld "
                      "lost=%lld resting=%lld final=%lld settled=%lld",
                      record.level, static_cast<long long>(record.start),
                      static_cast<long long>(record.added),
                      static_cast<long long>(record.multiplied),
                      static_cast<long long>(record.subtracted),
                      static_cast<long long>(record.lost), static_cast<long long>(record.resting),
                      static_cast<long long>(record.final), static_cast<long long>(record.settled));
        Report(line);
        if (m_Definition.record) {
            m_Definition.record(record);
        }
    }
    ++m_LevelsPlayed;
    if (result == LevelReport::Result::Stuck) {
        engine::Engine::Get().Quit(1);
    } else if (m_LevelsPlayed >= m_Definition.levels) {
        engine::Engine::Get().Quit();
    }
}

void AutoPlayer::Report(const std::string& line) const {
    if (m_Definition.report) {
        m_Definition.report(line);
    } else {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}

void AutoPlayer::PlayMenu() {
    // The level is built on entering the menu, before anything of it can break.
    if (!m_ObstaclesCounted && LevelManager::Instance()) {
        m_Obstacles = LevelDump::ObstacleCounts();
        m_ObstaclesCounted = true;
    }
    TapButton("PlayButton");
}

void AutoPlayer::PlayStep() {
    GameManager* game = GameManager::Instance();
    PlayerController* player = PlayerController::Instance();
    if (!game || !player) {
        return;
    }
    BallBucket* controlled = game->GetControlledBallBucket().Get();
    if (!m_Holding) {
        // A new step whose bucket can be moved: press on the level below the bucket, where no
        // screen element is in the way.
        if (player->m_CanMove && controlled && m_StepPressed != game->GetCurrentStep() &&
            Reached(m_NextTapAt)) {
            m_StepPressed = game->GetCurrentStep();
            m_NextJudgeAt = 0.0;
            m_TargetX = controlled->GetTransform().GetPosition().x;
            const float height = static_cast<float>(engine::Engine::Get().GetScreen().GetHeight());
            Press({ToScreen(controlled->GetTransform().GetPosition()).x, 0.45f * height});
        }
        return;
    }
    if (m_Definition.policy == Policy::Careful && controlled) {
        Steer(*game, *player, *controlled);
    }

    const bool poured = !controlled || controlled->NbBallInside() <= 0;
    if (poured || !player->m_CanMove ||
        Now() - m_PressedAt > c_MaxHoldSeconds + engine::Time::c_ElapsedSlack) {
        Lift();
    }
}

// Moves the finger so that the spout, where the poured balls leave, is where the judge sees
// the most value reaching the bucket below; it judges again now and then, since gates slide,
// bumpers wear out and subtractors shrink.
void AutoPlayer::Steer(GameManager& game, const PlayerController& player,
                       const BallBucket& controlled) {
    const float bucketX = controlled.GetTransform().GetPosition().x;
    // The spout sits beside the tipped bucket; an offset wider than a bucket would be the exit
    // slide's far end, not where the balls drop.
    float offset = 0.0f;
    if (const engine::GameObject* spout = controlled.m_PositionBallOut2.Get()) {
        offset = spout->GetTransform().GetPosition().x - bucketX;
        if (std::fabs(offset) >= 3.0f) {
            offset = 0.0f;
        }
    }
    if (const LevelManager* level = LevelManager::Instance(); level && Reached(m_NextJudgeAt)) {
        m_NextJudgeAt = Now() + c_JudgeInterval;
        m_Judge.Read(*level, game.GetCurrentStep());
        const engine::Vec2 bounds = player.m_PosX_MinMax;
        m_TargetX = m_Judge.BestSpoutX(bounds.x + offset, bounds.y + offset,
                                       static_cast<float>(controlled.NbBallInsideBuffer()),
                                       bucketX + offset) -
                    offset;
    }
    const float y = controlled.GetTransform().GetPosition().y;
    // The finger moves the bucket one for one: the distance left in screen space.
    const float left = ToScreen({m_TargetX, y, 0.0f}).x - ToScreen({bucketX, y, 0.0f}).x;
    const float step = std::fmax(-c_DragSpeed, std::fmin(c_DragSpeed, left));
    Move({m_Finger.x + step, m_Finger.y});
}

void AutoPlayer::PlayEndScreens() {
    // Decline every offer: continue without the video, or retry after a loss.
    for (const char* name : {"NoThanksButton", "ContinueButton", "RetryButton"}) {
        if (TapButton(name)) {
            return;
        }
    }
}

bool AutoPlayer::TapButton(std::string_view name) {
    if (!Reached(m_NextTapAt)) {
        return false;
    }
    for (engine::Button* button : engine::Engine::Get().GetScenes().GetEnabled<engine::Button>()) {
        const engine::GameObject& object = button->GetGameObject();
        if (object.GetName() != name || !button->IsInteractable()) {
            continue;
        }
        // Only a button that has finished fading in is one a person would press.
        if (engine::CanvasGroup::Resolve(object).alpha < 0.95f) {
            continue;
        }
        const auto* rect = object.GetComponent<engine::RectTransform>();
        if (!rect) {
            continue;
        }
        const engine::PixelRect area = rect->GetScreenRect();
        m_Finger = {area.x + area.width / 2, area.y + area.height / 2};
        engine::Engine::Get().GetInput().FeedPointerDown(m_Finger);
        m_TapInFlight = true;
        m_NextTapAt = Now() + c_TapSpacing;
        return true;
    }
    return false;
}

void AutoPlayer::Press(engine::Vec2 screen) {
    m_Finger = screen;
    engine::Engine::Get().GetInput().FeedPointerDown(screen);
    m_Holding = true;
    m_PressedAt = Now();
}

void AutoPlayer::Move(engine::Vec2 screen) {
    m_Finger = screen;
    engine::Engine::Get().GetInput().FeedPointerMove(screen);
}

void AutoPlayer::Lift() {
    if (!m_Holding) {
        return;
    }
    engine::Engine::Get().GetInput().FeedPointerUp(m_Finger);
    m_Holding = false;
    m_NextTapAt = Now() + c_TapSpacing;
}
