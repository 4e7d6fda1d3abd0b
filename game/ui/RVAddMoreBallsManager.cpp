#include "game/ui/RVAddMoreBallsManager.h"

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/tween/Easing.h"
#include "game/balls/BallBucket.h"
#include "game/builder/LevelManager.h"
#include "game/control/GameManager.h"
#include "game/control/GeneralManager.h"
#include "game/control/PlayerController.h"
#include "game/core/Constants.h"
#include "game/core/Progression.h"
#include "game/ui/RVAddMoreBallsView.h"
#include "services/Services.h"

#include <cassert>
#include <cmath>
#include <string_view>

namespace {

bool CohortIs(std::string_view cohort) {
    return services::Services::Publisher().GetCohort() == cohort;
}

} // namespace

void RVAddMoreBallsManager::OnWake() {
    m_RVAddMoreBallsView = RVAddMoreBallsView::Instance();
    GeneralManager::Instance()->OnGameStart.Add(*this, [this] { Hide(); });
}

int RVAddMoreBallsManager::RoundHalfToEven(float x) {
    const float below = std::floor(x);
    const float rest = x - below;
    const int n = static_cast<int>(below);
    if (rest > 0.5f) {
        return n + 1;
    }
    if (rest < 0.5f) {
        return n;
    }
    return n % 2 == 0 ? n : n + 1;
}

bool RVAddMoreBallsManager::CanShow() {
    if (Progression::Level() <= 2) {
        return false;
    }
    if (!CohortIs(Constants::AbTest::c_AB_RV_AddMoreBall)) {
        return false;
    }
    return services::Services::Publisher().IsRewardedVideoAvailable();
}

void RVAddMoreBallsManager::Show() {
    const float u = engine::Random::Range(0.0f, 1.0f);
    const float t = engine::Easing::Sinusoidal::In(u);
    m_NbrBallsAdded =
        RoundHalfToEven(engine::Lerp(m_NbrBallsAddedMinMax.first, m_NbrBallsAddedMinMax.second, t));
    StartRoutine(m_RVAddMoreBallsView->AnimNbrBallText(m_NbrBallsAdded, m_NbrBallsAddedMinMax));
}

void RVAddMoreBallsManager::Hide() {
    m_RVAddMoreBallsView->Hide();
}

bool RVAddMoreBallsManager::CanShowInterStep() {
    return CohortIs(Constants::AbTest::c_AB_AddMoreBallsInterStep) &&
           services::Services::Publisher().IsRewardedVideoAvailable();
}

void RVAddMoreBallsManager::ShowInterStep() {
    StartRoutine(m_RVAddMoreBallsView->AnimNbrBallText(m_NbrBallsAdded, m_NbrBallsAddedMinMax));
}

void RVAddMoreBallsManager::ButtonClicked() {
    // The video may end after a reload: a manager that is gone grants nothing.
    const engine::Handle<RVAddMoreBallsManager> self(this);
    services::Services::Publisher().ShowRewardedVideo([self](bool watched) {
        if (RVAddMoreBallsManager* manager = self.Get()) {
            manager->OnRewardedVideoDone(watched);
        }
    });
}

void RVAddMoreBallsManager::OnRewardedVideoDone(bool _Watched) {
    if (!_Watched) {
        Hide();
        return;
    }
    LevelManager* level = LevelManager::Instance();
    PlayerController* player = PlayerController::Instance();
    assert(level && player && "extra balls need the level builder and the player controller");
    StartRoutine(level->AddMoreBalls(m_NbrBallsAdded));
    if (player->m_BallBucketControlled) {
        player->CanGrabExtraBalls();
        return;
    }
    // Before the first step begins, the first bucket takes every ball that comes; from then on
    // only those it is told to take. A video that ends just before would lose the extra balls
    // still on their way: tell the bucket when the step begins, in that very call, so that no
    // ball lands in between. (Added now, this handler runs after the player controller's, which
    // hands it the bucket.)
    if (m_FirstStepToken == 0) {
        m_FirstStepToken = GameManager::Instance()->OnNextStep.Add(*this, [this] {
            GameManager::Instance()->OnNextStep.Remove(m_FirstStepToken);
            m_FirstStepToken = 0;
            PlayerController::Instance()->CanGrabExtraBalls();
        });
    }
}
